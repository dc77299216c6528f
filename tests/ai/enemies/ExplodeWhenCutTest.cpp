// Weak points: the first hit explodes the part once; a set of parts kills its
// robot only when the last one goes; hidden parts burn at their joints; parts
// to detach burn loose only when allowed; the blast radius after the kill.
#include "ai/enemies/ExplodeWhenCut.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/Volume.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Each test gets a robot with a solid 3 x 3 x 3 body and an attacker that stands apart from it.
// Crystals and other parts are then hung on the robot and set off through their events.
class ExplodeWhenCutTest : public bodypartstest::BodyPartFixture {
 protected:
  // Tests with a table of cases call this again for each case. The pointers then refer to a new
  // robot, body and attacker, so a robot killed in one case does not affect the next.
  void SetUp() override {
    robot = GameObject::Create("Walker")->AddComponent<Character>();
    body = PartUnder(robot->transform(), 3, 3, 3, {0, 0, 0});
    attacker = GameObject::Create("Player")->AddComponent<Character>();
    // Takes chance out of the start of the spread, so the fire checks give the same result on each
    // run.
    fire.StartSpreadProbability = 1.0f;
  }
  MechBodyPart* PartUnder(engine::Transform* parent, int xs, int ys, int zs, const Vector3& at) {
    GameObject* object = GameObject::Create("Part", parent);
    object->transform()->SetLocalPosition(at);
    auto* volume = object->AddComponent<Cubrix::Volume>();
    volume->XSize = xs;
    volume->YSize = ys;
    volume->ZSize = zs;
    volume->VoxelSize = 1.0f;
    volume->Material = std::make_shared<engine::Material>();
    volume->AddFrame(0);
    volume->SetFrame(0);
    volume->CreateChunks();
    // The voxels can be filled only once the frame has been added and selected.
    for (auto& v : volume->GetCurrentFrame().Voxels) v = bodypartstest::Solid();
    // The object is inactive while the part is added, so PartType is already set when activation
    // follows.
    object->SetActive(false);
    auto* part = object->AddComponent<MechBodyPart>();
    part->PartType = MechBodyPartType::PowerCrystal;
    object->SetActive(true);
    return part;
  }
  // A crystal on the body, joined at the body's voxel `joint`.
  ExplodeWhenCut* Crystal(const Vector3& at, int joint = 0) {
    // The part is joined before ExplodeWhenCut is added, so the crystal finds its joint in place.
    // Crystals on one body use different joint voxels; the 3 x 3 x 3 body has indices 0 to 26.
    MechBodyPart* part = PartUnder(robot->transform(), 1, 1, 1, at);
    bodypartstest::JoinParts(body, part, joint);
    return part->gameObject()->AddComponent<ExplodeWhenCut>();
  }
  static MechBodyPart* PartOf(ExplodeWhenCut* crystal) { return crystal->gameObject()->GetComponent<MechBodyPart>(); }
  void Hit(ExplodeWhenCut* crystal, int attackID = 7) {
    // Sends the damage event directly and cuts no voxels itself, so whatever happens afterwards
    // comes from the crystal's reaction.
    PartOf(crystal)->dispatchBodyPartDamaged(attackID, Vector3::forward(), attacker, DamageSourceType::Sword);
  }

  Character* robot = nullptr;
  Character* attacker = nullptr;
  MechBodyPart* body = nullptr;
  FireSpreadDefinition fire;
};

TEST_F(ExplodeWhenCutTest, TheFirstHitKillsTheRobotOnceAndLaterTriggersDoNothing) {
  ExplodeWhenCut* crystal = Crystal({0, 3, 0});
  // The crystal needs a frame to start and listen to its part before the first hit arrives.
  step();
  Hit(crystal, 42);
  EXPECT_TRUE(crystal->HasExploded());
  EXPECT_FALSE(robot->IsAlive());
  EXPECT_EQ(robot->GetKiller(), attacker);
  EXPECT_EQ(robot->GetKilledByDamageSourceType(), DamageSourceType::Sword);

  // A second hit and a disconnect after it: nothing more (the events are off).
  Hit(crystal, 43);
  PartOf(crystal)->DispatchDisconnectedEvent();
  EXPECT_EQ(robot->GetKiller(), attacker);
}

TEST_F(ExplodeWhenCutTest, FallingOffOrTheRobotsDeathSetsThePartOff) {
  ExplodeWhenCut* cutOff = Crystal({0, 3, 0});
  ExplodeWhenCut* onDeath = Crystal({1, 3, 0}, 1);
  // This crystal would also go off with the robot if it listened for the death. Naming its owner
  // beforehand is the only difference from the one above.
  ExplodeWhenCut* namedOwner = Crystal({2, 3, 0}, 2);
  namedOwner->OwnerCharacter = robot;  // set on the template: no death listener
  // Needing the second crystal as well keeps the robot alive when the first falls off, so the
  // robot's death can be tried as a separate trigger below.
  cutOff->OthersRequiredToKill = {onDeath};
  step();

  PartOf(cutOff)->DispatchDisconnectedEvent();
  EXPECT_TRUE(cutOff->HasExploded());
  EXPECT_TRUE(robot->IsAlive()) << "the other crystal of its set still stands";

  robot->Kill(attacker, DamageSourceType::Sword, 1);
  EXPECT_TRUE(onDeath->HasExploded());
  EXPECT_FALSE(namedOwner->HasExploded());
}

TEST_F(ExplodeWhenCutTest, ThreeCrystalsOfASetKillOnlyOnTheThird) {
  ExplodeWhenCut* a = Crystal({0, 3, 0}, 0);
  ExplodeWhenCut* b = Crystal({1, 3, 0}, 1);
  ExplodeWhenCut* c = Crystal({2, 3, 0}, 2);
  // Each crystal lists the other two, so whichever is hit last finds its whole set gone. Here b
  // goes first, then a, and c makes the kill.
  a->OthersRequiredToKill = {b, c};
  b->OthersRequiredToKill = {a, c};
  c->OthersRequiredToKill = {a, b};
  step();
  Hit(b);
  EXPECT_TRUE(robot->IsAlive());
  Hit(a);
  EXPECT_TRUE(robot->IsAlive());
  Hit(c);
  EXPECT_FALSE(robot->IsAlive());
}

TEST_F(ExplodeWhenCutTest, HiddenPartsGoDarkAndBurnAtTheirJoints) {
  ExplodeWhenCut* crystal = Crystal({0, 3, 0});
  MechBodyPart* cover = PartUnder(robot->transform(), 1, 1, 1, {0, 4, 0});
  bodypartstest::JoinParts(body, cover, 4);
  MechBodyPart* coverTip = PartUnder(robot->transform(), 1, 1, 1, {0, 5, 0});
  bodypartstest::JoinParts(cover, coverTip, 0);
  MechBodyPart* cutCover = PartUnder(robot->transform(), 1, 1, 1, {1, 4, 0});
  // This cover hangs on a part of its own and not on the body, so fire from its joint could not be
  // mistaken for the fire at the first cover's joint.
  bodypartstest::JoinParts(PartUnder(robot->transform(), 1, 1, 1, {5, 5, 5}), cutCover, 0);
  MechBodyPart* cutCoverParent = cutCover->ParentConnection->ParentBodyPart;
  // The joint is cut before the explosion, which must then hide the part without lighting the
  // other side.
  cutCover->ParentConnection->MarkSevered();
  crystal->BodyPartsToHide = {cover, cutCover};
  crystal->SetFireToHiddenConnectionPoints = true;
  crystal->HiddenFireDefinition = fire;
  step();
  Hit(crystal);

  EXPECT_FALSE(cover->gameObject()->activeSelf());
  EXPECT_TRUE(cover->ParentConnection->HasBeenSevered());
  EXPECT_TRUE(body->HasVoxelsToSetOnFire()) << "the body burns where the cover was joined";
  EXPECT_TRUE(coverTip->HasVoxelsToSetOnFire()) << "the cover's child burns at its joint";
  // Hiding the cover severs the cover's own joint but not the one to its child, which only burns
  // there.
  EXPECT_FALSE(coverTip->ParentConnection->HasBeenSevered());
  EXPECT_FALSE(cutCover->gameObject()->activeSelf());
  EXPECT_FALSE(cutCoverParent->HasVoxelsToSetOnFire()) << "an already severed joint only hides the part";
}

TEST_F(ExplodeWhenCutTest, PartsToDetachBurnLooseOnlyWhenAllowed) {
  struct Case {
    const char* name;
    bool detachOnlyWhenKilled;
    bool kills;
    bool burns;
  };
  const Case cases[] = {
      {"always", false, false, true},
      {"only when killed, killing", true, true, true},
      {"only when killed, not killing", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The robot may be dead and its parts burning after the previous case, so each case starts
    // from a new one.
    SetUp();
    ExplodeWhenCut* crystal = Crystal({0, 3, 0});
    MechBodyPart* arm = PartUnder(robot->transform(), 1, 1, 1, {3, 0, 0});
    bodypartstest::JoinParts(body, arm, 2);
    crystal->BodyPartsToDetach = {arm};
    crystal->DetachedFireDefinition = fire;
    crystal->DetachOnlyWhenKilled = c.detachOnlyWhenKilled;
    // The extra crystal is never hit, so the set stays incomplete and the robot lives.
    if (!c.kills) crystal->OthersRequiredToKill = {Crystal({1, 3, 0}, 1)};
    step();
    Hit(crystal);
    EXPECT_EQ(robot->IsAlive(), !c.kills);
    // Fire is expected on both sides of the arm's joint or on neither. Only the last case has
    // none, as it asks for a kill that does not happen.
    EXPECT_EQ(arm->HasVoxelsToSetOnFire(), c.burns);
    EXPECT_EQ(body->HasVoxelsToSetOnFire(), c.burns);
    EXPECT_FALSE(arm->ParentConnection->HasBeenSevered()) << "the fire, not the explosion, cuts it loose";
  }
}

TEST_F(ExplodeWhenCutTest, TheBlastUsesTheKillingRadiusOnlyWhenKillingWithOneAboveZero) {
  struct Case {
    const char* name;
    bool kills;
    float killingRadius;
    bool wide;
  };
  const Case cases[] = {
      {"killing, radius 4.5", true, 4.5f, true},
      {"killing, radius 0", true, 0.0f, false},
      {"killing, radius -1", true, -1.0f, false},
      {"not killing", false, 4.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ExplodeWhenCut* crystal = Crystal({0, 3, 0});
    // A row of twelve voxels of size 1 turns the blast radius into a count: the radius of 1.2 may
    // take one or two, while 4.5 must take at least four.
    MechBodyPart* hull = PartUnder(robot->transform(), 12, 1, 1, {0, 3, 0});
    crystal->BodyPartsToExplode = {hull};
    crystal->ExplosionRadius = 1.2f;
    crystal->KillingExplosionRadius = c.killingRadius;
    if (!c.kills) crystal->OthersRequiredToKill = {Crystal({1, 3, 0}, 1)};
    step();
    const int before = LiveCount(hull);
    Hit(crystal);
    // The losses are counted a frame after the hit, once the blast has done its work on the
    // voxels.
    step();
    const int blasted = before - LiveCount(hull);
    // A killing radius of 0 or -1 must fall back to the ordinary radius, not to no blast at all.
    EXPECT_GT(blasted, 0);
    if (c.wide)
      EXPECT_GE(blasted, 4);
    else
      EXPECT_LE(blasted, 2);
    step(3);  // the pieces are cut loose a frame later without fault
  }
}

TEST_F(ExplodeWhenCutTest, WithNoRobotTheKillIsSkippedAndTheRestStillRuns) {
  // The parent has no Character, so the crystal finds no owner to kill.
  GameObject* loose = GameObject::Create("Loose");
  MechBodyPart* part = PartUnder(loose->transform(), 1, 1, 1, {0, 0, 0});
  auto* crystal = part->gameObject()->AddComponent<ExplodeWhenCut>();
  MechBodyPart* cover = PartUnder(loose->transform(), 1, 1, 1, {0, 1, 0});
  crystal->BodyPartsToHide = {cover};
  step();
  engine::LogCapture log(true);
  part->dispatchBodyPartDamaged(1, Vector3::forward(), attacker, DamageSourceType::Sword);
  EXPECT_TRUE(crystal->HasExploded());
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("exploded with no robot to kill"));
  // The fixture's robot stands in the same world but is not above this crystal, so it must be left
  // alone.
  EXPECT_TRUE(robot->IsAlive());
}

}  // namespace
