#include "engine/xr/Grabbable.h"

#include "engine/core/Engine.h"

namespace engine {

void Grabbable::Released() {
    for (const Binding& binding : releaseBindings) {
        Component* target = binding.target.TryGet();
        // Logged under the target when it is there, under this component when it is gone.
        GetEngine().Guard(target ? *target : static_cast<Component&>(*this), [&] {
            binding.target.Get();
            binding.call();
        });
    }
}

}  // namespace engine
