#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

// Plays one AnimationClip over frame time, as the scene binds it: each curve's property names a float
// field of a component, each event's operation an operation of a component. Every frame (from the first)
// the clip time grows by the frame time, every bound curve is written with its value at the new time, and
// the events passed on the way run in time order, each through the engine's guard; an event exactly at
// the start runs in the first frame. On a loop the time wraps at `length` and the events of each pass
// run. A curve or event with no binding, or one whose target is gone, is a configuration error (logged
// at error level, once per frame in which it is due); the rest of the clip goes on.
class AnimationPlayer : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;
    bool playing = true;

    template <class C>
    void BindProperty(std::string property, C& target, float C::*field) {
        C* raw = &target;
        properties.push_back(
            {std::move(property), Ref<Component>(target), [raw, field](float v) { raw->*field = v; }});
    }
    // The event of the clip's events named `operation`, to bind operations to.
    Event<>& EventNamed(const std::string& operation) { return events[operation]; }
    template <class C>
    void BindEvent(const std::string& operation, C& target, void (C::*call)()) {
        EventNamed(operation).Bind(target, call);
    }

    // Seconds into the current pass of the clip.
    float Time() const { return time; }

    void OnFrame() override;

private:
    struct PropertyBinding {
        std::string property;
        Ref<Component> target;
        std::function<void(float)> write;
    };
    // Events with from < time <= to (from <= time for the clip's first frame).
    void RunEvents(float from, float to, bool fromIncluded);
    void RunEvent(const AnimationEvent& event);
    void WriteCurves();

    std::vector<PropertyBinding> properties;
    std::map<std::string, Event<>, std::less<>> events;
    float time = 0.0f;
    bool begun = false;
};

}  // namespace engine
