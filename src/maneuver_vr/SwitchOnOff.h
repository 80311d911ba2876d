#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// The trainee's hand: everything operated without a tool is operated by touching it. Every contact writes
// "mizu kudasai" to the log; then the touched object's tag says what it is: the general breaker, a cabin
// breaker, a fuse-holder group, a disconnector or earthing door, or the voltage check point. The breakers
// and the voltage check report the step done; fuse groups and doors do not. It does not look at the current
// step: the sequencer's gating decides which of them can be touched.
class SwitchOnOff : public engine::Component {
public:
    SwitchOnOff();

    // The general breaker's look once it has been switched off, and the renderer that shows it.
    engine::MaterialRef materialOFF;
    engine::Ref<engine::Renderer> automaticRenderer;
    // True until this hand's first touch of the general breaker has given it its OFF look.
    bool automaticState = true;
    // Receives "Simulación terminada" when a fuse group is switched on.
    engine::Ref<engine::TextLabel> missionText;
    // Absolute world targets: fuse levers, breakers, disconnector doors, earthing doors.
    engine::Quat eulerPfg;
    engine::Quat eulerDis;
    engine::Quat eulerDoorSec;
    engine::Quat eulerDoorGround;
    engine::Ref<GameManager> gameManager;
    // The voltage check's lamps, turned red in this order; each must carry a Light.
    engine::Ref<engine::SceneObject> luz, luz2, luz3;

    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    enum class Element;
    struct TaggedElement;
    void Operate(Element element, const std::string& tag);
    void TurnTagged(const std::string& tag, const engine::Quat& target);
    void ReportStepDone();
    engine::Routine RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation);
};

}  // namespace maniobra
