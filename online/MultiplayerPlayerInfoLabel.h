#pragma once
// One row of the player list: the player's name as other players see it, his
// ping and kills, a mark while he is the one being spectated, coloured as
// in the match (colour 0) or out of it (colour 1). The row names its player
// by backend id and reads his record from the player registry at each
// refresh, so a record that has gone leaves an empty row, never a stale one.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class IPlayerInfoState;
class UIColorSwapper;

class MultiplayerPlayerInfoLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> PlayerNameLabel;
  engine::Ref<engine::Text> PingLabel;
  engine::Ref<engine::Text> KillsLabel;
  engine::Ref<engine::GameObject> SpectatingIndicator;
  std::vector<engine::Ref<UIColorSwapper>> ColorSwappers;
  // How much larger the kills text grows for a moment when the count changes.
  float KillCounterBigScale = 1.5f;
  // Seconds of each half of that pop.
  float KillFlashSeconds = 0.12f;

  // A row under the list, with its texts (laid out by data/ui/player_info_label.json).
  static MultiplayerPlayerInfoLabel* Create(engine::RectTransform* parent);

  void Initialize(const IPlayerInfoState& playerState);
  // Reads the record again (nothing when it has gone).
  void RefreshVisuals(bool isInitialRefresh);
  // The player's backend id; empty when his record has gone or is off the network.
  std::string GetPlayFabID() const;
  int GetKills() const;
  bool IsPlayerInMatch() const { return _isPlayerStillInMatch; }
  void SnapToTargetPosition(const engine::Vector2& position);
  void TweenToTargetPosition(const engine::Vector2& position);
  // Where a kill line beside this row ends: just left of the name.
  float GetKillFeedXOffset() const;
  engine::RectTransform* rectTransform() const;
  // Players still in the match first, then more kills, then names in order.
  static int CompareByAliveKillsAndName(const MultiplayerPlayerInfoLabel& label1,
                                        const MultiplayerPlayerInfoLabel& label2);

 private:
  const IPlayerInfoState* record() const;
  engine::Routine popKills();
  engine::Routine glideTo(engine::Vector2 position);

  std::string _playFabID;
  bool _isPlayerStillInMatch = true;
  int _lastKillCountDisplayed = 0;
  engine::RoutineHandle _glide;
};
