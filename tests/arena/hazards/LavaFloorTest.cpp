// Lava floors and fire areas: parts that touch lava catch fire at once and
// again every half second while they stay; a dead or ownerless robot's part
// burns up whole; player robots in a safe area are spared, enemies are not.
#include <gtest/gtest.h>

#include "arena/hazards/LavaFloor.h"
#include "core/CacheManager.h"
#include "engine/physics/BoxCollider.h"
#include "robots/Character.h"
#include "tests/arena/FireTables.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/Chunk.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// Drives a lava floor by hand against small voxel parts and reads the fire from the parts' own
// state. Parts are made with or without an owning robot, then either set on fire directly at a
// point or passed in as trigger contacts. The direct calls test who burns and how much; the
// trigger calls test the list of parts inside and its timed passes.
class LavaFloorTest : public bodypartstest::BodyPartFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    firetest::UseLastingLava();
    floor = engine::GameObject::Create("LavaFloor")->AddComponent<LavaFloor>();
  }
  // A 3x3x3 part owned by a living robot standing at `at`.
  MechBodyPart* PartOfRobot(const Vector3& at, bool playerTeam) {
    Character* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    robot->IsPlayerTeam = playerTeam;
    AttachToNetwork(robot);
    robot->transform()->SetPosition(at);
    MechBodyPart* part = MakePart(3, 3, 3);
    // Parented without keeping the world position, so the part moves along to where the robot
    // stands.
    part->transform()->parent()->SetParent(robot->transform(), false);
    return part;
  }
  // A collider on the part's first voxel chunk.
  static engine::Collider* ChunkCollider(MechBodyPart* part) {
    const auto chunks = part->gameObject()->GetComponentsInChildren<Cubrix::Chunk>(true);
    if (chunks.empty()) return nullptr;
    engine::Collider* collider = chunks.front()->GetComponent<engine::Collider>();
    // The trigger methods need a collider to be called with, so a chunk that has none is given a
    // box.
    return collider != nullptr ? collider : chunks.front()->gameObject()->AddComponent<engine::BoxCollider>();
  }
  LavaFloor* floor = nullptr;
};

TEST_F(LavaFloorTest, APlayerInASafeAreaIsSparedAndAnEnemyThereBurns) {
  engine::GameObject* safe = engine::GameObject::Create("Safe");
  // The box is centred on the origin and reaches 10 m to each side: the robots at x = 0 and x = 1
  // stand inside, the one at x = 50 outside.
  safe->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 20, 20));
  safe->AddComponent<PlayerNoCatchOnFireArea>();
  step();
  MechBodyPart* player = PartOfRobot(Vector3(0, 0, 0), true);
  MechBodyPart* enemy = PartOfRobot(Vector3(1, 0, 0), false);
  floor->SetBodyPartOnFire(player->transform()->position(), player);
  floor->SetBodyPartOnFire(enemy->transform()->position(), enemy);
  EXPECT_FALSE(player->HasVoxelsToSetOnFire());
  EXPECT_TRUE(enemy->HasVoxelsToSetOnFire());

  MechBodyPart* outside = PartOfRobot(Vector3(50, 0, 0), true);
  floor->SetBodyPartOnFire(outside->transform()->position(), outside);
  EXPECT_TRUE(outside->HasVoxelsToSetOnFire()) << "a player outside every safe area";
}

TEST_F(LavaFloorTest, AnOwnerlessPartBurnsUpWholeALivingRobotsPartAtOnePoint) {
  MechBodyPart* loose = MakePart(3, 3, 3);
  // A robot that exists but does not own the loose part.
  AttachToNetwork(engine::GameObject::Create("Someone")->AddComponent<Character>());
  floor->SetBodyPartOnFire(loose->transform()->position(), loose);
  // No frames are stepped in this test, so the part's update is called by hand to turn the fire
  // into voxels waiting to be destroyed.
  loose->UpdateMe();
  // All of 3 * 3 * 3 = 27 voxels, where the owned part below loses just the one at the point.
  EXPECT_EQ(loose->NumVoxelsWaitingToBeDestroyed(), 27);

  MechBodyPart* owned = PartOfRobot(Vector3(10, 0, 0), false);
  floor->SetBodyPartOnFire(owned->transform()->position(), owned);
  owned->UpdateMe();
  EXPECT_EQ(owned->NumVoxelsWaitingToBeDestroyed(), 1);
}

TEST_F(LavaFloorTest, APartInsideIsRelitEveryHalfSecondAndDroppedWhenSwitchedOff) {
  MechBodyPart* part = PartOfRobot(Vector3(0, 0, 0), false);
  step();
  engine::Collider* chunk = ChunkCollider(part);
  ASSERT_NE(chunk, nullptr);
  LifecycleAccess::OnTriggerEnter(*floor, *chunk);
  // A second contact of a part already inside must not add it again; the list counts parts, not
  // contacts.
  LifecycleAccess::OnTriggerEnter(*floor, *chunk);
  EXPECT_EQ(floor->GetNumPartsInside(), 1u) << "entered once";
  EXPECT_TRUE(part->HasVoxelsToSetOnFire()) << "lit at once";

  part->gameObject()->SetActive(false);
  // Longer than the half second between passes, so at least one pass has met the switched-off
  // part.
  stepSeconds(0.6);
  EXPECT_EQ(floor->GetNumPartsInside(), 0u) << "dropped at the next pass";
  part->gameObject()->SetActive(true);
  // Switching the part on again does not put it back on the list; it takes a new contact.
  LifecycleAccess::OnTriggerEnter(*floor, *chunk);
  EXPECT_EQ(floor->GetNumPartsInside(), 1u) << "a new entry restarts the passes";
  // Leaving takes the part off at once, without waiting for a pass.
  LifecycleAccess::OnTriggerExit(*floor, *chunk);
  EXPECT_EQ(floor->GetNumPartsInside(), 0u);
}

}  // namespace
