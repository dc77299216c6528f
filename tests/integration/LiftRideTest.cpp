// The real game's lift carries the player, its own camera on, from the start
// area up to the arena floor and back down to the upgrade room, through the
// fallout catcher under the level on the way down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "robots/Character.h"
#include "tests/integration/HeadlessGame.h"

namespace {

using vornak::integration::HeadlessGame;

bool CameraOn(const Character& robot) {
  const engine::Camera* camera = robot.GetPlayerCamera();
  return camera != nullptr && camera->gameObject()->activeInHierarchy();
}

TEST(LiftRideTest, TheLiftCarriesThePlayerWithItsOwnCameraOnUpAndDown) {
  HeadlessGame game(1);
  std::string error;
  ASSERT_TRUE(game.StartEndless(error)) << error;
  Character* player = HeadlessGame::Player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(CameraOn(*player)) << "the spawned player sees through its own camera";
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  ASSERT_TRUE(lifts != nullptr && lifts->Lift);
  ArenaLift* lift = lifts->Lift.get();
  const auto floorAt = [&](const engine::Transform* stop) { return stop->position().y + lift->LiftFloorLocalY; };
  const auto restsAt = [&](const engine::Transform* stop) {
    return !lift->IsMoving() && std::fabs(lift->transform()->position().y - stop->position().y) < 0.01f;
  };

  ASSERT_TRUE(game.StepUntil([&] { return !lift->IsMoving(); }, 20.0));
  lifts->SendLiftToArena();
  ASSERT_TRUE(game.StepUntil([&] { return restsAt(lift->UpPosition.get()); }, 20.0));
  game.StepUntil([] { return false; }, 0.3);
  EXPECT_NEAR(player->transform()->position().y, floorAt(lift->UpPosition.get()), 0.15f);
  EXPECT_TRUE(CameraOn(*player));

  // Down through the catcher's volume (y -12 to -4): the player rides on and lands with the lift.
  lifts->SendLiftToUpgradeRoom();
  ASSERT_TRUE(game.StepUntil([&] { return restsAt(lift->UpgradeRoomPosition.get()); }, 20.0));
  game.StepUntil([] { return false; }, 0.5);
  EXPECT_NEAR(player->transform()->position().y, floorAt(lift->UpgradeRoomPosition.get()), 0.15f);
  EXPECT_TRUE(lifts->IsPlayerTransformInsideElevatorXZ());
  EXPECT_TRUE(CameraOn(*player));
}

}  // namespace
