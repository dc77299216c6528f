/*
 * Hides the arrow in Awake, then half a second after Start shows it if the settings' mark is
 * unset, setting the mark in the same step.
 */
#include "ui/title/PrivacyPolicyArrowShower.h"

#include "ui/settings/SettingsManager.h"

void PrivacyPolicyArrowShower::Awake() {
  if (ArrowChild) ArrowChild->SetActive(false);
}

void PrivacyPolicyArrowShower::Start() { StartRoutine(showAfterWait()); }

engine::Routine PrivacyPolicyArrowShower::showAfterWait() {
  co_await engine::Wait::Seconds(0.5f);
  SettingsManager* settings = SettingsManager::Instance();
  // Without a settings manager show is false, which also guards the call on settings below.
  const bool show = settings != nullptr && !settings->HasSeenPrivacyPolicyArrow();
  if (ArrowChild) ArrowChild->SetActive(show);
  if (show) settings->SetHasSeenPrivacyPolicyArrow();
}

void PrivacyPolicyArrowShower::OnArrowClicked() {
  if (ArrowChild) ArrowChild->SetActive(false);
}
