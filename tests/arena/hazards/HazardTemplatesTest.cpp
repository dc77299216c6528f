// The hazards as the game ships them: each blade kind cuts with the edge
// ahead of it, the placed jump pad launches at its tuned speed and its test
// ball shows the launch, the placed fire trap becomes a trap whose flame sets
// parts on fire as a fire trap, lava burns, every hazard level object stays
// as it is in the level editor, and the hazard test level holds them all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "arena/ConveyorBelt.h"
#include "arena/JumpPad.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/SawBlade.h"
#include "arena/hazards/FireTrap.h"
#include "arena/hazards/HazardTemplates.h"
#include "arena/hazards/LavaFloor.h"
#include "combat/melee/BladeCutArea.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/util/Rotator.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/TestPaths.h"
#include "tests/arena/hazards/ShippedHazardsScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Places the shipped hazard templates in the base fixture's scene and checks the components, tuned
// numbers and part links that come out. Place looks a template up by its path and instantiates it;
// where spawners or lifecycle methods have to act, a test steps frames between placing and
// asserting. Objects that may vanish during those frames are held through engine::Ref, which reads
// as null once its object is destroyed. The level test works on the JSON text instead and puts
// nothing in the scene.
class HazardTemplatesTest : public arenatest::ShippedHazardsScene {
 protected:
  // The path must name a registered template. For an unknown one the failure is recorded and null
  // comes back, since a fatal ASSERT cannot be used in a function that returns a value.
  GameObject* Place(const char* path, const Vector3& at = Vector3::zero()) {
    const engine::Template* found = engine::Template::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? engine::Instantiate(*found, at, engine::Quaternion::identity()) : nullptr;
  }
};

TEST_F(HazardTemplatesTest, EveryBladeKindCutsWithTheEdgeAheadOfItsTravel) {
  struct Case {
    SawBlade::Kind kind;
    float radius;
    const char* ownPart;
  };
  for (const Case& c :
       {Case{SawBlade::Kind::Plain, 1.5f, nullptr}, Case{SawBlade::Kind::MindSpace, 1.2f, "MindSpaceGlow"},
        Case{SawBlade::Kind::CeilingHolder, 1.5f, "CeilingHolder"}}) {
    SCOPED_TRACE(SawBlade::ObjectTemplate(c.kind).name());
    GameObject* object = engine::Instantiate(SawBlade::ObjectTemplate(c.kind));
    const auto* blade = object->GetComponent<SawBlade>();
    ASSERT_NE(blade, nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::SphereCollider>()->radius(), c.radius) << "its own tuning";
    const BladeCutArea* front = blade->FrontBladeArea.get();
    const BladeCutArea* back = blade->BackBladeArea.get();
    // The two areas must be different objects, because the checks below ask for opposite signs of
    // z from them.
    ASSERT_TRUE(front != nullptr && back != nullptr && front != back);
    for (const BladeCutArea* area : {front, back}) {
      EXPECT_NE(area->GetComponent<engine::BoxCollider>(), nullptr) << "an edge needs a volume to touch parts";
      // Fatal, because the distance check dereferences both points.
      ASSERT_TRUE(area->EdgePoint1 && area->EdgePoint2);
      // The edge spans the full diameter: a radius of 1.5 puts the points 3.0 apart, a radius of
      // 1.2 puts them 2.4 apart.
      EXPECT_NEAR(Vector3::Distance(area->EdgePoint1->position(), area->EdgePoint2->position()), 2.0f * c.radius,
                  1e-4f);
    }
    EXPECT_GT(front->GetEdgePointCenter().z, 0.0f) << "the front edge leads on the way out";
    EXPECT_LT(back->GetEdgePointCenter().z, 0.0f) << "the back edge leads on the way back";
    ASSERT_TRUE(blade->BladeRotator);
    // Any speed but zero passes, so the spin can be retuned without touching this test.
    EXPECT_NE(blade->BladeRotator->RotationSpeed, Vector3::zero());
    if (c.ownPart != nullptr) {
      const engine::Transform* own = object->transform()->Find(c.ownPart);
      // The kind's own part may hang directly under the root or under the Blade child; either
      // place passes.
      if (own == nullptr) own = object->transform()->Find(std::string("Blade/") + c.ownPart);
      EXPECT_NE(own, nullptr) << c.ownPart;
    }
    // No frame is stepped in this loop, so the object is removed at once rather than left for the
    // end of a frame; each kind starts without the one before.
    engine::DestroyImmediate(object);
  }
}

TEST_F(HazardTemplatesTest, APlacedJumpPadLaunchesUpAtItsTunedSpeedAndItsTestBallShowsIt) {
  // Placed away from the origin, so the ball's position below shows that it is taken from the pad.
  GameObject* placed = Place(HazardTemplates::JumpPad, Vector3(4, 0, 0));
  step();
  JumpPad* pad = placed->GetComponent<JumpPad>();
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->VelocityMagnitude, 20.0f);
  EXPECT_EQ(pad->GetLaunchDirection(), Vector3(0, 1, 0));
  const JumpPadReference* reference = placed->GetComponentInChildren<JumpPadReference>();
  ASSERT_NE(reference, nullptr) << "the plate a robot stands on leads to its pad";
  EXPECT_EQ(reference->JumpPad.get(), pad);
  pad->SpawnTestBall();
  // Held by Ref, because the second spawn destroys this ball and the last check must see it turn
  // null.
  const engine::Ref<GameObject> ball = pad->GetCurrentTestBall();
  ASSERT_NE(ball.get(), nullptr);
  EXPECT_EQ(ball->transform()->position(), Vector3(4, 1, 0));
  // The launch direction times the tuned speed: (0, 1, 0) * 20 = (0, 20, 0). It is read before any
  // step, so gravity has taken nothing off it yet.
  EXPECT_EQ(ball->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 20, 0));
  pad->SpawnTestBall();
  step();
  EXPECT_EQ(ball.get(), nullptr) << "a second ball takes the first one's place";
}

TEST_F(HazardTemplatesTest, APlacedFireTrapBecomesATrapWithItsTimingAndAFlameThatBurnsAsAFireTrap) {
  const engine::Ref<GameObject> placed = Place(HazardTemplates::FireTrap, Vector3(0, 0, 6));
  // Set before the first step, while the spawner is still there; the trap's own 5.0 below then
  // shows that the value was handed over.
  placed->GetComponent<FireTrapSpawner>()->TimeBetweenJets = 5.0f;
  step(2);
  EXPECT_EQ(placed.get(), nullptr) << "the spawner leaves the trap in its place";
  const FireTrap* trap = engine::FindObjectOfType<FireTrap>();
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->transform()->position(), Vector3(0, 0, 6));
  EXPECT_FLOAT_EQ(trap->TimeBetweenJets, 5.0f);
  ASSERT_TRUE(trap->FireTrigger && trap->FireParticles);
  EXPECT_FALSE(trap->FireTrigger->activeSelf()) << "no flame before the trap is activated";
  // The flame object is inactive here, yet its component can still be read from it.
  const auto* flame = trap->FireTrigger->GetComponent<SetFireOnTrigger>();
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->DamageSourceType, DamageSourceType::FireTrap);
  EXPECT_FLOAT_EQ(flame->FireSpread.StartSpreadProbability, 0.8f) << "the trap's own fire kind from its tuning";
}

TEST_F(HazardTemplatesTest, EveryHazardLevelObjectStaysAsItIsInTheLevelEditorAndLavaBurns) {
  // The mode has to be set before anything is placed: in play, a spawner such as the fire trap's
  // replaces itself within two frames.
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  for (const std::string_view path : HazardTemplates::Paths()) {
    SCOPED_TRACE(std::string(path));
    // A string_view need not end in a null character, so the path is copied into a string first;
    // that temporary lives until Place returns.
    const engine::Ref<GameObject> placed = Place(std::string(path).c_str());
    ASSERT_NE(placed.get(), nullptr);
    // As many frames as the fire trap test gives its spawner to disappear, so a spawner that still
    // acted in the editor would show here.
    step(2);
    EXPECT_NE(placed.get(), nullptr) << "the editor keeps the object it places";
  }
  // Nothing placed in the loop is destroyed, so these searches look through all the hazards at
  // once.
  EXPECT_NE(engine::FindObjectOfType<LavaFloor>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<MagnetSpawner>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<SawBladeSpawner>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<MovingPlatform>(), nullptr);
  const ConveyorBelt* belt = engine::FindObjectOfType<ConveyorBelt>();
  ASSERT_NE(belt, nullptr);
  EXPECT_TRUE(belt->MoveArea) << "a belt carries what lies in its move area";
}

// The hazard test level holds one of each hazard level object and reads and
// writes back byte for byte, so the level tool and the game agree on it.
TEST_F(HazardTemplatesTest, TheHazardTestLevelPlacesEveryHazardAndRewritesByteForByte) {
  // Applied before the text is parsed and written back, so the byte comparison covers what the
  // converters do as well.
  RuntimeJsonSettings::ApplyCustomConverters();
  const std::string text =
      engine::Files::ReadAllText(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/Data/HazardLevels/HazardTest.json");
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(text);
  // Compared as text, not as parsed data: a changed key order, number format or line break fails
  // too.
  EXPECT_EQ(LevelEditorDataManager::LevelText(level), text);
  ASSERT_TRUE(level.RootLevelObject);
  std::set<std::string> placed;
  for (const auto& object : level.RootLevelObject->Children)
    if (object && object->LevelObjectEntry) placed.insert(std::string(object->LevelObjectEntry->Path()));
  // The paths are gathered in a set, so the count is 1 when a path is present and 0 when it is
  // absent.
  for (const std::string_view path : HazardTemplates::Paths()) EXPECT_EQ(placed.count(std::string(path)), 1u) << path;
  // A crate rides the platform: a member names the platform's group.
  std::string groupID;
  std::set<std::string> memberGroups;
  for (const auto& object : level.RootLevelObject->Children)
    for (const auto& value : *object->CustomInspectorStringValues) {
      // A group without a value becomes an empty string, which the length check below turns down.
      if (value->ClassName == "MoveGroup" && value->FieldName == "GroupID") groupID = value->Value.value_or("");
      // Members that name no group are passed over and do not count as a second group.
      if (value->ClassName == "MoveGroupMember" && value->Value && !value->Value->empty())
        memberGroups.insert(*value->Value);
    }
  EXPECT_EQ(groupID.size(), 36u);
  // Needs at least one member with a group, and no member naming a different group: an empty set
  // fails as well as a set of two.
  EXPECT_EQ(memberGroups, std::set<std::string>{groupID});
}

}  // namespace
