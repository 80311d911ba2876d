#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/MissingReference.h"
#include "engine/core/TypeSlot.h"

namespace engine {

// A reference to a scene object or a component: empty, or pointing at a live one. Using an empty or
// destroyed reference raises MissingReference instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target) {
        if (target) life = target->Token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.Raw()), life(other.Life()) {}

    bool Live() const { return ptr != nullptr && !life.expired(); }
    explicit operator bool() const { return Live(); }

    T& Get() const {
        if (!Live()) {
            throw MissingReference((ptr ? "destroyed reference to " : "empty reference to ") +
                                   DemangledName(typeid(T).name()));
        }
        return *ptr;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    // Null when not live.
    T* TryGet() const { return Live() ? ptr : nullptr; }

    T* Raw() const { return ptr; }
    const std::weak_ptr<char>& Life() const { return life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.TryGet() == b.TryGet(); }
    friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> life;
};

}  // namespace engine
