#pragma once
// The screen that ends an endless co-op run on every peer: the level reached
// and its tier, "Main menu", and "Play again!" with the count of players who
// asked for a rematch, (2/4) say. A player's click is sent to everyone and
// counted when it arrives, his own included.
//
// A request counts once per sending connection per show, so the count never
// passes the number of players. On a client every request arrives relayed by
// the server, so there the requests cannot be told apart by sender and the
// count is held at the number of players instead.

#include <cstdint>
#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/schema/events/GlobalEventListener.h"

namespace engine {
class RectTransform;
}

class EndlessCoopResultScreen : public GlobalEventListener {
 public:
  engine::Ref<engine::Text> LevelReachedLabel;
  engine::Ref<engine::Text> DifficultyLabel;
  engine::Ref<engine::Button> MainMenuButton;
  engine::Ref<engine::Button> NextHumanButton;
  engine::Ref<engine::Text> NextHumanLabel;
  float ControllerSelectDelayTime = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> ElementsToHideInPhotoMode;

  static EndlessCoopResultScreen* Create(engine::RectTransform* parent);

  void Show(float waitTimeBeforeShowing = 0.0f);
  void Hide();
  bool IsShowing() const { return _isShowing; }
  DifficultyTier GetDifficultyTierReached() const { return _difficultyTierReached; }
  int GetNumPlayersWantingRematch() const { return _numPlayersWantingRematch; }
  void OnNextHumanClicked();
  void OnMainMenuClicked();

  // A peer's rematch request arrived: passed on as "MultiplayerClientWantsToPlayAgain"
  // with the sending connection (0: this peer).
  void OnEvent(ClientWantsToPlayAgainEvent& evnt) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void playIntro();
  void refreshPhotoModeVisibility();
  void refreshNextHumanText();
  void onClientWantsToPlayAgain(std::uint32_t senderConnection);

  bool _isShowing = false;
  DifficultyTier _difficultyTierReached = DifficultyTier::None;
  bool _hasAddedEventListeners = false;
  engine::Ref<engine::Animator> _animator;
  std::int32_t _numPlayersWantingRematch = 0;
  std::vector<std::uint32_t> _rematchSenders;
};
