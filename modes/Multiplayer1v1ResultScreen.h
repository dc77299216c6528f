#pragma once
// The duel's result screen: the winner's name, the countdown to the
// automatic exit once the server is about to close the match, the main-menu
// button and the next game: a new random duel, or in a duel by invite a
// rematch, counted "(1/2)" as the players ask. Its colours say whether the
// local player won. Buttons take the mouse, the controller and touches.

#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIColorSwapper.h"

class Multiplayer1v1ResultScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> WinnerName;
  engine::Ref<engine::Text> AutoExitLabel;
  engine::Ref<engine::Text> NextGameLabel;
  engine::Ref<engine::Button> NextGameButton;
  engine::Ref<engine::Button> MainMenuButton;
  std::vector<engine::Ref<UIColorSwapper>> ColorSwappers;

  // The screen "WinUI" under the parent, hidden, its look from data/ui/duel_result.json.
  static Multiplayer1v1ResultScreen* Create(engine::RectTransform* parent);

  // Showing starts the screen afresh: no rematch asked, the next-game button
  // usable, the intro, the winner, the colours; hiding stops the count.
  void SetVisible(bool visible);
  bool IsVisible() const { return gameObject()->activeSelf(); }
  int GetNumPlayersWantingRematch() const { return _numPlayersWantingRematch; }
  void OnNextGameClicked();
  void OnMainMenuButtonClicked();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void updateNextGameLabel();
  void onClientWantsToPlayAgain(std::uint32_t senderConnection);
  void listen(bool on);

  int _numPlayersWantingRematch = 0;
  bool _hasAddedEventListeners = false;
  bool _hasIntroAnimationShowedButtons = true;
  int _shownAutoExitSeconds = -1;
  engine::Ref<engine::Animator> _animator;
};
