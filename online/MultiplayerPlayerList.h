#pragma once
// The list of players in an online match: one row per player shown to
// players, those still in the match first, then by kills, then by name. While
// it is open it replaces the kill feed, placing each kill's line beside the
// victim's row; the spectator's next and previous player follow its order.
// It refreshes on every kill, kill count, change in the players, pause of
// spectating and change of the spectated player.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerPlayerInfoLabel.h"

class MultiplayerKillEvent;

class MultiplayerPlayerList : public engine::Behaviour {
 public:
  float Spacing = 34.0f;
  float PaddingBottom = 12.0f;
  // The kills column's header (hidden in co-op).
  engine::Ref<engine::Text> KillLabel;
  // Where the first row stands.
  engine::Vector2 LabelAnchor{0.0f, -40.0f};

  // The list, hidden, with its header row (laid out by data/ui/player_list.json).
  static MultiplayerPlayerList* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void ToggleVisibility() { IsVisible() ? Hide() : Show(); }
  bool IsVisible() const { return gameObject()->activeSelf(); }
  // The players still in the match (the rows before the first one out).
  int GetNumAlivePlayers() const;
  engine::Vector2 GetTargetPosition(int index) const;
  MultiplayerPlayerInfoLabel* getLabelWithPlayFabID(const std::string& playFabID) const;
  // The rows in their order.
  const std::vector<engine::Ref<MultiplayerPlayerInfoLabel>>& GetLabels() const { return _labelList; }
  void refreshLabels();

  // The spectator's steps over the rows (backend ids; empty: none): the
  // first row when its player is still in the match; the last such row; the
  // row after the given player's (wrapping to the top past the living); the
  // row before it (the bottom from the first row); the row at an index.
  std::string GetTopAlivePlayer() const;
  std::string GetBottomAlivePlayer() const;
  std::string GetNextAlivePlayer(const std::string& currentPlayFabID) const;
  std::string GetPreviousAlivePlayer(const std::string& currentPlayFabID) const;
  std::string GetPlayerAt(int index) const;

 protected:
  void OnDestroy() override { listen(false); }

 private:
  void listen(bool on);
  void onKillEventReceived(MultiplayerKillEvent* kill);
  void onRecordChanged(IPlayerInfoState*) { refreshLabels(); }

  std::vector<engine::Ref<MultiplayerPlayerInfoLabel>> _labelList;
  std::vector<MultiplayerPlayerInfoLabel*> _kept;
  std::vector<IPlayerInfoState*> _records;
  bool _hasAddedEventListeners = false;
  bool _hasDoneShowRefresh = true;
};
