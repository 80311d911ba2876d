#include "src/maneuver_vr/Suelo.h"

namespace maniobra {

void Suelo::OnCollisionBegin(engine::ContactVolume& /*other*/) {
    // An unset tool stops the return there; the tools before it are already home.
    if (lever->CompareTag("Suelo")) lever->SetLocalPosition(posLever);
    if (key1->CompareTag("Suelo")) key1->SetLocalPosition(posKey1);
    if (key2->CompareTag("Suelo")) key2->SetLocalPosition(posKey2);
}

}  // namespace maniobra
