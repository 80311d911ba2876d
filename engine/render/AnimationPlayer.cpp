/*
 * Moves a clip's time on by the frame step, runs the events passed on the way and writes the
 * curves into bound fields. OnFrame drives this in a fixed order: events first, then the new time
 * is stored, then WriteCurves evaluates the curves at that stored time. An event's operation
 * therefore still sees the Time() from before the step.
 */
#include "engine/render/AnimationPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

float AnimationCurve::Evaluate(float at) const {
    if (keys.empty()) return 0.0f;
    if (at <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (at > b.time) continue;
        const Keyframe& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys (1 s, 10) and (3 s, 20) give 10 + 10 * 1.5 / 2 = 17.5 at 2.5 s. Two keys at one
        // time make a jump: that exact time gives the earlier key's value, later times blend on
        // from the second.
        return span > 0.0f ? a.value + (b.value - a.value) * (at - a.time) / span : b.value;
    }
    return keys.back().value;
}

void AnimationPlayer::OnFrame() {
    if (!clip || !playing) return;
    const float step = GetEngine().FrameTime();
    const float length = clip->length;
    if (!begun) {
        begun = true;
        RunEvents(0.0f, 0.0f, true);
    }
    if (step > 0.0f && length > 0.0f) {
        float from = time;
        float to = time + step;
        if (!clip->loop) {
            to = std::min(to, length);
            RunEvents(from, to, false);
            // The curves are still written after this, so a clip that ends leaves its fields at
            // their values for `length`.
            if (to >= length) playing = false;
        } else {
            // Every pass through the clip runs its events, also when one frame spans several passes.
            while (to >= length) {
                // With length 1, time 0.9 and step 0.3, this runs events in (0.9, 1], then those
                // at 0, then those in (0, 0.2]. The start needs its own call because the range
                // leaves out `from`.
                RunEvents(from, length, false);
                to -= length;
                from = 0.0f;
                RunEvents(0.0f, 0.0f, true);
            }
            RunEvents(from, to, false);
        }
        time = to;
    }
    WriteCurves();
}

void AnimationPlayer::RunEvents(float from, float to, bool fromIncluded) {
    for (const AnimationEvent& event : clip->events) {
        const bool after = fromIncluded ? event.time >= from : event.time > from;
        if (after && event.time <= to) RunEvent(event);
    }
}

void AnimationPlayer::RunEvent(const AnimationEvent& event) {
    const auto it = events.find(event.operation);
    if (it == events.end() || it->second.BindingCount() == 0) {
        GetEngine().GetLog().Error(Object().Name() + "/" + TypeName() + ": animation event \"" +
                                   event.operation + "\" of \"" + clip->name + "\" is not bound");
        return;
    }
    it->second.Raise(*this);
}

void AnimationPlayer::WriteCurves() {
    for (const AnimationCurve& curve : clip->curves) {
        const auto it = std::find_if(properties.begin(), properties.end(),
                                     [&](const PropertyBinding& b) { return b.property == curve.property; });
        if (it == properties.end()) {
            GetEngine().GetLog().Error(Object().Name() + "/" + TypeName() + ": animation curve \"" +
                                       curve.property + "\" of \"" + clip->name + "\" is not bound");
            continue;
        }
        const float value = curve.Evaluate(time);
        GetEngine().Guard(*this, [&] {
            it->target.Get();
            it->write(value);
        });
    }
}

}  // namespace engine
