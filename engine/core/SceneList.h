/*
 * Pairs scene names with the functions that build them, in a vector whose positions are the scene
 * indices. IndexOf leads from a name to an index, and Build hands over the builder at an index
 * without running it.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// The build list: named scenes in build order, each built by code. Index 0 is the start scene.
class SceneList {
public:
    using Builder = std::function<void(Scene&)>;

    void Add(std::string name, Builder builder) { entries.push_back({std::move(name), std::move(builder)}); }

    int Count() const { return static_cast<int>(entries.size()); }
    // A bad index makes at() throw std::out_of_range; a negative one turns into a huge unsigned
    // value and throws too.
    const std::string& Name(int index) const { return entries.at(static_cast<std::size_t>(index)).name; }
    const Builder& Build(int index) const { return entries.at(static_cast<std::size_t>(index)).builder; }
    // Linear search; of two scenes with the same name, the one added first is found.
    std::optional<int> IndexOf(std::string_view name) const {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == name) return static_cast<int>(i);
        }
        return std::nullopt;
    }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    // Add may reallocate this vector, which invalidates references obtained from Name and Build.
    std::vector<Entry> entries;
};

}  // namespace engine
