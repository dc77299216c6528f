#include "streaming/TwitchSkipCurrentLevelHint.h"

#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameModeManager.h"

namespace {
constexpr const char* RefreshEvents[] = {GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftArrived,
                                         GlobalEvents::ArenaLiftPositionSet, GlobalEvents::LevelSkippedByPlayer};
}  // namespace

void TwitchSkipCurrentLevelHint::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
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
  if (!_hasAddedEventListeners) {
    listen(true);
    _hasAddedEventListeners = true;
  }
  Refresh();
}

void TwitchSkipCurrentLevelHint::Refresh() {
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  const bool show =
      GameModeManager::IsTwitchMode() && lift != nullptr && lift->GetLiftTarget() == ArenaLiftPosition::UpgradeRoom;
  gameObject()->SetActive(show);
}

void TwitchSkipCurrentLevelHint::OnDestroy() {
  if (_hasAddedEventListeners) listen(false);
  _hasAddedEventListeners = false;
}
