#include "flow/progression/TimeAttackUI.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "flow/progression/TimeAttackManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

void play(engine::Animator* animator, const char* state) {
  if (animator != nullptr && animator->gameObject()->activeInHierarchy()) animator->Play(state);
}

}  // namespace

TimeAttackUI* TimeAttackUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TimeAttackUI", parent);
  engine::Text* label = UIFactory::Label("TimeLeftLabel", root);
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("TimeAttackUI"));
  UIFactory::ApplyLayout(*root, "time_attack");
  return UIFactory::Make<TimeAttackUI>(root, [&](TimeAttackUI& t) {
    t.TimeLeftLabel = label;
    t.Animator = animator;
  });
}

void TimeAttackUI::Show() {
  gameObject()->SetActive(true);
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      _hasAddedEventListeners = true;
      events->AddEventListener(GlobalEvents::TimeAttackTimeLeftChanged,
                               GlobalEventManager::Callback::Bind(this, &TimeAttackUI::onTimeLeftChanged));
    }
  }
  _lastDisplayedValue = -1;
  refresh();
}

void TimeAttackUI::refresh() {
  const TimeAttackManager* manager = TimeAttackManager::Instance();
  if (manager == nullptr || manager->IsDetached()) return;
  const int timeLeft = manager->GetTimeLeft();
  if (timeLeft > _lastDisplayedValue) {
    play(Animator.get(), "CountUp");
  } else if (timeLeft <= 5 && timeLeft < _lastDisplayedValue) {
    play(Animator.get(), "CountDown");
  }
  if (TimeLeftLabel) TimeLeftLabel->SetText(std::to_string(timeLeft) + "s");
  _lastDisplayedValue = timeLeft;
}

void TimeAttackUI::onTimeLeftChanged() {
  refresh();
  const TimeAttackManager* manager = TimeAttackManager::Instance();
  const int timeLeft = manager != nullptr ? manager->GetTimeLeft() : -1;
  if (timeLeft < 1 || timeLeft > 5) return;
  // The clip number rises as the seconds fall: 5 s plays the first.
  const std::string clip = "BRUpgradeDropCountdown" + std::to_string(6 - timeLeft);
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr) return;
  if (const AudioClipDefinition* definition = library->GetAudioClip(clip)) audio->PlayClipGlobal(*definition);
}

void TimeAttackUI::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::TimeAttackTimeLeftChanged,
                                GlobalEventManager::Callback::Bind(this, &TimeAttackUI::onTimeLeftChanged));
}
