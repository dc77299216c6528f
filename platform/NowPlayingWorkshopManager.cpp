/*
 * Tracks two workshop items and their captions through the level cycle, driven by global events.
 * Outside the challenge modes a spawn moves the current item to previous and picks a new one,
 * while the lift's arrival and the defeat change only the captions and the rating panel. Fields
 * are written first and the change events dispatched afterwards, so a listener reads the new
 * values. Challenge modes hold on to one item and one caption instead.
 */
#include "platform/NowPlayingWorkshopManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/RateLastLevelUI.h"

namespace {
// Gives null when either the UI root or its panel is missing, so callers test the result before
// use.
RateLastLevelUI* ratePanel() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->RateLastLevelUI.get() : nullptr;
}
void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}
using Callback = GlobalEventManager::Callback;
}  // namespace

void NowPlayingWorkshopManager::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager _listening stays false, and OnDestroy then has nothing to remove.
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::LevelSpawned,
                           Callback::Bind(this, &NowPlayingWorkshopManager::OnLevelSpawned));
  events->AddEventListener(GlobalEvents::PlayerGrabbedForUpgrade,
                           Callback::Bind(this, &NowPlayingWorkshopManager::OnPlayerGrabbedForUpgrade));
  events->AddEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                           Callback::Bind(this, &NowPlayingWorkshopManager::OnArenaLiftArrivedAtArena));
  events->AddEventListener(GlobalEvents::LevelDefeated,
                           Callback::Bind(this, &NowPlayingWorkshopManager::OnLevelDefeated));
  _listening = true;
}

void NowPlayingWorkshopManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (!_listening || events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::LevelSpawned,
                              Callback::Bind(this, &NowPlayingWorkshopManager::OnLevelSpawned));
  events->RemoveEventListener(GlobalEvents::PlayerGrabbedForUpgrade,
                              Callback::Bind(this, &NowPlayingWorkshopManager::OnPlayerGrabbedForUpgrade));
  events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                              Callback::Bind(this, &NowPlayingWorkshopManager::OnArenaLiftArrivedAtArena));
  events->RemoveEventListener(GlobalEvents::LevelDefeated,
                              Callback::Bind(this, &NowPlayingWorkshopManager::OnLevelDefeated));
}

void NowPlayingWorkshopManager::setCaptions(const char* current, const char* previous) {
  // Writes the fields only; the caller dispatches the change event once everything is in place.
  _currentWorkshopItemDescription = current;
  _previousWorkshopItemDescription = previous;
}

void NowPlayingWorkshopManager::OnLevelSpawned() {
  if (GameModeManager::UsesWorkshopChallengeLevels()) {
    // The first challenge item found is kept, and later spawns leave here without dispatching.
    // While none has been found, each spawn looks again.
    if (_currentWorkshopItem != nullptr) return;
    const WorkshopChallengeManager* challenge = WorkshopChallengeManager::Instance();
    _currentWorkshopItem = challenge != nullptr ? challenge->GetCurrentChallengeWorkshopItem() : nullptr;
    _currentWorkshopItemDescription = "now playing:";
  } else {
    const LevelManager* levels = LevelManager::Instance();
    // A swap replaces the upcoming level without it having been played, so previous must not move.
    // Example: after A, level B spawns and gives previous A, current B; if C is then swapped in
    // for B, current becomes C and previous stays A.
    if (levels == nullptr || !levels->IsCurrentlySwappingInLevel()) _previousWorkshopItem = _currentWorkshopItem;
    // A level that is not from the workshop sets current to null, and the next ordinary spawn
    // carries that null into previous.
    _currentWorkshopItem = GameModeManager::IsPlayingWorkshopLevelInEndlessOrTwitch()
                               ? WorkshopLevelManager::GetCurrentLevelWorkshopItem()
                               : nullptr;
    setCaptions("up next:", "just played:");
  }
  dispatch(GlobalEvents::WorkshopNowPlayingChanged);
  dispatch(GlobalEvents::WorkshopNowPlayingDescriptionsChanged);
}

void NowPlayingWorkshopManager::OnArenaLiftArrivedAtArena() {
  if (GameModeManager::UsesWorkshopChallengeLevels()) return;
  if (RateLastLevelUI* panel = ratePanel()) panel->Hide();
  // Second step of the caption cycle: "up next:" at the spawn, "now playing:" here, "just played:"
  // after the defeat. The items themselves stay as the spawn set them.
  setCaptions("now playing:", "last played:");
  dispatch(GlobalEvents::WorkshopNowPlayingDescriptionsChanged);
}

void NowPlayingWorkshopManager::OnLevelDefeated() {
  if (GameModeManager::UsesWorkshopChallengeLevels()) return;
  if (RateLastLevelUI* panel = ratePanel()) panel->Show();
  setCaptions("just played:", "before that:");
  dispatch(GlobalEvents::WorkshopNowPlayingDescriptionsChanged);
}

void NowPlayingWorkshopManager::OnPlayerGrabbedForUpgrade() {
  // Unlike the handlers above, this one has no mode test, so the panel is hidden in challenge
  // modes too.
  if (RateLastLevelUI* panel = ratePanel()) panel->Hide();
}
