// Saw blades from their spawner: the start on the cycle, the AIs' hazard
// markers along the path, the stop at the start after a win and the fling of
// pieces on a stopped blade; the repulsor's throw.
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/JumpPad.h"
#include "arena/SawBlade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arena/ArenaTestScene.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// Spawns blades through their spawner on a running network and checks where they are on their
// cycle, what they leave along the path and how they behave once stopped. Spawn fills in the
// spawner and steps a frame, in which the blade appears; Piece makes loose bodies that are handed
// to the trigger methods directly. A blade's position follows from its replicated state and the
// server time, so tests let time pass instead of moving it.
class SawBladeTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    NetworkInternal_User::AddSetupStep(&SawBlade::RegisterWith);
    // The base fixture has already started the network, so it is restarted for the added setup
    // step to take part.
    network.Stop(engine);
    ASSERT_TRUE(network.Start(engine));
  }
  // A blade running 20 m along +z from the origin.
  SawBlade* Spawn(float offsetFraction, float moveTime = 2.0f, float travel = 20.0f, bool stopAtEnd = true) {
    auto* spawner = engine::GameObject::Create("SawBladeSpawner")->AddComponent<SawBladeSpawner>();
    // Filled in before the step, because the spawner reads its fields when it makes the blade in
    // that frame.
    spawner->TravelDistance = travel;
    spawner->MoveTime = moveTime;
    spawner->OffsetFraction = offsetFraction;
    spawner->StopAtEndOfLevel = stopAtEnd;
    step();
    auto blades = engine::FindObjectsOfType<SawBlade>();
    // Blades from earlier calls may still be there; the last one found is taken as the new one.
    return blades.empty() ? nullptr : blades.back();
  }
  engine::Rigidbody* Piece(const Vector3& at, engine::Collider*& collider) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetPosition(at);
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Without gravity the body's velocity is exactly what the code under test gives it.
    body->SetUseGravity(false);
    collider = object->AddComponent<engine::BoxCollider>();
    return body;
  }
};

TEST_F(SawBladeTest, TheOffsetPutsTheBladeOnItsCycle) {
  struct Case {
    float offset;
    float z;
    bool back;
  };
  // Offsets run from 0 to 2 over a full cycle of 20 m out and 20 m back: 0.5 is 10 m on the way
  // out, 1.5 is 20 - 0.5 * 20 = 10 m on the way back. Position alone cannot tell these two apart,
  // hence the direction.
  for (const Case& c : {Case{0.5f, 10.0f, false}, Case{1.5f, 10.0f, true}, Case{0.0f, 0.0f, false}}) {
    SawBlade* blade = Spawn(c.offset);
    ASSERT_NE(blade, nullptr);
    const auto at = SawBlade::GetPlacementForTime(*blade->state(), blade->state()->StartServerTime(), 0.0f);
    EXPECT_NEAR(at.position.z, c.z, 1e-3f) << c.offset;
    EXPECT_EQ(at.movingBack, c.back) << c.offset;
    step();
    EXPECT_EQ(blade->FrontBladeArea->gameObject()->activeSelf(), !c.back) << "the leading edge cuts";
    EXPECT_EQ(blade->BackBladeArea->gameObject()->activeSelf(), c.back);
    engine::Destroy(blade->gameObject());
    // Destroy takes effect with the frame, so the old blade is gone before the next one spawns.
    step();
  }
}

TEST_F(SawBladeTest, HazardMarkersLieEveryTenMetresFromTheBladeAndAtTheEnd) {
  struct Case {
    float travel;
    std::vector<float> z;
  };
  // The end always gets a marker, and one that would lie too close before it is left out: with 25
  // m the one at 20 is dropped, with 30 m it stays 10 m clear, and with 5 m even the start gives
  // way.
  const Case cases[] = {{25.0f, {0, 10, 25}}, {30.0f, {0, 10, 20, 30}}, {5.0f, {5}}};
  for (const Case& c : cases) {
    // Markers of the case before would be counted too; the step inside Spawn completes their
    // removal.
    for (LevelHazard* old : engine::FindObjectsOfType<LevelHazard>()) engine::Destroy(old->gameObject());
    Spawn(0.0f, 2.0f, c.travel);
    std::vector<float> found;
    for (const LevelHazard* marker : engine::FindObjectsOfType<LevelHazard>())
      found.push_back(marker->transform()->position().z);
    // The search promises no order, so the positions are sorted before they are compared.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), c.z.size()) << c.travel;
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.z[i], 1e-3f) << c.travel;
  }
}

TEST_F(SawBladeTest, AWonLevelsBladeStopsWhenBackAtItsStartUnlessExempt) {
  SawBlade* blade = Spawn(1.5f);  // in the middle, on the way back
  SawBlade* exempt = Spawn(1.5f, 2.0f, 20.0f, false);
  flow->StopAllSawblades();
  // Half a leg is left to the start, at most 1 s with a move time of 2 s, so 1.2 s is enough.
  stepSeconds(1.2);
  EXPECT_TRUE(blade->IsStopped());
  EXPECT_NEAR(blade->transform()->position().z, 0.0f, 0.5f) << "stopped at its start";
  EXPECT_FALSE(blade->FrontBladeArea->IsDamageActive());
  EXPECT_FALSE(blade->BladeRotator->enabled());
  EXPECT_FALSE(exempt->IsStopped());
  const float z = blade->transform()->position().z;
  stepSeconds(1.0);
  // A running blade would have moved on in that second; a stopped one keeps exactly the same z.
  EXPECT_EQ(blade->transform()->position().z, z);
}

TEST_F(SawBladeTest, AStoppedBladeFlingsRestingPiecesAtFifteenMetresASecond) {
  // At 1.9 the blade is 0.1 * 20 = 2 m from its start on the way back, so it gets there well
  // within the half second below.
  SawBlade* blade = Spawn(1.9f);
  engine::Collider* early = nullptr;
  engine::Rigidbody* moving = Piece(blade->transform()->position() + Vector3(0, 0.5f, 0), early);
  LifecycleAccess::OnTriggerEnter(*blade, *early);
  EXPECT_EQ(moving->velocity(), Vector3::zero()) << "a moving blade cuts, it does not fling";
  blade->StopWhenReturnedToStart();
  stepSeconds(0.5);
  ASSERT_TRUE(blade->IsStopped());
  const Vector3 centre = blade->transform()->position();
  engine::Collider* nearCollider = nullptr;
  engine::Collider* farCollider = nullptr;
  engine::Rigidbody* nearPiece = Piece(centre + Vector3(0.1f, 0.2f, 0), nearCollider);
  engine::Rigidbody* farPiece = Piece(centre + Vector3(3.0f, 0.2f, 0), farCollider);
  LifecycleAccess::OnTriggerEnter(*blade, *nearCollider);
  LifecycleAccess::OnTriggerEnter(*blade, *farCollider);
  EXPECT_NEAR(nearPiece->velocity().magnitude(), 15.0f, 1e-3f);
  EXPECT_NEAR(farPiece->velocity().magnitude(), 15.0f, 1e-3f);
  // Both pieces leave at the same speed; the distance from the centre only changes the angle.
  EXPECT_GT(nearPiece->velocity().y, 10.0f) << "close to the centre: steeply up";
  EXPECT_LT(farPiece->velocity().y, 2.0f) << "out at the rim: nearly flat";
}

TEST_F(SawBladeTest, ARepulsorThrowsLooseBodiesOutwardAndUp) {
  auto* repulsor = engine::GameObject::Create("Repulsor")->AddComponent<RepulseRigidBodyOnTrigger>();
  // Equal ends leave the range a single value, so the throw can be compared exactly.
  repulsor->HorizontalVelocity = MinMaxRange{4.0f, 4.0f};
  repulsor->VerticalVelocity = MinMaxRange{9.0f, 9.0f};
  engine::Collider* collider = nullptr;
  engine::Rigidbody* body = Piece(Vector3(0, 3, -2), collider);
  LifecycleAccess::OnTriggerEnter(*repulsor, *collider);
  // The outward direction ignores height: from (0, 3, -2) it is (0, 0, -1), times 4 gives z = -4,
  // and the vertical 9 is set on top.
  EXPECT_EQ(body->velocity(), Vector3(0, 9, -4));
  body->SetIsKinematic(true);
  body->SetVelocity(Vector3::zero());
  LifecycleAccess::OnTriggerEnter(*repulsor, *collider);
  EXPECT_EQ(body->velocity(), Vector3::zero()) << "kinematic bodies stay";
}

}  // namespace
