#include "scenes/OnlineScene.h"

#include <gtest/gtest.h>

#include "engine/net/NetworkManager.h"
#include "src/menus/ErrorOnlineBoton.h"
#include "src/online/NetworkConnect.h"
#include "src/online/NetworkPlayer.h"
#include "src/online/VRRIgReferences.h"
#include "support/LocalServices.h"
#include "support/OnlinePeer.h"

using namespace engine;
using testing_support::LocalServices;
using testing_support::OnlinePeer;
using testing_support::StepUntil;

TEST(OnlineSceneTest, TwoTraineesMeetAndEachSeesTheOthersHeadWhereItLooks) {
    LocalServices services;
    OnlinePeer first(services.Port(), maniobra::BuildOnlineScene);
    ASSERT_TRUE(StepUntil({&first}, [&] { return first.Network() && first.Network()->IsConnected(); }));
    OnlinePeer second(services.Port(), maniobra::BuildOnlineScene);
    ASSERT_TRUE(StepUntil({&first, &second}, [&] {
        return second.Network() && second.Network()->SpawnedObjects().size() == 2 &&
               first.Network()->SpawnedObjects().size() == 2;
    }));
    EXPECT_TRUE(first.Network()->IsHost());
    EXPECT_TRUE(second.Network()->IsClient());

    // The second trainee turns its head; the first sees the other's visor face that way.
    SceneObject& head = *second.Scene().Find("CamaraPrincipal");
    head.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    maniobra::NetworkPlayer* seen = nullptr;
    for (NetworkObject* o : first.Network()->SpawnedObjects())
        if (!o->IsOwner()) seen = o->Object().GetComponent<maniobra::NetworkPlayer>().TryGet();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(StepUntil({&first, &second}, [&] {
        return glm::length(seen->head->Rotation() * kForward - Vec3(1.0f, 0.0f, 0.0f)) < 1e-3f;
    }));
    for (const Ref<Renderer>& mesh : seen->meshToDisable)
        EXPECT_TRUE(mesh->Enabled());
}

TEST(OnlineSceneTest, TheSceneCarriesTheWayBackAndTheRigRegistration) {
    LocalServices services;
    OnlinePeer peer(services.Port(), maniobra::BuildOnlineScene);
    EXPECT_TRUE(peer.Scene().FindWithTag("PuertaOnline"));
    EXPECT_TRUE(peer.Scene().FindComponent<maniobra::ErrorOnlineBoton>());
    EXPECT_EQ(maniobra::VRRIgReferences::singleton.TryGet(),
              peer.Scene().FindComponent<maniobra::VRRIgReferences>().TryGet());
    EXPECT_TRUE(peer.Scene().FindComponent<maniobra::NetworkConnect>()->transport);
}
