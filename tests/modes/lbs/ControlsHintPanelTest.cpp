// The last-bot-standing controls hints: which rows a living player's robot
// gets (riding alone, the laser with the upgrade, auto-targeting with the
// toggle shown, changing target while lock-on is on), where the rows above
// the laser row stand, the pop-in when a row appears, and the cases that
// show nothing.
#include "modes/lbs/ControlsHintPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ai/enemies/RidableCharacter.h"
#include "core/TimeManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "input/InputManager.h"
#include "input/aim/AutoAimController.h"
#include "robots/CharacterModel.h"
#include "tests/robots/HumanoidFixture.h"
#include "ui/settings/SettingsManager.h"

namespace {

// Each test starts from the same scene: keyboard cursor off, lock-on off, default settings, and a
// tracked player who owns the laser upgrade. A test changes one condition, calls Check so that the
// panel looks again, then reads which rows are active and where they stand.
class ControlsHintPanelTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    input->SetCursorEnabled(false);  // left uninitialised, it keeps the interface mode it is given
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    aim = engine::GameObject::Create("Aim")->AddComponent<AutoAimController>();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    panel = ControlsHintPanel::Create(canvas);
    // The laser upgrade is given at level 1 here, so the laser row is expected in any test that
    // keeps this player and lets hints show.
    player = Spawn({0, 0, 0}, {{UpgradeType::EnergyLaser, 1}});
    CharacterTracker::Instance()->SetPlayer(player);
    aim->SetAutoLockingEnabled(false);  // on since the aim controller started
  }
  // Past the panel's next look at the rows.
  void Check() { stepSeconds(static_cast<double>(ControlsHintPanel::CheckInterval) + 0.05); }
  bool Shown(const engine::GameObject* row) const { return row->activeSelf(); }
  bool Shown(const engine::RectTransform* row) const { return row->gameObject()->activeSelf(); }
  // Baseline for the stacking checks. Positions are compared with this row instead of fixed
  // numbers, so moving the whole panel does not break the tests. It is also read while the laser
  // row is hidden.
  float LaserY() const { return panel->LaserInstructions->GetComponent<engine::RectTransform>()->anchoredPosition().y; }
  // Looks at the state the animator is in now, so it holds only if Appear is still current after
  // Check has finished stepping time.
  bool AppearPlayed() const { return panel->Animator->GetCurrentAnimatorStateInfo(0).IsName("Appear"); }

  InputManager* input = nullptr;
  SettingsManager* settings = nullptr;
  AutoAimController* aim = nullptr;
  ControlsHintPanel* panel = nullptr;
  FirstPersonMover* player = nullptr;
};

TEST_F(ControlsHintPanelTest, TheLaserAndAutoTargetRowsStackUpwardAndChangingTargetJoinsWhileLockedOn) {
  Check();
  EXPECT_TRUE(Shown(panel->LaserInstructions.get()));
  EXPECT_TRUE(Shown(panel->AutoTargetInstructions.get()));
  EXPECT_FALSE(Shown(panel->ChangeTargetInstructions.get())) << "lock-on is off";
  EXPECT_FALSE(Shown(panel->RaptorInstructions.get()));
  // With the laser row at height y and a row height of h, one row above it means y + h.
  EXPECT_FLOAT_EQ(panel->AutoTargetInstructions->anchoredPosition().y, LaserY() + ControlsHintPanel::ROW_HEIGHT);
  EXPECT_TRUE(AppearPlayed());

  aim->SetAutoLockingEnabled(true);
  Check();
  EXPECT_TRUE(Shown(panel->ChangeTargetInstructions.get()));
  // The new row goes in between: changing target takes y + h, and auto-targeting moves from y + h
  // to y + 2h.
  EXPECT_FLOAT_EQ(panel->ChangeTargetInstructions->anchoredPosition().y, LaserY() + ControlsHintPanel::ROW_HEIGHT);
  EXPECT_FLOAT_EQ(panel->AutoTargetInstructions->anchoredPosition().y, LaserY() + 2 * ControlsHintPanel::ROW_HEIGHT);

  // Lock-on stays enabled from the step above, so this shows that hiding the toggle removes the
  // changing-target row as well.
  settings->SetShowAutoAimToggle(false);
  Check();
  EXPECT_TRUE(Shown(panel->LaserInstructions.get()));
  EXPECT_FALSE(Shown(panel->AutoTargetInstructions.get()));
  EXPECT_FALSE(Shown(panel->ChangeTargetInstructions.get()));
}

TEST_F(ControlsHintPanelTest, WithoutTheLaserTheAutoTargetRowTakesTheLaserRowsPlace) {
  // Spawned without upgrades and tracked in place of the fixture's player, which stays in the
  // scene with its laser.
  FirstPersonMover* plain = Spawn({3, 0, 0});
  CharacterTracker::Instance()->SetPlayer(plain);
  Check();
  EXPECT_FALSE(Shown(panel->LaserInstructions.get()));
  EXPECT_TRUE(Shown(panel->AutoTargetInstructions.get()));
  EXPECT_FLOAT_EQ(panel->AutoTargetInstructions->anchoredPosition().y, LaserY());
}

TEST_F(ControlsHintPanelTest, ARidingRobotGetsTheRidingRowAlone) {
  static const engine::Template mountModel(
      "TestMountModel", [](engine::GameObject& root, const engine::TemplateValues&) {
        CharacterModel* model = BuildTestModel(root);
        model->RiderContainer = engine::GameObject::Create("Seat", root.transform())->transform();
      });
  // The fixture spawns from this template while the pointer is set. It is cleared right after the
  // mount, so any later spawn gets the usual model, without the seat.
  modelTemplate = &mountModel;
  FirstPersonMover* mount = Spawn({2, 0, 0});
  modelTemplate = nullptr;
  mount->gameObject()->AddComponent<RidableCharacter>();
  player->StartRiding(mount);
  // Stops here if mounting failed, since the row checks below would then describe a walking robot.
  ASSERT_TRUE(player->IsRidingOtherCharacter());
  Check();
  EXPECT_TRUE(Shown(panel->RaptorInstructions.get()));
  EXPECT_FALSE(Shown(panel->LaserInstructions.get())) << "even with the laser";
  EXPECT_FALSE(Shown(panel->AutoTargetInstructions.get()));
}

TEST_F(ControlsHintPanelTest, NothingShowsWhenAHintWouldNotHelp) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"game UI hidden", [this] { settings->SetHideGameUI(true); }},
      {"touch controls", [this] { input->SetInterfaceMode(InterfaceInputMode::TouchControls); }},
      {"pointer on", [this] { input->SetCursorEnabled(true); }},
      {"no robot", [] { CharacterTracker::Instance()->SetPlayer(nullptr); }},
  };
  // A case's change outlives its turn, so all four conditions are restored first. Otherwise the
  // touch controls case could pass merely because the game UI was still hidden.
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    settings->SetHideGameUI(false);
    input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
    input->SetCursorEnabled(false);
    CharacterTracker::Instance()->SetPlayer(player);
    Check();
    // Proves the rows were showing before the change, so their absence afterwards is due to this
    // case alone.
    ASSERT_TRUE(Shown(panel->LaserInstructions.get()));
    make();
    Check();
    EXPECT_FALSE(Shown(panel->LaserInstructions.get()));
    EXPECT_FALSE(Shown(panel->AutoTargetInstructions.get()));
  }
}

}  // namespace
