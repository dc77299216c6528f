// Move groups as the game ships them: the placed moving platform brings its
// group, a placed block that picks the group rides the platform once the level
// spawns (with a carrier twin beside it), a block naming an unknown group stays
// put, and the choice survives a save and a load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena/MovingPlatform.h"
#include "arena/hazards/HazardTemplates.h"
#include "arena/platforms/MoveGroup.h"
#include "arena/platforms/MovingPlatformCharacterPusher.h"
#include "arena/platforms/MovingPlatformManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "tests/arena/hazards/ShippedHazardsScene.h"

using engine::Vector3;

namespace {

// Plays move groups through real templates: blocks and a platform are placed by resource path
// under a level root, started by a step, and joined when LevelSpawned is dispatched. A member's
// group has to be chosen before that event, because that is when it is looked up by GroupID and
// the block is reparented. The second test needs no spawn; it passes the choice through a level
// record into another block.
class MoveGroupsInPlayTest : public arenatest::ShippedHazardsScene {
 protected:
  void SetUp() override {
    ShippedHazardsScene::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    engine::GameObject::Create("Platforms")->AddComponent<MovingPlatformManager>();
    // Place asks for templates by path, so they have to be registered before a test places
    // anything.
    LevelObjectTemplates::RegisterAll();
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    root = engine::GameObject::Create("LevelRoot")->transform();
  }
  ObjectPlacedInLevel* Place(const char* path, const Vector3& at) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(entry, root);
    EXPECT_NE(placed, nullptr) << path;
    // The entry carries only a path, so the position is set once the object exists.
    if (placed != nullptr) placed->transform()->SetPosition(at);
    return placed;
  }
  // A small block standing on the platform.
  ObjectPlacedInLevel* Crate(const Vector3& at) {
    ObjectPlacedInLevel* crate = Place(LevelObjectTemplates::Platform, at);
    crate->transform()->SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    return crate;
  }

  LevelEditorObjectPlacementManager* placement = nullptr;
  engine::Transform* root = nullptr;
};

TEST_F(MoveGroupsInPlayTest, ABlockInThePlatformsGroupRidesItAndAStrayStaysPut) {
  ObjectPlacedInLevel* placedPlatform = Place(HazardTemplates::MovingPlatform, Vector3(0, 0, 0));
  EXPECT_EQ(placedPlatform->GetComponent<MoveGroupMember>(), nullptr) << "a platform travels by itself";
  auto* group = placedPlatform->GetComponentInChildren<MoveGroup>(true);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GroupID.size(), 36u);
  EXPECT_EQ(group->MovingPlatform.get(), placedPlatform->GetComponent<MovingPlatform>());

  ObjectPlacedInLevel* crate = Crate(Vector3(0, 0.5f, 0));
  auto* member = crate->GetComponent<MoveGroupMember>();
  ASSERT_NE(member, nullptr) << "every placed object can join a group";
  // The group's identity was made at run time, so it is read from the group instead of being
  // written out here.
  member->MoveGroup = group->GroupID;
  ObjectPlacedInLevel* stray = Crate(Vector3(6, 0.5f, 0));
  stray->GetComponent<MoveGroupMember>()->MoveGroup = "no-such-group";
  step();
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_EQ(crate->transform()->parent(), group->transform());
  // The twin is made beside the crate, and the crate now sits under the group, so the search
  // covers the group's children. Those without a pusher, such as the crate itself, are passed
  // over; one pusher tied to this platform is enough.
  bool pushes = false;
  for (engine::Transform* sibling : group->transform()->children())
    if (auto* pusher = sibling->gameObject()->GetComponent<MovingPlatformCharacterPusher>())
      pushes = pushes || pusher->MovingPlatform.get() == group->MovingPlatform.get();
  EXPECT_TRUE(pushes) << "the block's solid collider gets a trigger twin that pushes robots";

  const Vector3 start = crate->transform()->position();
  group->MovingPlatform->ActivateFromTrigger("Go");
  stepSeconds(2.0);  // the shipped platform travels 8 m in 4 s
  const Vector3 moved = crate->transform()->position() - start;
  // Half of the 4 s trip covers half of the 8 m.
  EXPECT_NEAR(moved.z, 4.0f, 0.1f);
  // The platform was placed at the origin, so its z position is also the distance it has
  // travelled.
  EXPECT_NEAR(moved.z, group->MovingPlatform->transform()->position().z, 1e-3f) << "as far as its platform";
  EXPECT_NEAR(stray->transform()->position().x, 6.0f, 1e-4f);
  // An unknown group leaves the block where the placement put it, directly under the level root.
  EXPECT_EQ(stray->transform()->parent(), root);
}

TEST_F(MoveGroupsInPlayTest, ABlocksGroupSurvivesASaveAndALoad) {
  ObjectPlacedInLevel* crate = Crate(Vector3::zero());
  crate->GetComponent<MoveGroupMember>()->MoveGroup = "0b7c6a4e-2f1d-4e8a-9c3b-5d6e7f8a9b0c";
  // Has to come before SerializeFrom: the group was set straight on the component, and this brings
  // the block's tunable values up to date with it.
  crate->SetTunableValuesToObjectsCurrentState();
  LevelEditorLevelObject record;
  record.SerializeFrom(*crate);

  // A second block whose group has not been set, so the value found on it can only have come from
  // the record.
  ObjectPlacedInLevel* loaded = Crate(Vector3::zero());
  record.DeserializeInto(*loaded);
  EXPECT_EQ(loaded->GetComponent<MoveGroupMember>()->MoveGroup, "0b7c6a4e-2f1d-4e8a-9c3b-5d6e7f8a9b0c");
}

}  // namespace
