#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// A step of the desktop maneuver: checks the objects the trainee chose against the names it was built
// with. Plain objects owned by the controller's phase lists; they hold no scene object
// between calls.
//
// The log is the engine's (each engine has its own): every constructor takes it first, before the
// number and description.
class MISION {
public:
    MISION(engine::Log& log, int idMision, std::string descripcion);
    MISION(const MISION&) = delete;
    MISION& operator=(const MISION&) = delete;
    virtual ~MISION() = default;

    // The mission's position in its phase; only NextMission changes it afterwards.
    int idMision;
    // Written to the log when the mission completes.
    std::string descripcion;
    // Outcome of the last check.
    bool completada = false;

    // Checks an operation: the tool (or the pointed object) and the target; either may be missing.
    // The base completes with no test.
    virtual void CheckMission(engine::Ref<engine::SceneObject> tool, engine::Ref<engine::SceneObject> target);
    // The position indicator's name that a lever mission turns; empty for the others.
    virtual std::string GetComprobador() const;
    // The name of the tool the mission is worked with ("Palanca", "Llave2", "Llave1"); empty for the
    // missions worked on one object.
    virtual std::string ToolName() const;

    // Logs "Misión completada: " and the description, and sets completada.
    void CompletarMision();
    // Returns idMision as it was on entry; when completada is true, stores idMision + 1.
    int NextMission();

protected:
    engine::Log& Log() const { return log; }

private:
    engine::Log& log;
};

}  // namespace maniobra
