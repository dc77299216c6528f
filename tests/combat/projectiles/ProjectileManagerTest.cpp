/*
 * Checks how ProjectileManager hands out arrows, finds them again by distance, owner or id, caches
 * shot speeds and mirrors the server's arrows on clients. The network tests run both peers in this
 * process, and a NetSession::Scope decides which of them the enclosed code acts as. The fixture
 * has one manager, so an arrow replayed from a server event appears in the same pool that the test
 * inspects. The last test swaps the fixture's manager for one made from the game's own template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/Log.h"
#include "net/schema/events/DestroyArrowEvent.h"
#include "net/schema/events/FireArrowEvent.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "tests/online/LoopbackPeers.h"
#include "voxels/Volume.h"

namespace {

using engine::Vector3;
using meleetest::TestMover;

class ProjectileManagerTest : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/TestArrow");
  }
  ArrowProjectile* Nocked(Character* owner) {
    ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
    // The qualified call runs the base class's StartFlying instead of ArrowProjectile's own. It
    // records the owner and the start frame -1, so it has to come before SetInactive, which ends
    // the flight again.
    arrow->Projectile::StartFlying({0, 0, 0}, {0, 0, 1}, false, owner, -1, 0.0f);
    arrow->SetInactive();  // held on the bow: owned, not flying, start frame -1
    return arrow;
  }
  // The frame is the arrow's start frame, by which the owner lookup tells a later shot from an
  // earlier one.
  ArrowProjectile* Flying(Character* owner, int frame, const Vector3& at = {0, 100, 0}) {
    ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
    arrow->StartFlying(at, {0, 0, 1}, false, owner, false, frame, 0.0f);
    return arrow;
  }

  ProjectileManager* projectiles = nullptr;
};

TEST_F(ProjectileManagerTest, TheServerCountsArrowIdsAndClientsLeaveThemUnassigned) {
  EXPECT_EQ(projectiles->CreateInactiveArrow(false)->GetProjectileID(), -1) << "no session: not the server";
  onlinetest::LoopbackPeers peers{27331};
  ASSERT_TRUE(peers.Start(true));
  {
    engine::net::NetSession::Scope scope(peers.server);
    // Counting starts at 0 even though an arrow was made before the session existed: that one
    // stayed at -1 and used up no number. Normal and fire arrows share the counter, so the fire
    // arrow gets 1.
    EXPECT_EQ(projectiles->CreateInactiveArrow(false)->GetProjectileID(), 0);
    EXPECT_EQ(projectiles->CreateInactiveArrow(true)->GetProjectileID(), 1);
  }
  {
    engine::net::NetSession::Scope scope(peers.client);
    EXPECT_EQ(projectiles->CreateInactiveArrow(false)->GetProjectileID(), -1);
    EXPECT_ANY_THROW(FireArrowEvent::Create(engine::net::GlobalTargets::AllClients))
        << "a client cannot raise the server's arrow events";
  }
  peers.Stop();
}

TEST_F(ProjectileManagerTest, TheClosestArrowIsAFlyingOne) {
  Nocked(nullptr);  // at the origin, but held
  // The held arrow is at distance 0 and this one at 1, both closer than the flying ones at 10 and
  // 30. A lookup that ignored their state would return one of these two.
  ArrowProjectile* pooled = Flying(nullptr, 0, {0, 0, 1});
  pooled->DestroyProjectile();
  // The farther arrow is created first, so taking the first flying arrow found would give the
  // wrong answer.
  ArrowProjectile* far = Flying(nullptr, Projectile::GetCurrentFrame(), {0, 0, 30});
  ArrowProjectile* near = Flying(nullptr, Projectile::GetCurrentFrame(), {0, 0, 10});
  EXPECT_EQ(projectiles->GetClosestArrow({0, 0, 0}), near);
  near->DestroyProjectile();
  EXPECT_EQ(projectiles->GetClosestArrow({0, 0, 0}), far);
}

TEST_F(ProjectileManagerTest, TheArchersUnassignedArrowIsTheOneFiredLast) {
  TestMover* archer = MakeRobot("Archer");
  TestMover* other = MakeRobot("Other");
  // Both orders of creation are tried, so the answer cannot come from the arrows' order in the
  // pool.
  for (const bool firedFirst : {true, false}) {
    // Without this the first round's arrow, also fired by the archer at frame 7, would compete
    // with the second round's.
    projectiles->ArrowPool.DestroyAllObjects();
    ArrowProjectile* fired = nullptr;
    ArrowProjectile* nocked = nullptr;
    if (firedFirst) {
      fired = Flying(archer, 7);
      nocked = Nocked(archer);
    } else {
      nocked = Nocked(archer);
      fired = Flying(archer, 7);
    }
    ASSERT_NE(fired, nocked);
    // Two decoys started later than frame 7: this one at 9 is ruled out by its id, the next at 12
    // by its owner. The nocked arrow's frame of -1 loses to 7, which leaves the fired arrow.
    Flying(archer, 9)->SetProjectileID(4);  // already has an id
    Flying(other, 12);
    EXPECT_EQ(projectiles->GetLocalArrowWithUnassignedIDWithOwner(archer), fired) << firedFirst;
  }
  EXPECT_EQ(projectiles->GetLocalArrowWithUnassignedIDWithOwner(MakeRobot("Nobody")), nullptr);
}

TEST_F(ProjectileManagerTest, ArrowIdsAreLookedUpAsFloats) {
  ArrowProjectile* arrow = Flying(nullptr, 0);
  arrow->SetProjectileID(16777217);  // 2^24 + 1: the float of the fire event cannot tell it from 2^24
  // The stored id has to be converted to float for the comparison: 16777217 rounds to 16777216.0f
  // and matches. Comparing as integers would miss the arrow.
  EXPECT_EQ(projectiles->GetArrowByID(16777216.0f), arrow);
  arrow->SetProjectileID(3);
  EXPECT_EQ(projectiles->GetArrowByID(3.0f), arrow);
  arrow->DestroyProjectile();
  EXPECT_EQ(projectiles->GetArrowByID(3.0f), nullptr) << "pooled arrows are not found";
}

TEST_F(ProjectileManagerTest, ShotSpeedsAreReadFromTheTemplatesAndCachedOncePositive) {
  projectiles->AntiMissileProjectilePool.Template = ProjectileTemplates::Bullet("Projectiles/Bullet/AntiMissileTest");
  projectiles->AntiMissileProjectilePool.Template.mutableValues().Set("VelocityMagnitude", 40.0);
  EXPECT_EQ(projectiles->GetAntiMissileprojectileVelocity(), 40.0f);
  projectiles->AntiMissileProjectilePool.Template.mutableValues().Set("VelocityMagnitude", 55.0);
  EXPECT_EQ(projectiles->GetAntiMissileprojectileVelocity(), 40.0f) << "read once";
  projectiles->BattlecruiserGatlingGunProjectilePool.Template =
      ProjectileTemplates::Bullet("Projectiles/Bullet/GatlingTest");
  // A speed that is not positive is returned as read but does not count as cached. That is why -2
  // gives way to 70 here, while the 40 above hid the change to 55.
  projectiles->BattlecruiserGatlingGunProjectilePool.Template.mutableValues().Set("VelocityMagnitude", -2.0);
  EXPECT_EQ(projectiles->GetBattleCrusierGatlingProjectileVelocity(), -2.0f);
  projectiles->BattlecruiserGatlingGunProjectilePool.Template.mutableValues().Set("VelocityMagnitude", 70.0);
  EXPECT_EQ(projectiles->GetBattleCrusierGatlingProjectileVelocity(), 70.0f) << "a negative speed is read again";
}

TEST_F(ProjectileManagerTest, ClientsReplayTheServersArrowsAndDropBrokenOnes) {
  onlinetest::LoopbackPeers peers{27341};
  ASSERT_TRUE(peers.Start(true));
  int dropped = 0;
  // Each matching entry adds one to the count. The hook holds a reference to this local variable,
  // so it has to be removed before the test returns.
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) {
    dropped += entry.message.find("FireArrowEvent for arrow") != std::string::npos;
  });
  // The lambda returns nothing because ASSERT_NE leaves by a plain return. A failure there ends
  // this call, not the whole test.
  const auto send = [&](float id, const Vector3& position, int frame) {
    engine::net::NetSession::Scope scope(peers.server);
    FireArrowEvent* e = FireArrowEvent::Create(engine::net::GlobalTargets::AllClients);
    ASSERT_NE(e, nullptr);
    e->SetArrowID(id);
    e->SetStartPosition(position);
    e->SetStartFlyDirection({0, 0, 1});
    e->SetStartServerFrame(frame);
    e->SetStartRotationZ(0.0f);
    e->engine::net::NetEvent::Send();
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One event has a position that is not a number, the next a negative start frame. Either fault
  // alone must get the event logged and dropped, without an arrow being taken from the pool.
  send(5.0f, {nan, 0, 0}, 10);
  send(6.0f, {0, 0, 0}, -3);
  peers.Settle();
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(projectiles->ArrowPool.GetNumActiveObjects(), 0);
  // An archer that is not aiming (here: unknown) still shows the flying arrow.
  send(7.0f, {0, 40, 0}, 10);
  peers.Settle();
  ASSERT_EQ(projectiles->ArrowPool.GetNumActiveObjects(), 1);
  ArrowProjectile* shown = projectiles->GetClosestArrow({0, 40, 0});
  ASSERT_NE(shown, nullptr);
  // The replayed arrow keeps the server's start frame instead of starting at the client's current
  // one, which matters because the distance flown is worked out from that frame.
  EXPECT_EQ(shown->GetStartServerFrame(), 10);
  // The id is set by hand so that the destroy event below, which names arrow 7, has a match.
  shown->SetProjectileID(7);
  {
    engine::net::NetSession::Scope scope(peers.server);
    DestroyArrowEvent* e = DestroyArrowEvent::Create(engine::net::GlobalTargets::AllClients);
    ASSERT_NE(e, nullptr);
    e->SetArrowID(7);
    e->SetCollisionPosition({0, 40, 0});
    e->engine::net::NetEvent::Send();
  }
  peers.Settle();
  EXPECT_EQ(projectiles->ArrowPool.GetNumActiveObjects(), 0);
  engine::Debug::RemoveLogHook(hook);
  peers.Stop();
}

TEST_F(ProjectileManagerTest, AnArrowStoppedByArmourOnTheServerTellsTheClients) {
  onlinetest::LoopbackPeers peers{27351};
  ASSERT_TRUE(peers.Start(true));
  struct Listener : engine::net::NetworkCallbacks, IDestroyArrowEventListener {
    int received = 0;
    // Starts at a number that is neither the unassigned -1 nor a counted id, so an event that
    // never arrived cannot look like a match.
    int arrowID = -100;
    void OnEvent(DestroyArrowEvent& e) override {
      ++received;
      arrowID = e.ArrowID();
    }
  } listener;
  peers.client.AddGlobalListener(listener);
  int id = -1;
  {
    engine::net::NetSession::Scope scope(peers.server);
    ArrowProjectile* arrow = Flying(nullptr, 0);
    // Read before the collision, since the arrow goes back to the pool there and its id need not
    // outlast that.
    id = arrow->GetProjectileID();
    arrow->OnArrowCollidedWithArmor();
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
  }
  EXPECT_TRUE(peers.Pump([&] { return listener.received == 1; }));
  EXPECT_EQ(listener.arrowID, id);
  // The listener is a local object, so the session must let go of it before the test ends.
  peers.client.RemoveGlobalListener(listener);
  peers.Stop();
}

}  // namespace

namespace {

TEST_F(ProjectileManagerTest, TheGamesPoolsBuildTheirShots) {
  // Instance() has to return the manager made from the template, so the fixture's own is removed
  // first. The projectiles pointer must not be used after this.
  engine::Destroy(projectiles->gameObject());
  step();
  engine::Instantiate(ProjectileManager::MakeTemplate());
  ProjectileManager* shipped = ProjectileManager::Instance();
  ASSERT_NE(shipped, nullptr);
  EXPECT_FLOAT_EQ(shipped->GetArrowVelocity(), 40.0f);
  ArrowProjectile* arrow = shipped->CreateInactiveArrow(true);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(arrow->BladeCutArea.get(), nullptr);
  EXPECT_TRUE(arrow->FlamingVisuals->activeSelf());
  EXPECT_NE(arrow->FlamingVisuals->GetComponentInChildren<Cubrix::Volume>(), nullptr) << "the fire arrow model";
  // The braced list is evaluated in full before the loop body runs, so the six shots are in flight
  // together. It also shows that these creators accept a null owner or target.
  for (BulletProjectile* bullet : {shipped->CreateFlameBreathProjectile({0, 0, 0}, {0, 0, 1}, nullptr),
                                   shipped->CreateRepairFlameProjectile({0, 0, 0}, {0, 0, 1}),
                                   shipped->CreateMortarShrapnel({0, 0, 0}, {0, 0, 1}, nullptr),
                                   shipped->CreateSpidertronBullet({0, 0, 0}, {0, 0, 1}, nullptr, nullptr),
                                   shipped->CreateBattleCruiserGatlingGunProjectile({0, 0, 0}, {0, 0, 1}, nullptr),
                                   shipped->CreateAntiMissileProjectile({0, 0, 0}, {0, 0, 1}, nullptr, nullptr)}) {
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->IsFlying());
  }
  EXPECT_GT(shipped->GetBattleCrusierGatlingProjectileVelocity(), 0.0f);
  shipped->CreateArrowGroundImpactVFX({0, 0, 0}, {0, 0, 1}, true);
  EXPECT_EQ(shipped->FireArrowGroundImpactVFXPool.GetNumActiveObjects(), 1);
  // One second has to cover the effect's particle duration; a longer effect would still be active
  // at the next check.
  stepSeconds(1.0);
  EXPECT_EQ(shipped->FireArrowGroundImpactVFXPool.GetNumActiveObjects(), 0) << "back after its particles' duration";
}

}  // namespace
