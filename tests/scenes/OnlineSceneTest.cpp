/*
 * Runs the online scene in one process, with one or two peers connected through local services,
 * and checks what each peer holds of the other. The two-peer tests connect the first peer, add the
 * second, then step both together until a condition on their spawned objects holds, because state
 * crosses between them only as they are stepped. The other two tests build a single peer and read
 * the scene without stepping it. The rig registration is shared by the whole process, so the order
 * in which peers are built matters.
 */
#include "scenes/OnlineScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/net/NetworkManager.h"
#include "engine/net/StartSpots.h"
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
    // Declared ahead of the peers so that it is destroyed after them; they are given its port.
    LocalServices services;
    OnlinePeer first(services.Port(), maniobra::BuildOnlineScene);
    // The first peer must be connected before the second is built, since the checks below expect
    // it to be the host.
    ASSERT_TRUE(StepUntil({&first}, [&] { return first.Network() && first.Network()->IsConnected(); }));
    OnlinePeer second(services.Port(), maniobra::BuildOnlineScene);
    // Two objects on each side means its own avatar plus the other's, so the search for a remote
    // avatar below has something to find.
    ASSERT_TRUE(StepUntil({&first, &second}, [&] {
        return second.Network() && second.Network()->SpawnedObjects().size() == 2 &&
               first.Network()->SpawnedObjects().size() == 2;
    }));
    EXPECT_TRUE(first.Network()->IsHost());
    EXPECT_TRUE(second.Network()->IsClient());

    // The second trainee turns its head; the first sees the other's visor face that way.
    SceneObject& head = *second.Scene().Find("CamaraPrincipal");
    // A yaw of 90 degrees carries kForward onto +X, the vector awaited below. The second peer's
    // head is the one to turn, since the rig registered last is the one avatars follow in this
    // process.
    head.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    maniobra::NetworkPlayer* seen = nullptr;
    for (NetworkObject* o : first.Network()->SpawnedObjects())
        if (!o->IsOwner()) seen = o->Object().GetComponent<maniobra::NetworkPlayer>().TryGet();
    // Stays null if no unowned object carries a NetworkPlayer, so this stops the test before the
    // pointer is used.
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
    // With one peer in the process, the shared registration can be compared directly with that
    // peer's own component.
    EXPECT_EQ(maniobra::VRRIgReferences::singleton.TryGet(),
              peer.Scene().FindComponent<maniobra::VRRIgReferences>().TryGet());
    EXPECT_TRUE(peer.Scene().FindComponent<maniobra::NetworkConnect>()->transport);
}

TEST(OnlineSceneTest, TwoTraineesStartOnSpotsOfTheirOwnAndEachSeesTheOtherAhead) {
    LocalServices services;
    OnlinePeer first(services.Port(), maniobra::BuildOnlineScene);
    ASSERT_TRUE(StepUntil({&first}, [&] { return first.Network() && first.Network()->IsConnected(); }));
    OnlinePeer second(services.Port(), maniobra::BuildOnlineScene);
    // The first sees the second's avatar where the second's head is. (Both peers share this process's
    // registered rig, the second's, so only the second's avatar follows its own rig here.)
    auto others = [](OnlinePeer& viewer) {
        std::vector<maniobra::NetworkPlayer*> seen;
        if (viewer.Network())
            for (NetworkObject* o : viewer.Network()->SpawnedObjects())
                if (!o->IsOwner()) seen.push_back(o->Object().GetComponent<maniobra::NetworkPlayer>().TryGet());
        return seen;
    };
    auto headOf = [](OnlinePeer& p) { return p.Scene().Find("CamaraPrincipal")->Position(); };
    ASSERT_TRUE(StepUntil({&first, &second}, [&] {
        const auto a = others(first), b = others(second);
        // Counts are checked first, so a[0] is read only when exactly one remote avatar exists.
        return a.size() == 1 && b.size() == 1 && glm::length(a[0]->head->Position() - headOf(second)) < 1e-3f;
    })) << [&] {
        // Runs only when the wait fails, as gtest evaluates a streamed message only then.
        std::ostringstream out;
        for (OnlinePeer* p : {&first, &second})
            for (maniobra::NetworkPlayer* o : others(*p))
                out << "seen head " << o->head->Position().x << " " << o->head->Position().y << " "
                    << o->head->Position().z << "; ";
        for (OnlinePeer* p : {&first, &second})
            out << "own head " << headOf(*p).x << " " << headOf(*p).y << " " << headOf(*p).z << "; ";
        return out.str();
    }();
    const StartSpots& spots = *first.Scene().FindComponent<StartSpots>();
    // Must stop the test on failure, because spots 0 and 1 are indexed below.
    ASSERT_GE(spots.spots.size(), 4u);
    const Vec3 host = first.Scene().Find("Jugador")->Position();
    const Vec3 joiner = second.Scene().Find("Jugador")->Position();
    EXPECT_LT(glm::length(host - spots.spots[0]->Position()), 1e-4f);
    EXPECT_LT(glm::length(joiner - spots.spots[1]->Position()), 1e-4f);
    EXPECT_GT(glm::length(host - joiner), 1.0f);
    // Each trainee's view has the other's head straight ahead.
    for (auto [viewer, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        const SceneObject& eye = *viewer->Scene().Find("CamaraPrincipal");
        const Vec3 toOther = glm::normalize(headOf(*other) - eye.Position());
        // A dot product of 0.95 allows about 18 degrees between the gaze and the other head.
        EXPECT_GT(glm::dot(eye.Forward(), toOther), 0.95f);
    }
}

TEST(OnlineSceneTest, TheStartSpotsStandRoundTheMiddleApartAndFaceIt) {
    LocalServices services;
    OnlinePeer peer(services.Port(), maniobra::BuildOnlineScene);
    const StartSpots& spots = *peer.Scene().FindComponent<StartSpots>();
    ASSERT_GE(spots.spots.size(), 4u);
    Vec3 middle(0.0f);
    for (const Ref<SceneObject>& spot : spots.spots)
        middle += spot->Position() / static_cast<float>(spots.spots.size());
    for (std::size_t i = 0; i < spots.spots.size(); ++i) {
        const SceneObject& spot = *spots.spots[i];
        const Vec3 toMiddle = middle - spot.Position();
        // 0.999 allows about 2.6 degrees. A spot exactly at the middle would normalize to NaN and
        // fail too.
        EXPECT_GT(glm::dot(spot.Forward(), glm::normalize(toMiddle)), 0.999f) << i;
        // Taking j below i compares each pair once: four spots give six comparisons.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::length(spot.Position() - spots.spots[j]->Position()), 1.0f) << i << " " << j;
    }
    // The rig stands on the host's spot until its own avatar says otherwise.
    EXPECT_LT(glm::length(peer.Scene().Find("Jugador")->Position() - spots.spots[0]->Position()), 1e-4f);
    // A session larger than the spots goes round them again.
    EXPECT_EQ(spots.SpotOf(static_cast<std::uint32_t>(spots.spots.size())).TryGet(), spots.spots[0].TryGet());
}
