#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/TypeSlot.h"
#include "engine/core/MissingReference.h"

namespace engine {

// The process services: one owned instance per type, living as long as the engine (scene loads do not
// touch them). Destroyed in the reverse order of their creation.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() {
        while (!order.empty()) {
            byType[order.back()].reset();
            order.pop_back();
        }
    }

    // Makes the service of type T (replacing none: a second Emplace of one type returns the first).
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        if (T* existing = Find<T>()) return *existing;
        const std::size_t slot = TypeSlots::Of<T>();
        if (byType.size() <= slot) byType.resize(slot + 1);
        byType[slot] = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        order.push_back(slot);
        return static_cast<Holder<T>&>(*byType[slot]).value;
    }

    template <class T>
    T* Find() const {
        const std::size_t slot = TypeSlots::Of<T>();
        if (slot >= byType.size() || !byType[slot]) return nullptr;
        return &static_cast<Holder<T>&>(*byType[slot]).value;
    }

    // Raises MissingReference when there is no service of type T.
    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) return *found;
        throw MissingReference("no such process service");
    }

    template <class T>
    bool Contains() const {
        return Find<T>() != nullptr;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    std::vector<std::unique_ptr<HolderBase>> byType;
    std::vector<std::size_t> order;
};

}  // namespace engine
