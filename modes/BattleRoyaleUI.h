#pragma once
// The last-bot-standing HUD with its result screen: the practice-area and
// start texts and the voiced start countdown with its animation while the
// players wait and are fetched, the number of humans left (pulsing when it
// changes), the level preview while the upgrade menu is open (the level's
// picture, title and author), and the result screen with the player list
// once the local player is out or the match has settled. It writes no match
// state.

#include "core/util/TweenHash.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/BattleRoyaleResultScreen.h"

class Character;
class TweenMover;

class BattleRoyaleUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> WaitingRoomLabel;
  engine::Ref<engine::Text> TimeToStartLabel;
  engine::Ref<engine::Text> HumansLeftAliveLabel;
  engine::Ref<engine::GameObject> HumansLeftUIRoot;
  engine::Ref<TweenMover> HumansAliveMover;
  TweenHash HumansAliveUpHash;
  TweenHash HumanAliveDownHash;
  engine::Vector3 HumansAliveScaledUpScale{1.3f, 1.3f, 1.3f};
  // The countdown's animator (bool "IsCountingDown", states "CountDownTick" and "Outro").
  engine::Ref<engine::Animator> CountdownAnimator;
  engine::Ref<BattleRoyaleResultScreen> ResultScreen;
  // The level preview; made from data/ui/battle_royale_preview.json on the
  // first Show when the scene sets none.
  engine::Ref<engine::GameObject> LevelPreviewImageRoot;
  engine::Ref<engine::Text> LevelPreviewNameLabel;
  engine::Ref<engine::Text> LevelPreviewAuthorLabel;
  engine::Ref<engine::Image> LevelPreviewImage;

  // The result screen is shown.
  bool ShouldEnableMouseCursor() const { return ResultScreen && ResultScreen->IsVisible(); }
  // Activates the HUD with the result screen and the level preview hidden;
  // from the first Show on the HUD follows the upgrade menu.
  void Show();
  // Deactivates the HUD; it no longer follows the upgrade menu.
  void Hide();
  // The current level's picture (a hosted level's downloaded thumbnail, else
  // the built-in one), title and "by" author, shown.
  void ShowLevelPreview();
  void HideLevelPreview();
  // What each stage shows (clients).
  void RefreshVisibility();
  void RefreshCountdown();
  void RefreshHumansLeft();
  void OnLocalPlayerEliminated();

  // The parts of the HUD built under the screen (the level preview comes on first Show).
  static BattleRoyaleUI* Create(engine::RectTransform* parent);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ensureLevelPreview();
  void addEventListeners();
  void removeEventListeners();
  void showResultScreenAndPlayerList();
  void pulseHumansLeft();
  void onCharacterAddedOrKilled(Character* character);

  bool _hasAddedEventListeners = false;
  int _lastHumansAliveCount = -1;
  int _lastCountdownNumberDisplayed = -1;
};
