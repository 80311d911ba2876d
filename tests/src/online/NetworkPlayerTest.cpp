/*
 * Checks that an avatar copies its pose and hand values from the local rig and controllers on its
 * owner's side, and shows only the received values elsewhere. The fixture runs a host and a client
 * in one process, joined directly through a relay allocation without a lobby, and waits until each
 * side has both avatars. Tests then change the rig or the input of one engine, step it, and
 * compare its own avatar with the copy on the other side. Values cross only while both peers are
 * stepped.
 */
#include "src/online/NetworkPlayer.h"

#include <gtest/gtest.h>

#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkPrefab.h"
#include "engine/net/RelayTransport.h"
#include "scenes/OnlineScene.h"
#include "src/online/NetworkAnimateHandOnInput.h"
#include "src/online/VRRIgReferences.h"
#include "support/LocalServices.h"
#include "support/OnlinePeer.h"

using namespace engine;
using maniobra::NetworkAnimateHandOnInput;
using maniobra::NetworkPlayer;
using maniobra::VRRIgReferences;
using testing_support::LocalServices;
using testing_support::OnlinePeer;
using testing_support::StepUntil;

namespace {

// A rig of four parts at `origin`, registered when created.
VRRIgReferences& AddRig(Scene& scene, const Vec3& origin) {
    SceneObject& root = scene.CreateObject("Rig");
    root.SetPosition(origin);
    auto& refs = root.AddComponent<VRRIgReferences>();
    refs.root = root;
    refs.head = scene.CreateObject("RigHead", &root);
    refs.leftHand = scene.CreateObject("RigLeft", &root);
    refs.rightHand = scene.CreateObject("RigRight", &root);
    // Local poses add to the root's position: with the root at (1, 0, 2) the head stands at (1,
    // 1.7, 2.1). Every part has its own offset and rotation, so parts mixed up in the copy would
    // not compare equal.
    refs.head->SetLocalPosition({0.0f, 1.7f, 0.1f});
    refs.head->SetLocalRotation(Euler(10.0f, 30.0f, 0.0f));
    refs.leftHand->SetLocalPosition({-0.3f, 1.1f, 0.4f});
    refs.leftHand->SetLocalRotation(Euler(0.0f, 0.0f, 45.0f));
    refs.rightHand->SetLocalPosition({0.3f, 1.2f, 0.4f});
    refs.rightHand->SetLocalRotation(Euler(-20.0f, 0.0f, 0.0f));
    return refs;
}

// Both peers build their scene with this function, so the "Avatar" prefab is registered under the
// same name on each side.
void BuildScene(Scene& scene) {
    AddRig(scene, Vec3(1.0f, 0.0f, 2.0f));
    SceneObject& network = scene.CreateObject("NetworkManager");
    network.AddComponent<RelayTransport>();
    auto& prefab = network.AddComponent<NetworkPrefab>();
    prefab.name = "Avatar";
    prefab.build = maniobra::BuildAvatar;
}

void ExpectSamePose(const SceneObject& a, const SceneObject& b, const char* what) {
    EXPECT_LT(glm::distance(a.Position(), b.Position()), 1e-4f) << what;
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; for equal rotations its size is 1.
    EXPECT_GT(std::abs(glm::dot(a.Rotation(), b.Rotation())), 1.0f - 1e-5f) << what;
}

// A host and a client of one allocation, each with its rig and its avatar spawned on both.
class NetworkPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto account = services.SignedIn("avatar01");
        const Allocation a = account->CreateAllocation(4);
        const std::string code = account->GetJoinCode(a.allocationId);
        host = std::make_unique<OnlinePeer>(services.Port(), BuildScene);
        // The relay data has to be in the transport before StartHost, which connects with it. The
        // client below keeps to the same order.
        host->Scene().FindComponent<RelayTransport>()->SetHostRelayData(
            a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, false);
        NetworkManager::Of(host->engine).StartHost();
        client = std::make_unique<OnlinePeer>(services.Port(), BuildScene);
        // The client joins under a second account and also needs the host's connection data, which
        // comes with the joined allocation.
        const JoinAllocation j = services.SignedIn("avatar02")->JoinByCode(code);
        client->Scene().FindComponent<RelayTransport>()->SetClientRelayData(
            j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes, j.key, j.connectionData,
            j.hostConnectionData, false);
        NetworkManager::Of(client->engine).StartClient();
        // Two spawned objects on each side are the host's avatar and the client's. Avatar() throws
        // when it finds none that fits, so the tests may not begin before this holds.
        ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
            return host->Network()->SpawnedObjects().size() == 2 &&
                   client->Network()->SpawnedObjects().size() == 2;
        }));
    }
    // With two avatars in each engine, ownership is enough to tell them apart: `own` false picks
    // the one that belongs to the other peer.
    static NetworkPlayer& Avatar(OnlinePeer& p, bool own) {
        for (NetworkObject* o : p.Network()->SpawnedObjects())
            if (o->IsOwner() == own) return *o->Object().GetComponent<NetworkPlayer>();
        throw MissingReference("no such avatar");
    }

    // Members are destroyed in reverse order of declaration, so both peers go before the services
    // they are connected to.
    LocalServices services;
    std::unique_ptr<OnlinePeer> host, client;
};

}  // namespace

TEST_F(NetworkPlayerTest, OwnMeshesAreOffAndTheOthersAvatarsWhole) {
    for (OnlinePeer* p : {host.get(), client.get()}) {
        for (const Ref<Renderer>& mesh : Avatar(*p, true).meshToDisable)
            EXPECT_FALSE(mesh->Enabled());
        for (const Ref<Renderer>& mesh : Avatar(*p, false).meshToDisable)
            EXPECT_TRUE(mesh->Enabled());
        // The count keeps the loops above from passing on an empty list.
        EXPECT_EQ(Avatar(*p, true).meshToDisable.size(), 4u);
    }
}

TEST_F(NetworkPlayerTest, TheOwnersAvatarFollowsTheLastRigAndTheOthersSeeIt) {
    // A second rig created later, elsewhere: the avatar follows it from then on.
    VRRIgReferences& second = AddRig(client->Scene(), Vec3(-3.0f, 0.0f, 1.0f));
    // A single step of the client alone is enough, because the owner copies its local rig without
    // any message from the host.
    client->Step();
    NetworkPlayer& mine = Avatar(*client, true);
    ExpectSamePose(*mine.root, *second.root, "root");
    ExpectSamePose(*mine.head, *second.head, "head");
    ExpectSamePose(*mine.leftHand, *second.leftHand, "left hand");
    ExpectSamePose(*mine.rightHand, *second.rightHand, "right hand");

    // This is the host's copy of the client's avatar, which changes only through messages; so the
    // check has to step both peers and wait.
    NetworkPlayer& seen = Avatar(*host, false);
    // Each part travels in its own unreliable message: wait until all four have arrived.
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] {
        return glm::distance(seen.root->Position(), second.root->Position()) < 1e-4f &&
               glm::distance(seen.head->Position(), second.head->Position()) < 1e-4f &&
               glm::distance(seen.leftHand->Position(), second.leftHand->Position()) < 1e-4f &&
               glm::distance(seen.rightHand->Position(), second.rightHand->Position()) < 1e-4f;
    }));
    ExpectSamePose(*seen.root, *second.root, "root seen by the host");
    ExpectSamePose(*seen.head, *second.head, "head seen by the host");
    ExpectSamePose(*seen.leftHand, *second.leftHand, "left hand seen by the host");
}

TEST_F(NetworkPlayerTest, ANonOwnersCopyNeitherFollowsTheRigNorReadsTheControllers) {
    NetworkPlayer& others = Avatar(*host, false);
    const Vec3 before = others.head->Position();
    // The host's own rig moves and its controllers press: the other's avatar on the host does not care.
    // It shows only its owner's values (which may arrive meanwhile, quantised): a head where it was and
    // the owner's "Trigger", 0.
    VRRIgReferences::singleton->head->SetPosition(Vec3(9.0f, 9.0f, 9.0f));
    // The input belongs to the host's engine, where this avatar is not the owned one; a copy that
    // read the controllers would show 0.9 as its "Trigger".
    host->engine.GetInput().SetActionValue("LeftPinch", 0.9f);
    host->Step();
    EXPECT_LT(glm::distance(others.head->Position(), before), 1e-4f);
    EXPECT_EQ(others.leftHand->GetComponent<Animator>()->GetFloat("Trigger"), 0.0f);
}

TEST_F(NetworkPlayerTest, PinchAndGripGoUnchangedIntoTheOwnersAnimatorAndAcross) {
    client->engine.GetInput().SetActionValue("RightPinch", 0.5f);
    client->engine.GetInput().SetActionValue("RightGrip", 1.0f);
    client->Step();
    Animator& mine = *Avatar(*client, true).rightHand->GetComponent<Animator>();
    // The values are compared exactly: 0.5 and 1 have to reach the animator without smoothing or
    // scaling, here and on the host's side.
    EXPECT_EQ(mine.GetFloat("Trigger"), 0.5f);
    EXPECT_EQ(mine.GetFloat("Grip"), 1.0f);
    Animator& seen = *Avatar(*host, false).rightHand->GetComponent<Animator>();
    ASSERT_TRUE(StepUntil({host.get(), client.get()}, [&] { return seen.GetFloat("Grip") == 1.0f; }));
    EXPECT_EQ(seen.GetFloat("Trigger"), 0.5f);
}

TEST_F(NetworkPlayerTest, WhileTheRigIsDestroyedThePoseCopyIsSkippedSilently) {
    NetworkPlayer& mine = Avatar(*client, true);
    client->Scene().Destroy(VRRIgReferences::singleton->Object());
    // This step lets the destruction take effect, so the pose noted next is the one that the
    // avatar has to keep.
    client->Step();
    const Vec3 before = mine.root->Position();
    // Lines of all levels are counted, so a warning or a note in any of the five frames would fail
    // the test as an error would.
    const std::size_t lines = client->Log().Lines().size();
    for (int i = 0; i < 5; ++i)
        client->Step();
    // The static reference reads as unset once its object is destroyed, which is how this
    // situation can be recognised.
    EXPECT_FALSE(VRRIgReferences::singleton);
    EXPECT_EQ(mine.root->Position(), before);
    EXPECT_EQ(client->Log().Lines().size(), lines);
}
