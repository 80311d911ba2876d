#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/System.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Engine;

// The per-scene systems: what to make at each scene load and the phases each one runs in. Within a phase,
// systems run in the order they were added.
class SystemRegistry {
public:
    using Factory = std::function<std::unique_ptr<System>(Engine&)>;
    struct Entry {
        std::vector<FramePhase> phases;
        Factory make;
        std::size_t slot;  // TypeSlots of the concrete type, for Engine::SceneSystem<T>
    };

    // T is made with T(Engine&) at each load. Takes effect from the next load.
    template <class T>
    void Add(std::vector<FramePhase> phases) {
        entries.push_back(
            {std::move(phases), [](Engine& e) { return std::make_unique<T>(e); }, TypeSlots::Of<T>()});
    }

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

}  // namespace engine
