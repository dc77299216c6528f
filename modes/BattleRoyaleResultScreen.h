#pragma once
// The result screen of last bot standing: game over while the match goes
// on (with spectating, placement and kills) or the winner once it settled
// (the stats only to the winner), the next-game or rematch button with the
// rematch requests seen, the main-menu button and the automatic exit. It
// reads the match's manager and the player records and writes no match
// state; the next-game button of a private match asks the server for a
// rematch.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BattleRoyaleResultScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> GameOverLabel;
  engine::Ref<engine::GameObject> WinnerNameHeading;
  engine::Ref<engine::GameObject> SpectateButton;
  engine::Ref<engine::GameObject> ResultsStats;
  engine::Ref<engine::Text> WinnerNameLabel;
  engine::Ref<engine::Text> AutoExitLabel;
  engine::Ref<engine::Text> ResultLabel;
  engine::Ref<engine::Text> KillsLabel;
  engine::Ref<engine::Text> NextGameLabel;
  engine::Ref<engine::Button> NextGameButton;

  bool IsVisible() const { return gameObject()->activeInHierarchy(); }
  // Nothing when already showing.
  void Show();
  void Hide();
  // What the screen shows for the match now.
  void Refresh();
  void OnSpectateClicked();
  void OnMainMenuButtonClicked();
  void OnNextGameClicked();
  int GetNumPlayersWantingRematch() const { return _numPlayersWantingRematch; }

  // The screen with its labels and buttons, hidden.
  static BattleRoyaleResultScreen* Create(engine::RectTransform* parent);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void addEventListeners();
  void removeEventListeners();
  void refreshKills();
  void refreshPlacement();
  void refreshNextGameButton();
  void onRematchRequested();

  engine::Ref<engine::Animator> _animator;
  bool _hasAddedEventListeners = false;
  bool _hasIntroAnimationShowedButtons = true;
  bool _hasSelectedNextGame = false;
  int _numPlayersWantingRematch = 0;
  bool _hasLeft = false;
};
