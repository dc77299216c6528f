/*
 * Fills and places one shared panel for whichever upgrade icon asks for it, and closes it at once
 * or after a short delay. The icon overload of Show finds the transform and description and passes
 * them to the other overload, which does the work. _timeToHide ties the rest together:
 * HideWithDelay sets a deadline, Update polls it, and Show withdraws it, so moving to another icon
 * within the delay keeps the panel open.
 */
#include "combat/upgrades/UpgradeUITooltip.h"

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/GameVersionManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"
#include "online/ServerDisconnectedScreen.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"

namespace {

void setActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void UpgradeUITooltip::Awake() {
  _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  hideOtherBuildsHint();
}

// Show toggles just the hint that belongs to the running build, so the other one has to be
// switched off here.
void UpgradeUITooltip::hideOtherBuildsHint() {
  setActive(GameVersionManager::IsConsoleBuild() ? UpgradeInstruction.get() : ControllerUpgradeInstruction.get(),
            false);
}

void UpgradeUITooltip::Show(UpgradeUIIcon* icon) {
  if (icon == nullptr) return;
  const GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->ServerDisconnectedScreen &&
      root->ServerDisconnectedScreen->gameObject()->activeInHierarchy())
    return;
  Show(icon->gameObject()->GetComponent<engine::RectTransform>(), icon->GetDescription());
}

void UpgradeUITooltip::Show(engine::RectTransform* iconTransform, const UpgradeDescription* upgrade) {
  if (upgrade == nullptr) return;
  gameObject()->SetActive(true);
  _timeToHide = -1.0f;
  if (_rectTransform && iconTransform != nullptr)
    _rectTransform->SetAnchoredPosition(iconTransform->anchoredPosition() + AnchoredOffset);
  if (TitleLabel) TitleLabel->SetText(LocalizationManager::GetTranslatedString(upgrade->UpgradeName, -1));
  if (DescriptionLabel) DescriptionLabel->SetText(LocalizationManager::GetTranslatedString(upgrade->Description, -1));
  const bool editor = GameFlowManager::IsInEditorMode();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  // In editor mode neither the purchase hint nor the lock panel appears, whatever the managers
  // answer.
  const bool canBuy = !editor && upgrades != nullptr && upgrades->CanUpgrade(upgrade, std::string());
  setActive(GameVersionManager::IsConsoleBuild() ? ControllerUpgradeInstruction.get() : UpgradeInstruction.get(),
            canBuy);
  const bool challengeLock = upgrades != nullptr && upgrades->IsUpgradeLockedByChallengeCompletion(upgrade);
  const bool progressLock = upgrades != nullptr && upgrades->IsUpgradeLockedByLifetimeMetagameProgress(upgrade);
  const bool locked = !editor && (challengeLock || progressLock);
  setActive(LockedByChallengePanel.get(), locked);
  if (!locked || !LockedByChallengeLabel) return;
  // When both locks apply, the challenge is the one named; the progress message appears only
  // without a challenge lock.
  if (challengeLock) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    // Without a ChallengeManager the raw challenge id stands in for its name.
    const std::string name = challenges != nullptr ? challenges->GetChallengeName(upgrade->RequiredChallengeID)
                                                   : upgrade->RequiredChallengeID;
    LockedByChallengeLabel->SetText(LocalizationManager::GetTranslatedString("Unlocked by:", -1) + " " + name);
  } else {
    LockedByChallengeLabel->SetText(LocalizationManager::GetTranslatedString(upgrade->ProgressLockedMessage, -1));
  }
}

// With the default delay of 0.1, a call at 12.0 sets the deadline to 12.1; a Show at 12.05 puts
// back -1, which Update ignores because it is below zero.
void UpgradeUITooltip::HideWithDelay() { _timeToHide = engine::Time::time() + DelayBeforeHide; }

void UpgradeUITooltip::Hide() {
  hideOtherBuildsHint();
  gameObject()->SetActive(false);
}

void UpgradeUITooltip::Update() {
  if (_timeToHide >= 0.0f && engine::Time::time() >= _timeToHide) {
    _timeToHide = -1.0f;
    Hide();
  }
}
