/*
 * Keeps a sorted set of player rows in step with the player registry and answers the spectator's
 * questions from the order of those rows. Show subscribes to the global events and Hide
 * unsubscribes, so between the two each event leads to refreshLabels, which matches rows to
 * records, drops stale rows, sorts, positions and resizes. The counting and stepping methods read
 * _labelList as the last refresh left it and rely on players still in the match coming first.
 * While the list is hidden its rows remain but are not updated by events; the next Show brings
 * them up to date.
 */
#include "online/MultiplayerPlayerList.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Object.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerInfoState.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Looked up anew at each use, because the UI root may not exist; callers treat null as "no feed"
// and carry on.
KillFeedUI* killFeed() {
  GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr ? ui->KillFeedUI.get() : nullptr;
}

}  // namespace

MultiplayerPlayerList* MultiplayerPlayerList::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Screen("MultiplayerPlayerList", parent);
  UIFactory::Panel("Background", rect);
  UIFactory::Label("PlayerHeaderLabel", rect, LocalizationManager::GetTranslatedString("Player"));
  engine::Text* kills = UIFactory::Label("KillLabel", rect, LocalizationManager::GetTranslatedString("Kills"));
  UIFactory::Label("PingHeaderLabel", rect, LocalizationManager::GetTranslatedString("Ping"));
  UIFactory::ApplyLayout(*rect, "player_list");
  // The header is kept on the list because refreshLabels switches it on and off with the game
  // mode.
  return UIFactory::Make<MultiplayerPlayerList>(rect, [&](MultiplayerPlayerList& list) { list.KillLabel = kills; });
}

void MultiplayerPlayerList::Show() {
  if (KillFeedUI* feed = killFeed()) feed->Hide();
  gameObject()->SetActive(true);
  listen(true);
  // While this is false refreshLabels snaps rows into place, so the list opens already arranged.
  // It is set back to true straight after, and later refreshes slide the rows to their new places.
  _hasDoneShowRefresh = false;
  refreshLabels();
  _hasDoneShowRefresh = true;
}

void MultiplayerPlayerList::Hide() {
  // The feed comes back only in multiplayer and only if the settings do not hide the game UI;
  // missing settings count as not hiding it.
  const SettingsManager* settings = SettingsManager::Instance();
  if (GameModeManager::IsMultiplayer() && (settings == nullptr || !settings->ShouldHideGameUI()))
    if (KillFeedUI* feed = killFeed()) feed->Show();
  gameObject()->SetActive(false);
  listen(false);
}

void MultiplayerPlayerList::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Asking for the state already in force does nothing, so a repeated Show does not subscribe
  // twice and OnDestroy after Hide is harmless. With no event manager the flag stays as it was,
  // since nothing was added or removed.
  if (events == nullptr || _hasAddedEventListeners == on) return;
  _hasAddedEventListeners = on;
  const auto refresh = GlobalEventManager::Callback::Bind(this, &MultiplayerPlayerList::refreshLabels);
  const auto refreshFor =
      GlobalEventManager::TypedCallback<IPlayerInfoState*>::Bind(this, &MultiplayerPlayerList::onRecordChanged);
  const auto kill =
      GlobalEventManager::TypedCallback<MultiplayerKillEvent*>::Bind(this, &MultiplayerPlayerList::onKillEventReceived);
  // The two branches must mirror each other in names, payload types and callbacks: an event added
  // to one only would either stay subscribed after Hide or be removed without having been added.
  // The attached and detached events carry a record and so need the typed callback.
  if (on) {
    events->AddEventListener<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, kill);
    for (const char* name : {GlobalEvents::MultiplayerKillsChanged, GlobalEvents::NumMultiplayerPlayersChanged,
                             GlobalEvents::SpectateModePaused, GlobalEvents::CurrentlySpectatingPlayerChanged})
      events->AddEventListener(name, refresh);
    for (const char* name :
         {GlobalEvents::MultiplayerPlayerInfoStateAttached, GlobalEvents::MultiplayerPlayerInfoStateDetached})
      events->AddEventListener<IPlayerInfoState*>(name, refreshFor);
  } else {
    events->RemoveEventListener<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, kill);
    for (const char* name : {GlobalEvents::MultiplayerKillsChanged, GlobalEvents::NumMultiplayerPlayersChanged,
                             GlobalEvents::SpectateModePaused, GlobalEvents::CurrentlySpectatingPlayerChanged})
      events->RemoveEventListener(name, refresh);
    for (const char* name :
         {GlobalEvents::MultiplayerPlayerInfoStateAttached, GlobalEvents::MultiplayerPlayerInfoStateDetached})
      events->RemoveEventListener<IPlayerInfoState*>(name, refreshFor);
  }
}

int MultiplayerPlayerList::GetNumAlivePlayers() const {
  // The index of the first row that is out equals the number of rows before it: in, in, out gives
  // 2. This holds only because the sort puts players still in the match first.
  for (std::size_t i = 0; i < _labelList.size(); ++i)
    if (_labelList[i] && !_labelList[i]->IsPlayerInMatch()) return static_cast<int>(i);
  return static_cast<int>(_labelList.size());
}

engine::Vector2 MultiplayerPlayerList::GetTargetPosition(int index) const {
  // Rows go downwards, towards smaller y: with the default values, rows 0, 1 and 2 stand at y -40,
  // -74 and -108.
  return {LabelAnchor.x, LabelAnchor.y - Spacing * static_cast<float>(index)};
}

MultiplayerPlayerInfoLabel* MultiplayerPlayerList::getLabelWithPlayFabID(const std::string& playFabID) const {
  // An empty id identifies nobody; without this test it would match a row whose own id is empty.
  if (playFabID.empty()) return nullptr;
  for (const engine::Ref<MultiplayerPlayerInfoLabel>& label : _labelList)
    if (label && label->GetPlayFabID() == playFabID) return label.get();
  return nullptr;
}

void MultiplayerPlayerList::refreshLabels() {
  if (KillLabel) KillLabel->gameObject()->SetActive(!GameModeManager::IsCoop());
  MultiplayerPlayerInfoManager::GetAllPlayerInfoStates(_records);
  // Holds plain pointers to the rows confirmed in this pass. It is emptied at the start of each
  // refresh, so pointers to rows destroyed since then are not compared.
  _kept.clear();
  auto* list = dynamic_cast<engine::RectTransform*>(transform());
  for (const IPlayerInfoState* record : _records) {
    if (MultiplayerPlayerInfoManager::IsDetached(*record) ||
        !MultiplayerPlayerInfoState::ShouldBeVisibleToPlayers(*record))
      continue;
    // Rows are reused by id, so a player who is already listed keeps his row and it can slide from
    // its old place to the new one.
    MultiplayerPlayerInfoLabel* label = getLabelWithPlayFabID(record->PlayFabID());
    if (label == nullptr) {
      label = MultiplayerPlayerInfoLabel::Create(list);
      _labelList.emplace_back(label);
      label->Initialize(*record);
    } else {
      label->RefreshVisuals(false);
    }
    _kept.push_back(label);
  }
  // Walks backwards so that erasing an entry does not shift those still to be visited. Entries
  // whose row no longer exists are erased too, which lets the sort and the placing below
  // dereference each entry without a test.
  for (std::size_t i = _labelList.size(); i-- > 0;) {
    MultiplayerPlayerInfoLabel* label = _labelList[i].get();
    if (label != nullptr && std::find(_kept.begin(), _kept.end(), label) != _kept.end()) continue;
    if (label != nullptr) engine::Destroy(label->gameObject());
    _labelList.erase(_labelList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A stable sort leaves rows that compare equal in their previous order, so tied players do not
  // swap places from one refresh to the next.
  std::stable_sort(_labelList.begin(), _labelList.end(), [](const auto& a, const auto& b) {
    return MultiplayerPlayerInfoLabel::CompareByAliveKillsAndName(*a, *b) < 0;
  });
  for (std::size_t i = 0; i < _labelList.size(); ++i) {
    const engine::Vector2 target = GetTargetPosition(static_cast<int>(i));
    if (_hasDoneShowRefresh) {
      _labelList[i]->TweenToTargetPosition(target);
    } else {
      _labelList[i]->SnapToTargetPosition(target);
    }
  }
  if (list != nullptr) {
    // LabelAnchor.y is negative, so subtracting it adds the space above the first row. With the
    // default values three rows give 12 + 34 * 3 + 40 = 154.
    const float height = PaddingBottom + Spacing * static_cast<float>(_labelList.size()) - LabelAnchor.y;
    list->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }
}

void MultiplayerPlayerList::onKillEventReceived(MultiplayerKillEvent* kill) {
  // The feed item is made before the refresh because it is placed from the victim's row, which the
  // refresh may move or remove. A null event, or a victim without a row, skips the item but still
  // refreshes.
  if (kill != nullptr)
    if (MultiplayerPlayerInfoLabel* victim = getLabelWithPlayFabID(kill->VictimPlayFabID()))
      if (KillFeedUI* feed = killFeed())
        feed->CreateKillFeedItemForPlayerInfoLabel(victim->rectTransform(), victim->GetKillFeedXOffset(), *kill);
  refreshLabels();
}

std::string MultiplayerPlayerList::GetPlayerAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_labelList.size())) return {};
  const MultiplayerPlayerInfoLabel* label = _labelList[static_cast<std::size_t>(index)].get();
  // A row whose player is out gives the same empty result as an index out of range.
  // GetNextAlivePlayer uses this to notice that it has stepped past the living.
  return label != nullptr && label->IsPlayerInMatch() ? label->GetPlayFabID() : std::string();
}

std::string MultiplayerPlayerList::GetTopAlivePlayer() const { return GetPlayerAt(0); }

std::string MultiplayerPlayerList::GetBottomAlivePlayer() const {
  const int alive = GetNumAlivePlayers();
  // Three players alive means the last of them is at index 2. With none alive there is no such
  // row, and the result is empty.
  return alive > 0 ? GetPlayerAt(alive - 1) : std::string();
}

std::string MultiplayerPlayerList::GetNextAlivePlayer(const std::string& currentPlayFabID) const {
  for (std::size_t i = 0; i < _labelList.size(); ++i) {
    if (!_labelList[i] || _labelList[i]->GetPlayFabID() != currentPlayFabID || currentPlayFabID.empty()) continue;
    const std::string next = GetPlayerAt(static_cast<int>(i) + 1);
    // With A and B in the match and C out, the step from B lands on C, comes back empty and wraps
    // to A. The step from C runs off the end and also gives A.
    return next.empty() ? GetTopAlivePlayer() : next;
  }
  // Reached when the id is empty or has no row; the caller then gets an empty id, not the top
  // player.
  return {};
}

std::string MultiplayerPlayerList::GetPreviousAlivePlayer(const std::string& currentPlayFabID) const {
  for (std::size_t i = 0; i < _labelList.size(); ++i) {
    if (!_labelList[i] || _labelList[i]->GetPlayFabID() != currentPlayFabID || currentPlayFabID.empty()) continue;
    // The first row wraps to the last living player, not to the last row: with A and B in the
    // match and C out, the step back from A gives B. If A is the only one left, it gives A again.
    return i == 0 ? GetBottomAlivePlayer() : GetPlayerAt(static_cast<int>(i) - 1);
  }
  return {};
}
