#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// Animates a shown guide arrow every frame: it eases round to face the trainee horizontally and bobs up
// and down. The tool arrows "FLlave1", "FLlave2" and "FPalanca" instead ride 0.1 scene units above their
// tool ("Llave1", "Llave2", "Palanca") wherever it is carried, without bobbing.
class ControlFlecha : public engine::Component {
public:
    // The trainee the arrow turns toward; unset, the arrow does not turn.
    engine::Ref<engine::SceneObject> jugador;
    // Bobbing: the height moves by amplitudVertical * sin(t * velocidadVertical) per second of frame
    // time, t the game time; around its centre it swings amplitudVertical / velocidadVertical either way.
    float amplitudVertical = 0.1f;
    // Radians per second.
    float velocidadVertical = 1.0f;

    void OnFrame() override;
};

}  // namespace maniobra
