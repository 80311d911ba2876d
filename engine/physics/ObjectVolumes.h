#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
struct PhysicsVolume;

// The volumes of each object, in the order they were added. An open table (linear probing) whose slot
// holds an object's first volume itself: finding the volumes of a moved object costs one fetch from
// memory, which Prefetch can issue ahead of time.
class ObjectVolumes {
public:
    ObjectVolumes();

    void Add(const SceneObject& object, PhysicsVolume& volume);
    // Keeps the order of the others.
    void Remove(const SceneObject& object, PhysicsVolume& volume);

    // Calls `f` with each volume of `object`, in order.
    template <class F>
    void ForEach(const SceneObject& object, F&& f) const {
        const Slot* slot = Find(&object);
        if (!slot) return;
        f(slot->first);
        if (slot->rest) {
            for (PhysicsVolume* v : *slot->rest)
                f(v);
        }
    }

    void Prefetch(const SceneObject& object) const { __builtin_prefetch(&slots[Home(&object)]); }

    std::size_t Size() const { return used; }

private:
    struct Slot {
        const SceneObject* object = nullptr;  // null: free
        PhysicsVolume* first = nullptr;
        std::unique_ptr<std::vector<PhysicsVolume*>> rest;
    };

    std::size_t Home(const SceneObject* object) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(object);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> shift);
    }
    const Slot* Find(const SceneObject* object) const;
    Slot& Place(const SceneObject* object);
    void Grow();
    // Frees slot `at` and moves later slots of the same run back, so that no search stops short.
    void Erase(std::size_t at);

    std::vector<Slot> slots;
    std::size_t used = 0;
    int shift = 0;  // 64 minus the log2 of the capacity
};

}  // namespace engine
