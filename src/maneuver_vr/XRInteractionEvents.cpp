/*
 * One release handler; `rb` has to be assigned before it runs.
 */
#include "src/maneuver_vr/XRInteractionEvents.h"

namespace maniobra {

void XRInteractionEvents::OnDegrab() { rb->SetKinematic(false); }

}  // namespace maniobra
