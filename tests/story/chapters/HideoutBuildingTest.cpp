// The hideout at the end of the second escape: the player's robot dropped
// into its shaft is taken over by the hideout's scene and stands in its
// place beside the first human, however long the scene plays.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/HideoutBuilding.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

class HideoutBuildingTest : public robotstest::HumanoidFixture {};

TEST_F(HideoutBuildingTest, TheDroppedPlayerSlidesIntoItsPlaceAndStaysThere) {
  // The shaft's floor is 20 m below the level's floor: nothing under the container catches a falling robot.
  auto* hideout = engine::GameObject::Create("Hideout")->AddComponent<HideoutBuilding>();
  hideout->transform()->SetPosition(Vector3(30, -20, 0));
  engine::Transform* container = engine::GameObject::Create("PlayerContainer", hideout->transform())->transform();
  container->SetLocalPosition(Vector3::zero());
  hideout->PlayerContainer = container;
  hideout->PlayerParentMoveTime = 0.5f;
  step();
  FirstPersonMover* player = Spawn(Vector3(30, -15, 0));
  player->gameObject()->AddComponent<engine::Rigidbody>();
  CharacterTracker::Instance()->SetPlayer(player);
  step();

  hideout->OnPlayerDroppedByGarbageBot();
  stepSeconds(1.0);
  EXPECT_EQ(player->transform()->parent(), container);
  EXPECT_LT(Vector3::Distance(player->transform()->position(), container->position()), 0.01f) << "in its place";
  stepSeconds(3.0);
  EXPECT_LT(Vector3::Distance(player->transform()->position(), container->position()), 0.01f)
      << "it does not fall on through the hideout";
  EXPECT_EQ(hideout->GetTimesDropped(), 1);
}

}  // namespace
