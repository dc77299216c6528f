// Our humanoid robot: the stored body has every part joined to the part it
// hangs from, each copy owns its own joints, the model's references point into
// the copy, its clips' events reach the robot's hooks once, and the robot
// templates carry their designer values.
#include "robots/HumanoidModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "arena/JetpackVFX.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/BladeCutArea.h"
#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "robots/KickTriggerProbe.h"
#include "robots/RobotTemplates.h"
#include "tests/TestPaths.h"
#include "voxels/bodyparts/BodyPartConnection.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;

namespace {

class HumanoidModelTest : public engine::testing::EngineFixture {
 protected:
  // The content path has to be set before the first model or clip is loaded. The animation library
  // is shared by the whole process, so it is emptied here and again in TearDown to keep one test's
  // clips out of the next.
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::AnimationLibrary::Clear();
    animations = GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  }
  // The base class goes first, so that the animated objects are gone before the clips they play
  // are cleared.
  void TearDown() override {
    EngineFixture::TearDown();
    engine::AnimationLibrary::Clear();
    engine::Paths::SetContentPath("");
  }
  // Finds inactive parts too. If a body had two parts of one type, the later one would replace the
  // earlier one in the map.
  static std::map<MechBodyPartType, MechBodyPart*> PartsOf(GameObject* root) {
    std::map<MechBodyPartType, MechBodyPart*> parts;
    for (MechBodyPart* part : root->GetComponentsInChildren<MechBodyPart>(true)) parts[part->PartType] = part;
    return parts;
  }

  CharacterAnimationManager* animations = nullptr;
};

// Compares two copies made from one template, since a joint that still named a part of the
// template or of the other copy would look right in a single copy.
TEST_F(HumanoidModelTest, EveryPartHangsFromItsOwnParentInEachCopy) {
  const engine::Template& body = HumanoidModel::GetTemplate();
  ASSERT_TRUE(body.valid());
  EXPECT_EQ(&HumanoidModel::GetTemplate(), &body) << "assembled once per engine";

  GameObject* first = engine::Instantiate(body);
  GameObject* second = engine::Instantiate(body);
  auto a = PartsOf(first), b = PartsOf(second);
  // Maps each part to the part that carries it. The spine is missing as a child because it is the
  // root, which is checked separately after the loop.
  const std::map<MechBodyPartType, MechBodyPartType> hangsFrom = {
      {MechBodyPartType::Torso, MechBodyPartType::Spine},
      {MechBodyPartType::Head, MechBodyPartType::Torso},
      {MechBodyPartType::RightArm, MechBodyPartType::Torso},
      {MechBodyPartType::LeftArm, MechBodyPartType::Torso},
      {MechBodyPartType::RightLeg, MechBodyPartType::Spine},
      {MechBodyPartType::LeftLeg, MechBodyPartType::Spine},
      {MechBodyPartType::ShoulderPadR, MechBodyPartType::RightArm},
      {MechBodyPartType::ShoulderPadL, MechBodyPartType::LeftArm},
      {MechBodyPartType::Weapon, MechBodyPartType::RightArm}};
  for (const auto& [child, parent] : hangsFrom) {
    // Looking up a missing type with [] inserts a null pointer, so an absent part is reported here
    // instead of being dereferenced below.
    ASSERT_TRUE(a[child] && a[parent] && b[child]) << static_cast<int>(child);
    const BodyPartConnection& joint = *a[child]->ParentConnection;
    // Compares pointers and not just part types: a parent of the right type from another copy
    // would fail.
    EXPECT_EQ(joint.ParentBodyPart, a[parent]) << static_cast<int>(child);
    EXPECT_FALSE(joint.PositionsInChild.empty()) << "voxels touch the parent: " << static_cast<int>(child);
    EXPECT_EQ(b[child]->ParentConnection->ParentBodyPart, b[parent]) << "each copy names its own parts";
  }
  // The root does have a connection object; it is the parent inside it that is null.
  EXPECT_EQ(a[MechBodyPartType::Spine]->ParentConnection->ParentBodyPart, nullptr) << "the spine is the root";
}

TEST_F(HumanoidModelTest, TheModelsReferencesPointIntoItsOwnCopy) {
  GameObject* robotObject = GameObject::Create("Robot");
  auto* robot = robotObject->AddComponent<FirstPersonMover>();
  // The body is placed under the robot, as in the game, while the references are checked against
  // the body's own root.
  GameObject* copy = engine::Instantiate(HumanoidModel::GetTemplate(), robotObject->transform());
  auto* model = copy->GetComponent<CharacterModel>();
  ASSERT_NE(model, nullptr);
  // Walks over the addresses of the references, so that one loop can cover them all. A reference
  // that still pointed into the template would be set, but would fail the IsChildOf check.
  for (const engine::Ref<engine::Transform>* point :
       {&model->HipsTransform, &model->TorsoTransform, &model->SpineTransform, &model->LegsTransform,
        &model->LowerLegRight, &model->LowerLegLeft, &model->MouthSpawnPoint, &model->ChestSpawnPoint,
        &model->BombSpawnPoint, &model->SummonAllySpawnPoint, &model->RiderContainer, &model->HeadTopAttachPoint,
        &model->ShockwaveSpawnPoint, &model->ArrowHolder}) {
    ASSERT_TRUE(*point);
    EXPECT_TRUE((*point)->IsChildOf(copy->transform()));
  }
  // This has to be fatal, because the torso part and the animators are used right after it.
  ASSERT_TRUE(model->UpperAnimator && model->LegsAnimator && model->TorsoBodyPart && model->FloorCollider);
  EXPECT_EQ(model->TorsoBodyPart->PartType, MechBodyPartType::Torso);
  ASSERT_EQ(model->WeaponModels.size(), 5u);
  for (WeaponType type :
       {WeaponType::Sword, WeaponType::Hammer, WeaponType::Spear, WeaponType::Bow, WeaponType::Shield})
    ASSERT_NE(model->GetWeaponModel(type), nullptr) << static_cast<int>(type);
  EXPECT_TRUE(model->GetWeaponModel(WeaponType::Sword)->transform()->IsChildOf(copy->transform()));

  // What the robot does when it builds its model: bind, probes (one on the shield).
  model->SetOwner(robot);
  model->CreateKickProbes(1.0f);
  EXPECT_NE(model->GetRightKickProbe(), nullptr);
  EXPECT_NE(model->GetLeftKickProbe(), nullptr);
  EXPECT_NE(model->GetShieldKickProbe(), nullptr);
  // Binding the model to its owner must reach the weapons too, so that a hit can be traced back to
  // the robot that struck.
  EXPECT_EQ(model->GetWeaponModel(WeaponType::Sword)->GetOwner(), robot);
}

// The jetpack's flames sit on the copy's back, start off, and blow down
// while the jet is on.
TEST_F(HumanoidModelTest, TheJetpacksFlamesBlowDownOnlyWhileTheJetIsOn) {
  GameObject* copy = engine::Instantiate(HumanoidModel::GetTemplate());
  auto* model = copy->GetComponent<CharacterModel>();
  ASSERT_NE(model, nullptr);
  JetpackVFX* jetpack = model->JetpackVFX.get();
  ASSERT_NE(jetpack, nullptr);
  EXPECT_TRUE(jetpack->transform()->IsChildOf(model->TorsoTransform.get()));
  EXPECT_LT(jetpack->transform()->localPosition().z, 0.0f) << "on the robot's back";
  ASSERT_FALSE(jetpack->ParticleSystems.empty());
  // Lets one frame pass first, so that a flame which starts playing by itself would be caught.
  step();
  for (const auto& flame : jetpack->ParticleSystems) {
    ASSERT_TRUE(flame);
    EXPECT_TRUE(flame->transform()->IsChildOf(copy->transform()));
    EXPECT_FALSE(flame->isPlaying()) << "off until the jet starts";
  }
  jetpack->SetVFXActive(true);
  step(10);
  for (const auto& flame : jetpack->ParticleSystems) {
    EXPECT_TRUE(flame->isPlaying());
    // Without particles the loop below would check nothing and pass, so at least one has to exist.
    ASSERT_GT(flame->particleCount(), 0);
    // The downward part must exceed half of the speed, which allows up to 60 degrees away from
    // straight down. A particle moving at 4 units per second needs a y velocity below -2.
    for (const engine::Particle& particle : flame->particles())
      EXPECT_LT(particle.velocity.y, -0.5f * particle.velocity.magnitude()) << "the flame blows down";
  }
  jetpack->SetVFXActive(false);
  // Half a second is enough for the particles already in the air to run out; stopping the emission
  // alone would not bring the count to zero.
  step(30);
  for (const auto& flame : jetpack->ParticleSystems) EXPECT_EQ(flame->particleCount(), 0) << "gone once the jet stops";
}

// Records the animation hooks in the order in which they arrive. The overrides do not call the
// base class, so a strike in these tests is heard but starts no cutting.
class HookedRobot : public FirstPersonMover {
 public:
  std::vector<std::string> heard;
  void OnSwordSwingStarted() override { heard.push_back("swing"); }
  void OnSwordCutFinished() override { heard.push_back("cut"); }
};

TEST_F(HumanoidModelTest, IdleAndStrikeClipsPlayOnTheBodyAndTheSwingReachesTheHooksOnce) {
  auto* robot = GameObject::Create("Robot")->AddComponent<HookedRobot>();
  GameObject* copy = engine::Instantiate(HumanoidModel::GetTemplate(), robot->transform());
  auto* model = copy->GetComponent<CharacterModel>();
  model->SetOwner(robot);
  // Durations are looked up per controller and have to be cached before GetAnimationDuration is
  // asked for one further down.
  animations->CacheAnimationDurations(model->UpperAnimator->sharedController());

  // The upper body and the legs are played separately, so each needs its own clip.
  model->PlayUpper("Idle_Sword");
  model->PlayLegs("Idle");
  stepSeconds(0.5);
  EXPECT_TRUE(model->UpperAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle_Sword"));
  // The idle breathes (its phase is random per robot): over one cycle the
  // torso turns away from where it started.
  const engine::Quaternion start = model->TorsoTransform->localRotation();
  // Keeps the largest turn seen in eight samples over two seconds. Because the phase is random, a
  // single sample could fall close to the starting pose and fail by chance.
  float widest = 0.0f;
  for (int i = 0; i < 8; ++i) {
    stepSeconds(0.25);
    widest = std::max(widest, engine::Quaternion::Angle(start, model->TorsoTransform->localRotation()));
  }
  EXPECT_GT(widest, 0.5f) << "the idle moves the torso";

  model->PlayUpper("StrikeRight");
  const float length = animations->GetAnimationDuration(model->GetUpperAnimationController(), "StrikeRight");
  // With a length of zero no time would pass below, and the missing hooks would point to the wrong
  // cause.
  ASSERT_GT(length, 0.0f);
  // Stops at 95% of the clip, after both events but still within one play. For a clip of one
  // second that is 0.95 s.
  stepSeconds(static_cast<double>(length) * 0.95);
  // Comparing the whole list checks the order and also that neither event arrives twice.
  EXPECT_EQ(robot->heard, (std::vector<std::string>{"swing", "cut"}));
}

// The sword sits in the hand with its blade pointing away from the arm: a
// strike sweeps the space in front of the robot, where an opponent stands,
// not the robot's own body behind the hand.
TEST_F(HumanoidModelTest, AStrikeSweepsTheSwordsTipThroughTheSpaceInFrontOfTheRobot) {
  auto* robot = GameObject::Create("Robot")->AddComponent<HookedRobot>();
  GameObject* copy = engine::Instantiate(HumanoidModel::GetTemplate(), robot->transform());
  auto* model = copy->GetComponent<CharacterModel>();
  model->SetOwner(robot);
  animations->CacheAnimationDurations(model->UpperAnimator->sharedController());
  WeaponModel* sword = model->GetWeaponModel(WeaponType::Sword);
  ASSERT_NE(sword, nullptr);
  // The edge points exist just on a blade, so another kind of impact area gives null here and
  // fails the next assertion.
  auto* blade = dynamic_cast<BladeCutArea*>(sword->MeleeImpactArea.get());
  ASSERT_NE(blade, nullptr);
  model->PlayUpper("StrikeRight");
  const float length = animations->GetAnimationDuration(model->GetUpperAnimationController(), "StrikeRight");
  // Starts far behind the robot, so that the first frame's position replaces it.
  float furthestTip = -100.0f;
  float furthestGrip = -100.0f;
  // Advances the clock by the same 1/60 s that step() runs, so the loop covers the strike once.
  // The robot stands unturned at the origin, which makes world z the distance in front of it.
  for (float t = 0.0f; t < length; t += 1.0f / 60.0f) {
    step();
    // The two maxima are kept apart and may come from different frames; what counts is how far
    // each point gets during the strike.
    furthestTip = std::max(furthestTip, blade->EdgePoint2->position().z);
    furthestGrip = std::max(furthestGrip, blade->EdgePoint1->position().z);
  }
  EXPECT_GT(furthestTip, 3.0f) << "the tip reaches past the robot's reach radius";
  EXPECT_GT(furthestTip, furthestGrip) << "the tip leads the grip";
}

TEST_F(HumanoidModelTest, RobotTemplatesCarryTheirDesignerValues) {
  GameObject* player = engine::Instantiate(RobotTemplates::Mech_Player);
  GameObject* swordsman = engine::Instantiate(RobotTemplates::Mech_Swordsman1);
  const auto* p = player->GetComponent<FirstPersonMover>();
  const auto* s = swordsman->GetComponent<FirstPersonMover>();
  ASSERT_TRUE(p && s);
  EXPECT_TRUE(p->IsPlayerTeam);
  EXPECT_FALSE(s->IsPlayerTeam);
  EXPECT_EQ(s->CharacterType, EnemyType::Swordsman1);
  // Checks just that a value was set, not which one, so the designers' numbers can change without
  // breaking this test.
  EXPECT_GT(p->MaxSpeed, 0.0f);
  EXPECT_GT(s->KickedVelocityMagnitude, 0.0f);
  // The lookup must give the same template object and not an equal copy, hence the comparison of
  // addresses.
  EXPECT_EQ(RobotTemplates::FindModelTemplate(RobotTemplates::Mech_Swordsman1), &HumanoidModel::GetTemplate());

  // After registration a template can be found by its path name, which the next line relies on.
  RobotTemplates::Register();
  EXPECT_NE(engine::Template::Find("Robots/Mech_Swordsman1"), nullptr);
}

// A robot built from its template alone can walk and fight: its capsule, its
// energy, its upgrades (the player's table for the player, the template's list
// for an enemy, an unknown name left out with a warning) and its body, which
// its own capsule walks through.
TEST_F(HumanoidModelTest, ARobotFromItsTemplateCarriesWhatItNeedsToWalkAndFight) {
  GameObject* player = engine::Instantiate(RobotTemplates::Mech_Player);
  GameObject* swordsman = engine::Instantiate(RobotTemplates::Mech_Swordsman1);
  auto* robot = swordsman->GetComponent<FirstPersonMover>();
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->CharacterModelTemplate, &HumanoidModel::GetTemplate());
  for (GameObject* object : {player, swordsman}) {
    EXPECT_NE(object->GetComponent<engine::CharacterController>(), nullptr) << object->name();
    EXPECT_NE(object->GetComponent<EnergySource>(), nullptr) << object->name();
  }
  for (GameObject* object : {player, swordsman}) {
    const auto* body = object->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "kicks and blasts find a robot through the body of its parts";
    EXPECT_TRUE(body->isKinematic()) << "the capsule moves the robot, not the physics";
  }
  EXPECT_NE(player->GetComponent<PlayerUpgradeCollection>(), nullptr);
  const auto* input = player->GetComponent<PlayerInputController>();
  ASSERT_NE(input, nullptr) << "the player's robot takes a human's input";
  EXPECT_FALSE(input->enabled()) << "only once it gains control";
  EXPECT_EQ(swordsman->GetComponent<PlayerInputController>(), nullptr);
  const auto* upgrades = swordsman->GetComponent<PreconfiguredUpgradeCollection>();
  ASSERT_NE(upgrades, nullptr);
  // No frame has run yet, so the collection is not initialised, and the query made for that stage
  // has to be used.
  EXPECT_TRUE(upgrades->CheckHasUpgradeBeforeInitialized(UpgradeType::SwordUnlock));

  step();  // the swordsman builds its body
  ASSERT_NE(robot->GetCharacterModel(), nullptr);
  auto* capsule = swordsman->GetComponent<engine::CharacterController>();
  // Includes inactive colliders, because one that is switched on later must not block the robot
  // either.
  const auto colliders = robot->GetCharacterModel()->gameObject()->GetComponentsInChildren<engine::Collider>(true);
  ASSERT_FALSE(colliders.empty());
  // If a single collider of the body were not ignored, the capsule would collide with the robot's
  // own parts when it moves.
  for (engine::Collider* collider : colliders)
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, collider)) << collider->gameObject()->name();
  // A blade touches the parts' chunks: each part's chunks carry trigger colliders.
  for (MechBodyPart* part : robot->GetCharacterModel()->gameObject()->GetComponentsInChildren<MechBodyPart>()) {
    const auto meshes = part->gameObject()->GetComponentsInChildren<engine::MeshCollider>(true);
    EXPECT_FALSE(meshes.empty()) << part->gameObject()->name();
    // Summed over all chunks of a part: one chunk may be empty as long as the part as a whole has
    // something for a blade to touch.
    std::size_t vertices = 0;
    for (const engine::MeshCollider* mesh : meshes) {
      EXPECT_TRUE(mesh->isTrigger()) << part->gameObject()->name();
      vertices += mesh->sharedMesh().vertices.size();
    }
    EXPECT_GT(vertices, 0u) << part->gameObject()->name() << " has collider geometry";
  }

  engine::Template odd = RobotTemplates::MakeHumanoid("TestOddUpgrades");
  // The entries cover the forms of the list: a level after a colon, an unknown name, and a name
  // without a level, which counts as level 1. Spaces after a comma are accepted. The result is
  // SwordUnlock at 2 and KickUnlock at 1, in the order written.
  odd.mutableValues().Set("Upgrades", std::string("SwordUnlock:2, NoSuchUpgrade:1,KickUnlock"));
  // Has to exist before the robot is instantiated, because the warning is logged while its
  // upgrades are read.
  engine::LogCapture log;
  GameObject* oddOne = engine::Instantiate(odd);
  const auto* list = oddOne->GetComponent<PreconfiguredUpgradeCollection>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Upgrades,
            (std::vector<UpgradeTypeAndLevel>{{UpgradeType::SwordUnlock, 2}, {UpgradeType::KickUnlock, 1}}));
  EXPECT_TRUE(log.Contains("NoSuchUpgrade"));
}

TEST_F(HumanoidModelTest, AMalformedLayoutIsReportedAndLeavesNothingBehind) {
  // Each game object has one transform, so counting them, inactive ones included, shows whether a
  // failed assembly left objects behind.
  const std::size_t before = engine::FindObjectsOfType<engine::Transform>(true).size();
  EXPECT_THROW(HumanoidModel::Assemble("models/NoSuchLayout"), std::runtime_error);
  EXPECT_THROW(HumanoidModel::Assemble("models/Head"), std::runtime_error) << "a voxel model is no layout";
  // Checked after both failures, so the count covers a layout that cannot be found as well as one
  // that is found but has the wrong content.
  EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), before);
}

}  // namespace
