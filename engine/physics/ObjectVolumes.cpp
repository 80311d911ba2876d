/*
 * A hash table keyed by object address that probes linearly and wraps with a mask, so its capacity
 * must stay a power of two. Add keeps it at most half full, and the free slots this leaves are
 * what ends the searches in Find and Place. Remove moves the next volume up into the slot, or
 * erases the slot with its last volume and repairs the run behind it.
 */
#include "engine/physics/ObjectVolumes.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr int kFirstBits = 6;

}  // namespace

ObjectVolumes::ObjectVolumes() : slots(std::size_t{1} << kFirstBits), shift(64 - kFirstBits) {}

const ObjectVolumes::Slot* ObjectVolumes::Find(const SceneObject* object) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(object);; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.object == object) return &slot;
        if (!slot.object) return nullptr;
    }
}

// Returns the object's own slot or, if it has none, the free slot where its search ends; the
// caller fills that one in.
ObjectVolumes::Slot& ObjectVolumes::Place(const SceneObject* object) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Home(object);
    while (slots[i].object && slots[i].object != object)
        i = (i + 1) & mask;
    return slots[i];
}

void ObjectVolumes::Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    // Home must yield one more bit before Place runs on the doubled table: 64 slots use a shift of
    // 58, 128 use 57.
    --shift;
    for (Slot& slot : old) {
        if (slot.object) Place(slot.object) = std::move(slot);
    }
}

// With 64 slots and 32 objects, the next call grows the table, as 33 * 2 exceeds 64. The test
// comes before the lookup, so a further volume of a known object can grow it too.
void ObjectVolumes::Add(const SceneObject& object, PhysicsVolume& volume) {
    // At most half full, so that runs stay short.
    if ((used + 1) * 2 > slots.size()) Grow();
    Slot& slot = Place(&object);
    if (!slot.object) {
        slot.object = &object;
        slot.first = &volume;
        ++used;
        return;
    }
    if (!slot.rest) slot.rest = std::make_unique<std::vector<PhysicsVolume*>>();
    slot.rest->push_back(&volume);
}

void ObjectVolumes::Remove(const SceneObject& object, PhysicsVolume& volume) {
    const Slot* found = Find(&object);
    if (!found) return;
    Slot& slot = slots[static_cast<std::size_t>(found - slots.data())];
    if (slot.first == &volume) {
        if (!slot.rest || slot.rest->empty()) {
            Erase(static_cast<std::size_t>(found - slots.data()));
            return;
        }
        slot.first = slot.rest->front();
        slot.rest->erase(slot.rest->begin());
    } else if (slot.rest) {
        std::erase(*slot.rest, &volume);
    }
    if (slot.rest && slot.rest->empty()) slot.rest.reset();
}

void ObjectVolumes::Erase(std::size_t at) {
    const std::size_t mask = slots.size() - 1;
    slots[at] = Slot{};
    --used;
    for (std::size_t i = (at + 1) & mask; slots[i].object; i = (i + 1) & mask) {
        // A slot may move back into the hole when its home is not within (hole, i].
        const std::size_t home = Home(slots[i].object);
        // The second case is a run that wrapped past the end. With the hole at 62 and i at 1,
        // homes 63, 0 and 1 stay put, while home 62 moves back.
        const bool between = at <= i ? (home > at && home <= i) : (home > at || home <= i);
        if (between) continue;
        slots[at] = std::move(slots[i]);
        slots[i] = Slot{};
        at = i;
    }
}

}  // namespace engine
