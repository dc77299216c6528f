// Giving armour to an ally and burning arrows out of the air.
#include <gtest/gtest.h>

#include <map>

#include "ai/controllers/AIController.h"
#include "combat/abilities/GiveArmorAbility.h"
#include "combat/abilities/ShootDownArrowsAbility.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "net/schema/events/DestroyArrowEvent.h"
#include "story/chapters/MoveLocalToZero.h"
#include "tests/combat/abilities/AbilityFixture.h"
#include "tests/online/LoopbackPeers.h"

namespace {

using abilitytest::AbilityMover;
using engine::Vector3;
using meleetest::TestPart;

// The armour manager gets a plate for the left arm as its template, and each ally is made with a
// left arm to wear it, so one plate is enough to make an ally fully armoured. `arms` keeps each
// ally's arm so a test can see which of them got the piece.
class GiveArmorAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    auto* plate = engine::GameObject::Create("Arm_Plate")->AddComponent<ArmorPiece>();
    plate->ShieldingBodyPart = MechBodyPartType::LeftArm;
    armour->ArmorTemplates.emplace_back(plate);
    giver = MakeMover("Giver");
    upgrade = MakeUpgrade<GiveArmorUpgrade>(UpgradeType::GiveArmor);
    upgrade->EnergyCost = 0.25f;
    ability = MakeAbility<GiveArmorAbility>(giver, upgrade);
    ability->ArmorMoveTime = 0.5f;
  }
  AbilityMover* MakeAlly(const char* name, const Vector3& position) {
    AbilityMover* ally = MakeMover(name, position);
    arms[ally] = MakePart(ally, MechBodyPartType::LeftArm, position);
    return ally;
  }

  AbilityMover* giver = nullptr;
  GiveArmorUpgrade* upgrade = nullptr;
  GiveArmorAbility* ability = nullptr;
  std::map<Character*, TestPart*> arms;
};

TEST_F(GiveArmorAbilityTest, WithoutAnAllyToArmourNothingIsPaidOrStarted) {
  step();
  ability->TryActivateAbility(1);
  EXPECT_FALSE(ability->GetIsUsingAbilityFlag()) << "no ally";
  AbilityMover* ally = MakeAlly("Ally", {3, 0, 0});
  Wear(arms[ally], ally);
  step();
  ASSERT_TRUE(ArmorManager::HasFullArmor(ally));
  ability->TryActivateAbility(2);
  EXPECT_FALSE(ability->GetIsUsingAbilityFlag()) << "the ally is fully armoured";
  EXPECT_EQ(EnergyOf(giver), 1.0f);
}

TEST_F(GiveArmorAbilityTest, TheFollowedAllyIsArmouredBeforeACloserOneAndThePieceFliesFromTheMouth) {
  AbilityMover* near = MakeAlly("Near", {2, 0, 0});
  AbilityMover* far = MakeAlly("Far", {20, 0, 0});
  step();
  EXPECT_EQ(ability->GetRecipient(), near) << "no AI: the closest ally";
  // The ally the AI follows wins over distance: `far` is 20 units away, `near` only 2.
  giver->gameObject()->AddComponent<AIController>()->SetTargetAllyCharacter(far);
  ability->TryActivateAbility(1);
  ASSERT_TRUE(ability->GetIsUsingAbilityFlag());
  EXPECT_FLOAT_EQ(EnergyOf(giver), 0.75f);
  EXPECT_FALSE(arms[near]->IsProtectedByArmor());
  ASSERT_TRUE(arms[far]->IsProtectedByArmor());
  ArmorPiece* piece = arms[far]->GetArmor();
  // The piece already belongs to the far ally's arm but is placed at the giver's mouth, and
  // MoveLocalToZero brings its local position to zero, which is its place on the arm.
  EXPECT_EQ(piece->transform()->position(), Vector3(0, 1.5f, 0)) << "starts at the giver's mouth";
  EXPECT_NE(piece->GetComponent<MoveLocalToZero>(), nullptr);
  // 0.45 s and then 0.55 s lie on either side of ArmorMoveTime, 0.5 s.
  stepSeconds(0.45);
  EXPECT_TRUE(ability->GetIsUsingAbilityFlag()) << "in use while the piece flies";
  stepSeconds(0.1);
  EXPECT_FALSE(ability->GetIsUsingAbilityFlag());
  EXPECT_EQ(piece->transform()->localPosition(), Vector3::zero()) << "in its place";
}

// The shooter stands at the origin with its mouth 1.5 up, and the range of 10 counts from the
// mouth. The beam template holds only the beam component, as the tests look at its scale and
// active state and not at its picture.
class ShootDownArrowsAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    shooter = MakeMover("Shooter");
    ability =
        MakeAbility<ShootDownArrowsAbility>(shooter, MakeUpgrade<ShootDownArrowsUpgrade>(UpgradeType::ShootDownArrows));
    ability->Range = 10.0f;
    ability->LaserBeamLifetime = 0.3f;
    ability->ShootDownArrowsLaserBeamTemplate = engine::Template(
        "Beam",
        [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<ShootDownArrowsLaserBeam>(); });
  }
  // Takes an arrow from the manager and launches it along z from `at`. A null archer makes it an
  // arrow of no one.
  ArrowProjectile* Flying(Character* archer, const Vector3& at) {
    ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
    arrow->StartFlying(at, {0, 0, 1}, false, archer, false, Projectile::GetCurrentFrame(), 0.0f);
    return arrow;
  }

  AbilityMover* shooter = nullptr;
  ShootDownArrowsAbility* ability = nullptr;
};

TEST_F(ShootDownArrowsAbilityTest, OnlyArrowsOfAnotherTeamOrOfNoOneWithinRangeAreTargets) {
  AbilityMover* teammate = MakeMover("Teammate", {5, 0, 0});
  AbilityMover* enemy = MakeMover("Enemy", {5, 0, 0});
  enemy->IsPlayerTeam = !shooter->IsPlayerTeam;
  step();
  const Vector3 mouth(0, 1.5f, 0);
  // The range includes its edge: 10.0 is still a target and 10.1 is not, while a teammate's arrow
  // is spared even at 3.
  struct Case {
    Character* archer;
    float distanceFromMouth;
    bool target;
  } cases[] = {
      {teammate, 3.0f, false}, {nullptr, 3.0f, true}, {enemy, 3.0f, true}, {enemy, 10.0f, true}, {enemy, 10.1f, false}};
  for (const Case& c : cases) {
    // Clears the arrow of the case before, which could otherwise be found in place of this one.
    projectiles->ArrowPool.DestroyAllObjects();
    ArrowProjectile* arrow = Flying(c.archer, mouth + Vector3(0, 0, c.distanceFromMouth));
    EXPECT_EQ(ability->FindTarget() == arrow, c.target)
        << (c.archer ? c.archer->gameObject()->name() : "no archer") << " at " << c.distanceFromMouth;
  }
}

TEST_F(ShootDownArrowsAbilityTest, TheBeamBurnsTheArrowAndShowsForItsLifetime) {
  // The beam hangs below the mouth and inherits the robot's scale, so it has to be shrunk by 1 / 2
  // to come out at its normal width.
  shooter->transform()->SetLocalScale({2, 2, 2});
  ArrowProjectile* arrow = Flying(nullptr, {0, 1.5f, 6});
  ability->TryActivateAbility(1);
  ASSERT_TRUE(ability->GetIsUsingAbilityFlag());
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "back in its pool";
  EXPECT_FLOAT_EQ(EnergyOf(shooter), 1.0f) << "free";
  ShootDownArrowsLaserBeam* beam = ability->GetLaserBeam();
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->transform()->parent(), shooter->GetCharacterModel()->MouthSpawnPoint.get());
  EXPECT_FLOAT_EQ(beam->ScaleMultiplier, 0.5f);
  // The arrow is back in its pool by now, yet the beam is still stretched to where it was hit: the
  // distance is about 6.18, and half of it, 3.09, is the local length.
  step();
  // The mouth is 3 m up on the doubled robot; the beam reaches the arrow.
  EXPECT_NEAR(beam->transform()->localScale().z, Vector3::Distance(Vector3(0, 3, 0), Vector3(0, 1.5f, 6)) * 0.5f,
              1e-4f);
  EXPECT_NEAR(beam->transform()->localScale().x, 0.5f, 1e-6f) << "a resized robot keeps the beam's width";
  stepSeconds(0.35);
  EXPECT_FALSE(ability->GetIsUsingAbilityFlag());
  EXPECT_FALSE(beam->gameObject()->activeSelf());
  // Switched on again by hand so that the animation's end is tested apart from the lifetime.
  beam->gameObject()->SetActive(true);
  beam->OnAnimationFinished();
  EXPECT_FALSE(beam->gameObject()->activeSelf()) << "the end of its animation switches it off";
  ability->TryActivateAbility(50);
  EXPECT_FALSE(ability->GetIsUsingAbilityFlag()) << "no arrow left";
}

TEST_F(ShootDownArrowsAbilityTest, OnTheServerOfANetworkedGameEveryPeerLosesTheArrow) {
  onlinetest::LoopbackPeers peers{27361};
  ASSERT_TRUE(peers.Start(true));
  // Counts the events that reach the client. The id starts at -100 and the test's own at -1, so
  // two values never filled in can't pass as equal.
  struct Listener : engine::net::NetworkCallbacks, IDestroyArrowEventListener {
    int received = 0;
    int arrowID = -100;
    void OnEvent(DestroyArrowEvent& e) override {
      ++received;
      arrowID = e.ArrowID();
    }
  } listener;
  peers.client.AddGlobalListener(listener);
  int id = -1;
  {
    // The server's session is the current one only inside this block, so the arrow is shot down on
    // the server and the client learns of it through the event.
    engine::net::NetSession::Scope scope(peers.server);
    ArrowProjectile* arrow = Flying(nullptr, {0, 1.5f, 4});
    id = arrow->GetProjectileID();
    ability->TryActivateAbility(1);
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "the server's copy goes at once";
  }
  EXPECT_TRUE(peers.Pump([&] { return listener.received == 1; }));
  EXPECT_EQ(listener.arrowID, id);
  // The listener is a local object and must be off the list before it goes out of scope.
  peers.client.RemoveGlobalListener(listener);
  peers.Stop();
}

}  // namespace
