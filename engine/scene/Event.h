#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

// A list of operations bound to something that happens (a grab's release, a button's click, a slider's
// new value, an animation's event), as a scene binds them. Each binding names its target component, held
// by Ref: raising the event calls the bindings in the order they were bound, each through the engine's
// guard, logged under its target when it fails. A target destroyed since it was bound is skipped with an
// error line under the component that raised the event ("destroyed reference to ..."); the rest run.
// Bindings made while the event is being raised take part from the next raise.
template <class... Args>
class Event {
public:
    // Binds the member function `operation` of `target`.
    template <class C>
    void Bind(C& target, void (C::*operation)(Args...)) {
        C* raw = &target;
        bindings.push_back(
            {Ref<Component>(target), [raw, operation](Args... args) { (raw->*operation)(args...); }});
    }
    // Binds a call that acts for `target` and lives as long as it does.
    template <class F>
    void Bind(Component& target, F&& call) {
        bindings.push_back({Ref<Component>(target), std::function<void(Args...)>(std::forward<F>(call))});
    }

    // Calls every binding; `raiser` is the component whose event this is.
    void Raise(const Component& raiser, Args... args) const {
        const std::vector<Binding> current = bindings;
        Engine& engine = raiser.GetEngine();
        for (const Binding& binding : current) {
            Component* target = binding.target.TryGet();
            engine.Guard(target ? *target : raiser, [&] {
                binding.target.Get();
                binding.call(args...);
            });
        }
    }

    std::size_t BindingCount() const { return bindings.size(); }
    void Clear() { bindings.clear(); }

private:
    struct Binding {
        Ref<Component> target;
        std::function<void(Args...)> call;
    };
    std::vector<Binding> bindings;
};

}  // namespace engine
