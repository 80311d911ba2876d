#include "engine/physics/ObjectVolumes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// The table never looks into the volumes it holds: stand-ins at distinct addresses will do.
PhysicsVolume* StandIn(std::vector<char>& storage, std::size_t i) {
    return reinterpret_cast<PhysicsVolume*>(&storage[i]);
}

std::vector<PhysicsVolume*> Listed(const ObjectVolumes& table, const SceneObject& object) {
    std::vector<PhysicsVolume*> out;
    table.ForEach(object, [&](PhysicsVolume* v) { out.push_back(v); });
    return out;
}

// Objects with one to three volumes each go in, then volumes leave in a shuffled order (first ones, later
// ones, whole objects), some come back: after each round every object lists exactly its volumes, in the
// order they were added, as a plain map of lists has them. Enough objects that the table grows several
// times and its runs are long where removals must close them up.
TEST(ObjectVolumesTest, ListsEachObjectsVolumesInOrderThroughGrowthAndRemovals) {
    constexpr std::size_t kObjects = 3000;
    std::vector<SceneObject*> objects;
    TestWorld world([&](Scene& s) {
        for (std::size_t i = 0; i < kObjects; ++i)
            objects.push_back(&s.CreateObject("O" + std::to_string(i)));
    });
    std::vector<char> storage(kObjects * 3);
    ObjectVolumes table;
    std::map<const SceneObject*, std::vector<PhysicsVolume*>> expected;
    std::vector<std::pair<SceneObject*, PhysicsVolume*>> added;
    std::mt19937 random(7);
    for (std::size_t i = 0; i < kObjects; ++i) {
        const std::size_t count = 1 + random() % 3;
        for (std::size_t k = 0; k < count; ++k) {
            PhysicsVolume* v = StandIn(storage, i * 3 + k);
            table.Add(*objects[i], *v);
            expected[objects[i]].push_back(v);
            added.emplace_back(objects[i], v);
        }
    }
    const auto check = [&](const char* round) {
        SCOPED_TRACE(round);
        std::size_t listed = 0;
        for (SceneObject* o : objects) {
            const auto it = expected.find(o);
            const std::vector<PhysicsVolume*> want = it == expected.end() ? std::vector<PhysicsVolume*>{} : it->second;
            ASSERT_EQ(Listed(table, *o), want) << o->Name();
            listed += want.empty() ? 0 : 1;
        }
        EXPECT_EQ(table.Size(), listed);
    };
    check("added");
    std::shuffle(added.begin(), added.end(), random);
    const std::size_t leaving = added.size() * 2 / 3;
    for (std::size_t i = 0; i < leaving; ++i) {
        auto [o, v] = added[i];
        table.Remove(*o, *v);
        auto& list = expected[o];
        std::erase(list, v);
        if (list.empty()) expected.erase(o);
    }
    check("removed");
    // A volume that is not there, on an object with volumes and on one without: nothing changes.
    for (std::size_t i = 0; i < leaving; ++i) {
        auto [o, v] = added[i];
        table.Remove(*o, *v);
    }
    check("removed twice");
    for (std::size_t i = 0; i < leaving; i += 2) {
        auto [o, v] = added[i];
        table.Add(*o, *v);
        expected[o].push_back(v);
    }
    check("some back");
}

}  // namespace
}  // namespace engine
