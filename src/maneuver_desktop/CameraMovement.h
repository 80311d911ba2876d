#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// Mouse look of the desktop exercise, on the camera object: the raw "Mouse Y" axis pitches the camera
// (clamped to -90..90 degrees, mouse up looks up), the raw "Mouse X" axis yaws `camTransform` about its
// own up axis without limit; both scaled by the frame time and `sensitivity`.
class CameraMovement : public engine::Component {
public:
    // The object that the horizontal movement yaws: the walking body or one of its ancestors.
    engine::Ref<engine::SceneObject> camTransform;
    float sensitivity = 0.0f;
    // Accumulated pitch, degrees, within -90..90.
    float camRotation = 0.0f;

    void OnFrame() override;
};

}  // namespace maniobra
