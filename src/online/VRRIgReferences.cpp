/*
 * Gives the process-wide rig reference, assigned in `OnCreate`, its single definition.
 */
#include "src/online/VRRIgReferences.h"

namespace maniobra {

engine::Ref<VRRIgReferences> VRRIgReferences::singleton;

}  // namespace maniobra
