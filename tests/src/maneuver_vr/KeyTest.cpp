/*
 * Plays out, in a simulated scene, what happens when a key's volume meets a lock's: the key jumps
 * to a world position and rotation, its body turns kinematic, key and lock begin timed turns and
 * the sequencer moves on one step. The scene is built inside the TestWorld constructor, so a test
 * can still alter references before the first step. A meeting is then staged by switching a lock's
 * volume on and putting the key there, and the next step carries out the reaction. Wrong tags and
 * missing references go through the same path to show how far the key gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_vr/GameManager.h"
#include "src/maneuver_vr/Key1.h"
#include "src/maneuver_vr/Key2.h"
#include "support/Compare.h"
#include "support/IdleSequencer.h"

namespace maniobra {
namespace {

using engine::Euler;
using engine::EulerRadians;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using testing_support::SameRotation;
using testing_support::TestWorld;

// The step the idle sequencer rests in, so a finished snap reads as kEnd + 1 and one that failed
// or never began as kEnd.
constexpr int kEnd = GameManager::kLastStep;
// Locks start turned away from every target, so each turn shows.
const Quat kLockStart = Euler(0.0f, 45.0f, 10.0f);

// Both keys under a translated holder, each lock of the interlock, and the sequencer that the keys report
// to, in its end state so that it switches nothing on by itself: the tests offer the locks.
struct KeyScene {
    GameManager* manager = nullptr;
    std::array<SceneObject*, 2> keys{};
    Key1* key1 = nullptr;
    Key2* key2 = nullptr;

    void Build(engine::Scene& s) {
        manager = &testing_support::AddIdleSequencer(s);

        // The holder's offset keeps local and world coordinates apart: a snap to (1, 1.5, -1)
        // written as a local position would end at (1, 4.5, 4) in the world.
        SceneObject& holder = s.CreateObject("Herramientas");
        holder.SetPosition({0.0f, 3.0f, 5.0f});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SceneObject& key = s.CreateObject("Llave" + std::to_string(i + 1), &holder);
            key.SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            key.AddComponent<engine::BoxVolume>(Vec3(0.03f));
            // Without gravity a key stays where a test puts it, which the exact position
            // comparisons rely on.
            key.AddComponent<engine::RigidBody>().useGravity = false;
            keys[i] = &key;
        }
        key1 = &keys[0]->AddComponent<Key1>();
        key1->key = *keys[0];
        key1->posKey1 = {1.0f, 1.5f, -1.0f};
        key1->gameManager = *manager;
        key2 = &keys[1]->AddComponent<Key2>();
        key2->key = *keys[1];
        // The x of each snap position is the number of its lock, so a key sent to another lock's
        // place is noticed.
        key2->posKey2 = {2.0f, 1.5f, -1.0f};
        key2->posKey4 = {4.0f, 1.5f, -1.0f};
        key2->posKey5 = {5.0f, 1.5f, -1.0f};
        key2->gameManager = *manager;

        // Key and sequencer must share one lock object, since the key turns it and its volume has
        // to be off after the advance. The field numbers differ for this lock: cerradura1 on the
        // key, cerradura6 on the sequencer.
        key1->cerradura1 = Lock(s, "Key1.1");
        manager->cerradura6 = key1->cerradura1;
        key2->cerradura2 = Lock(s, "Key2.2");
        manager->cerradura2 = key2->cerradura2;
        key2->cerradura4 = Lock(s, "Key2.4");
        manager->cerradura4 = key2->cerradura4;
        key2->cerradura5 = Lock(s, "Key2.5");
        manager->cerradura5 = key2->cerradura5;
    }

    // A lock volume apart from the others, off until offered, named after its tag.
    static SceneObject& Lock(engine::Scene& s, const std::string& tag) {
        SceneObject& lock = s.CreateObject("Cerradura " + tag);
        lock.SetTag(tag);
        // The object count grows between locks, which spaces them at least 2 apart on x, well
        // beyond their 0.2 boxes. At y = 20 they are also clear of the keys, which start at y = 3.
        lock.SetPosition({static_cast<float>(s.ObjectCount()) * 2.0f, 20.0f, 0.0f});
        lock.SetRotation(kLockStart);
        lock.AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
        return lock;
    }

    // Build's locks are found by name; a tag that none of them has, such as Key2.3, gets a new
    // lock on the spot. Both branches yield references, so the caller receives the lock itself and
    // not a copy.
    SceneObject& LockTagged(const std::string& tag) {
        auto found = manager->GetScene().Find("Cerradura " + tag);
        return found ? found.Get() : Lock(manager->GetScene(), tag);
    }
    // Switches the lock's volume on, as the sequencer does in the lock's step, and moves the key in.
    void Offer(int key, SceneObject& lock) {
        lock.GetComponent<engine::ContactVolume>()->SetEnabled(true);
        // Keys are numbered from 1, so key 2 is element 1. The contact takes effect only in the
        // next world step.
        keys[static_cast<std::size_t>(key - 1)]->SetPosition(lock.Position());
    }
};

TEST(KeyTest, EachKeySnapsIntoItsOwnLocksOnlyWithTheSnapTakenInRadians) {
    struct Row {
        int key;
        const char* tag;
        bool fits;
        Vec3 snapPosition;
        // Passed to EulerRadians: -90 radians is about -5156.6 degrees, the same turn as -116.6
        // degrees.
        Vec3 snapRadians;
    };
    // After the four matches come the near misses: the other key's lock, a tag in another case,
    // one with a trailing space and a number that no lock has.
    const Row rows[] = {
        {1, "Key1.1", true, {1.0f, 1.5f, -1.0f}, {0.0f, -90.0f, -90.0f}},
        {2, "Key2.2", true, {2.0f, 1.5f, -1.0f}, {0.0f, -90.0f, -90.0f}},
        {2, "Key2.4", true, {4.0f, 1.5f, -1.0f}, {0.0f, 90.0f, 90.0f}},
        {2, "Key2.5", true, {5.0f, 1.5f, -1.0f}, {0.0f, -90.0f, -90.0f}},
        {1, "Key2.4", false, {}, {}},
        {1, "Key2.2", false, {}, {}},
        {2, "Key1.1", false, {}, {}},
        {1, "key1.1", false, {}, {}},
        {2, "Key2.4 ", false, {}, {}},
        {2, "Key2.3", false, {}, {}},
    };
    // Indexed by key number minus one. The final turns depend on the key alone, so key 2 and its
    // lock end the same way at locks 2, 4 and 5.
    const Quat keyTargets[] = {Euler(-90.0f, -180.0f, -90.0f), Euler(90.0f, 90.0f, 90.0f)};
    const Quat lockTargets[] = {Euler(0.0f, -90.0f, -90.0f), Euler(0.0f, 0.0f, -90.0f)};
    for (const Row& row : rows) {
        SCOPED_TRACE("key " + std::to_string(row.key) + " at \"" + row.tag + "\"");
        KeyScene scene;
        TestWorld world{[&](engine::Scene& s) { scene.Build(s); }};
        world.Step();
        SceneObject& key = *scene.keys[static_cast<std::size_t>(row.key - 1)];
        // The casts give both branches one type; Key1 and Key2 references could not meet in a
        // conditional expression otherwise.
        const engine::Component& component = row.key == 1 ? static_cast<engine::Component&>(*scene.key1)
                                                          : static_cast<engine::Component&>(*scene.key2);
        SceneObject& lock = scene.LockTagged(row.tag);
        scene.Offer(row.key, lock);
        // Taken before the step, because a key that does not fit must still be exactly here after
        // it.
        const Vec3 offered = key.Position();
        world.Step();

        const bool kinematic = key.GetComponent<engine::RigidBody>()->IsKinematic();
        if (!row.fits) {
            EXPECT_EQ(key.Position(), offered);
            EXPECT_FALSE(kinematic);
            EXPECT_EQ(scene.manager->misionActual, kEnd);
            EXPECT_EQ(world.engine.Routines().RunningCount(component), 0u);
            continue;
        }
        // World positions, not relative to the translated holder.
        EXPECT_EQ(key.Position(), row.snapPosition);
        const Quat snap = EulerRadians(row.snapRadians.x, row.snapRadians.y, row.snapRadians.z);
        EXPECT_TRUE(SameRotation(key.Rotation(), snap));
        // Guards the check above: if the radian and degree readings lay close together, a matching
        // rotation would prove nothing about the unit.
        EXPECT_GT(engine::AngleBetween(snap, Euler(row.snapRadians)), 30.0f) << "taken as degrees";
        EXPECT_TRUE(kinematic);
        EXPECT_EQ(scene.manager->misionActual, kEnd + 1);
        EXPECT_FALSE(lock.GetComponent<engine::ContactVolume>()->Enabled()) << "not switched off";

        // Long enough for the timed turns of key and lock to reach their targets.
        world.StepSeconds(10.2f);
        const auto index = static_cast<std::size_t>(row.key - 1);
        EXPECT_TRUE(SameRotation(key.Rotation(), keyTargets[index]));
        for (const char* tag : {"Key1.1", "Key2.2", "Key2.4", "Key2.5"}) {
            // Only the lock that was met may have turned; the other three must keep their starting
            // rotation.
            const Quat expected = std::string(tag) == row.tag ? lockTargets[index] : kLockStart;
            EXPECT_TRUE(SameRotation(scene.LockTagged(tag).Rotation(), expected)) << tag;
        }
        EXPECT_EQ(world.Log().ErrorCount(), 0u);
    }
}

// A zero vector counts as a real position, not as a missing one, so the key goes to the world
// origin and the sequencer still advances.
TEST(KeyTest, AnUnsetSnapPositionPutsTheKeyAtTheSceneOrigin) {
    KeyScene scene;
    TestWorld world{[&](engine::Scene& s) { scene.Build(s); }};
    scene.key2->posKey4 = Vec3(0.0f);
    world.Step();
    scene.Offer(2, scene.LockTagged("Key2.4"));
    world.Step();
    EXPECT_EQ(scene.keys[1]->Position(), Vec3(0.0f));
    EXPECT_EQ(scene.manager->misionActual, kEnd + 1);
}

// What a key without a body, or without its lock, leaves done: the actions before the one that fails.
TEST(KeyTest, AMissingReferenceStopsTheSnapWhereItIsNeededAndNeverAdvances) {
    struct Row {
        const char* name;
        int key;
        const char* tag;
        bool removeBody;
        Vec3 placed;
        bool turned;  // snap rotation set
        bool rotating;
    };
    const Row rows[] = {
        // Key 1 makes the body kinematic before turning the key, key 2 after.
        {"key 1 without a body", 1, "Key1.1", true, {1.0f, 1.5f, -1.0f}, false, false},
        {"key 2 without a body", 2, "Key2.5", true, {5.0f, 1.5f, -1.0f}, true, false},
        {"key 2 without lock 4", 2, "Key2.4", false, {4.0f, 1.5f, -1.0f}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeyScene scene;
        TestWorld world{[&](engine::Scene& s) { scene.Build(s); }};
        SceneObject& key = *scene.keys[static_cast<std::size_t>(row.key - 1)];
        // Removes only the body component and leaves the key object in place. Both changes come
        // before the first step, so the key never runs with the full set.
        if (row.removeBody) world.Scene().Destroy(key.GetComponent<engine::RigidBody>().Get());
        if (!row.removeBody) scene.key2->cerradura4 = nullptr;
        world.Step();
        scene.Offer(row.key, scene.LockTagged(row.tag));
        world.Step();
        const engine::Component& component = row.key == 1 ? static_cast<engine::Component&>(*scene.key1)
                                                          : static_cast<engine::Component&>(*scene.key2);
        EXPECT_EQ(key.Position(), row.placed);
        // Neither key nor holder is rotated by Build, so any difference from identity means that
        // the snap rotation was applied.
        EXPECT_EQ(!SameRotation(key.Rotation(), engine::Identity()), row.turned);
        // Without lock 4 one routine is left, the key's own turn, which starts before the lock is
        // needed.
        EXPECT_EQ(world.engine.Routines().RunningCount(component), row.rotating ? 1u : 0u);
        EXPECT_EQ(scene.manager->misionActual, kEnd);
        EXPECT_EQ(world.Log().ErrorCount(), 1u);
    }
}

}  // namespace
}  // namespace maniobra
