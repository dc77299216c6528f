/*
 * Decides which control hints show and where they sit. Create builds four hidden rows; Update
 * hides them at once or, at intervals, lets refresh read the robot, settings and aim state. Both
 * end in setRows, which alone switches rows on and off, restacks them and plays the animation. The
 * rows' own active flags serve as the memory of what was showing.
 */
#include "modes/lbs/ControlsHintPanel.h"

#include "core/persistence/records/UpgradeType.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/ControllerActionGlyph.h"
#include "input/InputManager.h"
#include "input/aim/AutoAimController.h"
#include "modes/BattleRoyaleManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// One row: the prompt of the action it names and its text.
engine::RectTransform* makeRow(const char* name, engine::RectTransform* parent, const char* action,
                               const char* textKey) {
  engine::RectTransform* row = UIFactory::Rect(name, parent);
  UIFactory::Panel("KeyBackground", row)->SetRaycastTarget(false);
  engine::Image* icon = UIFactory::Panel("KeyIcon", row);
  icon->SetRaycastTarget(false);
  engine::Text* key = UIFactory::Label("Key", row);
  auto* prompt = row->gameObject()->AddComponent<ControllerActionGlyph>();
  prompt->ActionName = action;
  prompt->ImageToRenderAs = icon;
  prompt->FallBackText = key;
  engine::Text* label = UIFactory::Label("Label", row);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = textKey;
  // Rows start off, so setRows sees the first showing as new and plays the animation.
  row->gameObject()->SetActive(false);
  return row;
}

void setShown(engine::GameObject* row, bool shown) {
  if (row != nullptr && row->activeSelf() != shown) row->SetActive(shown);
}

void setHeight(engine::RectTransform* row, float y) {
  // Only the height changes; the horizontal place set by the layout stays.
  if (row != nullptr) row->SetAnchoredPosition({row->anchoredPosition().x, y});
}

}  // namespace

ControlsHintPanel* ControlsHintPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* panel = UIFactory::Rect("ControlsHintPanel", parent);
  engine::RectTransform* raptor = makeRow("RaptorInstructions", panel, "Use", "controlsHintGetOff");
  engine::RectTransform* laser = makeRow("LaserInstructions", panel, "Special Attack", "controlsHintLaser");
  engine::RectTransform* autoTarget =
      makeRow("AutoTargetInstructions", panel, "Enable Locking On Target", "controlsHintAutoTarget");
  engine::RectTransform* changeTarget =
      makeRow("ChangeTargetInstructions", panel, "Rotate Weapon", "controlsHintChangeTarget");
  auto* animator = panel->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("ControlsHintPanel"));
  UIFactory::ApplyLayout(*panel, "controls_hint_panel");
  return UIFactory::Make<ControlsHintPanel>(panel, [&](ControlsHintPanel& p) {
    p.RaptorInstructions = raptor->gameObject();
    p.LaserInstructions = laser->gameObject();
    p.AutoTargetInstructions = autoTarget;
    p.ChangeTargetInstructions = changeTarget;
    p.Animator = animator;
  });
}

void ControlsHintPanel::Update() {
  const SettingsManager* settings = SettingsManager::Instance();
  const InputManager* input = InputManager::Instance();
  // Tested each frame, ahead of the interval check, so the rows vanish at once. They come back at
  // the next refresh.
  if ((settings != nullptr && settings->ShouldHideGameUI()) || (input != nullptr && input->IsTouchControllerActive())) {
    setRows(false, false, false, false);
    return;
  }
  using engine::net::Network;
  // Single player also counts as a server in this test, so it is let through explicitly.
  if (Network::IsRunning() && Network::IsServer() && !Network::IsSinglePlayer())
    return;  // a match server shows nothing
  const float now = engine::Time::time();
  // The last check starts at minus one interval, so the first update at time 0 already passes: 0 +
  // 0.33 is not below 0.33.
  if (now - _timeOfLastCheck < CheckInterval) return;
  _timeOfLastCheck = now;
  refresh();
}

void ControlsHintPanel::refresh() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const bool hintsDisabled = battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::MatchSettled);
  const InputManager* input = InputManager::Instance();
  const bool pointerOn = input != nullptr && input->IsCursorEnabled();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The cast gives null both for no player and for a character of another kind, and either hides
  // the hints.
  const auto* robot = dynamic_cast<const FirstPersonMover*>(tracker != nullptr ? tracker->GetPlayer() : nullptr);
  if (hintsDisabled || pointerOn || robot == nullptr || !robot->IsAlive()) {
    setRows(false, false, false, false);
    return;
  }
  if (robot->IsRidingOtherCharacter()) {
    setRows(true, false, false, false);
    return;
  }
  const SettingsManager* settings = SettingsManager::Instance();
  const AutoAimController* aim = AutoAimController::Instance();
  // Missing settings count as the toggle being shown. A missing aim controller makes this false,
  // which also keeps the call through aim in the next statement from running.
  const bool autoTarget = aim != nullptr && (settings == nullptr || settings->GetShowAutoAimToggle());
  setRows(false, robot->HasUpgrade(UpgradeType::EnergyLaser), autoTarget, autoTarget && aim->AutoLockingEnabled());
}

void ControlsHintPanel::setRows(bool raptor, bool laser, bool autoTarget, bool changeTarget) {
  const auto newlyShown = [](const engine::GameObject* row, bool shown) {
    return shown && row != nullptr && !row->activeSelf();
  };
  // This must be read before the setShown calls, which change the flags it compares. The
  // change-target row is left out, so switching lock-on does not replay the animation.
  const bool somethingNew =
      newlyShown(RaptorInstructions.get(), raptor) || newlyShown(LaserInstructions.get(), laser) ||
      newlyShown(AutoTargetInstructions ? AutoTargetInstructions->gameObject() : nullptr, autoTarget);
  setShown(RaptorInstructions.get(), raptor);
  setShown(LaserInstructions.get(), laser);
  setShown(AutoTargetInstructions ? AutoTargetInstructions->gameObject() : nullptr, autoTarget);
  setShown(ChangeTargetInstructions ? ChangeTargetInstructions->gameObject() : nullptr, changeTarget);
  // The rows above the laser row stack upward from it.
  const auto* laserRow = LaserInstructions ? LaserInstructions->GetComponent<engine::RectTransform>() : nullptr;
  // If the laser row sits at 10, with all three rows on, change-target goes to 36 and auto-target
  // to 62. With laser and change-target off, auto-target drops to 10, into the laser row's place.
  const float y = (laserRow != nullptr ? laserRow->anchoredPosition().y : 0.0f) + (laser ? ROW_HEIGHT : 0.0f);
  setHeight(ChangeTargetInstructions.get(), y);
  setHeight(AutoTargetInstructions.get(), changeTarget ? y + ROW_HEIGHT : y);
  // The zero start time restarts the animation even if it is still playing.
  if (somethingNew && Animator) Animator->Play("Appear", 0, 0.0f);
}
