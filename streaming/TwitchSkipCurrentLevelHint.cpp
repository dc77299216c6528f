/*
 * Builds the hint and works out its visibility afresh from the game mode and the lift's target on
 * each refresh, so nothing here has to track past events. Initialize subscribes Refresh to the
 * events in RefreshEvents, then calls it once to set the state before the first of them arrives.
 * Subscribing and unsubscribing share one method and so cover the same list.
 */
#include "streaming/TwitchSkipCurrentLevelHint.h"

#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameModeManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {
constexpr const char* RefreshEvents[] = {GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftArrived,
                                         GlobalEvents::ArenaLiftPositionSet, GlobalEvents::LevelSkippedByPlayer};
}  // namespace

TwitchSkipCurrentLevelHint* TwitchSkipCurrentLevelHint::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchSkipCurrentLevelHint", parent);
  UIFactory::Panel("Background", root);
  UIFactory::Label("HintLabel", root,
                   LocalizationManager::GetTranslatedString("You can skip the next level from the pause menu"));
  UIFactory::ApplyLayout(*root, "skip_level_hint");
  return UIFactory::Make<TwitchSkipCurrentLevelHint>(root, [](TwitchSkipCurrentLevelHint&) {});
}

void TwitchSkipCurrentLevelHint::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  // The callback is built anew on each call, so removal has to match by object and method.
  const auto refresh = GlobalEventManager::Callback::Bind(this, &TwitchSkipCurrentLevelHint::Refresh);
  for (const char* event : RefreshEvents) {
    if (add) {
      events->AddEventListener(event, refresh);
    } else {
      events->RemoveEventListener(event, refresh);
    }
  }
}

void TwitchSkipCurrentLevelHint::Initialize() {
  // The flag keeps a repeated Initialize from registering Refresh twice; the refresh below still
  // runs.
  if (!_hasAddedEventListeners) {
    listen(true);
    _hasAddedEventListeners = true;
  }
  Refresh();
}

void TwitchSkipCurrentLevelHint::Refresh() {
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  // A missing lift manager hides the hint.
  const bool show =
      GameModeManager::IsTwitchMode() && lift != nullptr && lift->GetLiftTarget() == ArenaLiftPosition::UpgradeRoom;
  gameObject()->SetActive(show);
}

void TwitchSkipCurrentLevelHint::OnDestroy() {
  if (_hasAddedEventListeners) listen(false);
  _hasAddedEventListeners = false;
}
