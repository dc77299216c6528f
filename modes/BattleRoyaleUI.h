#pragma once
// The last-bot-standing HUD with its result screen. What is here so far: what
// the UI root asks of it and the level preview the HUD shows while the
// upgrade menu is open (the level's picture, title and author); the rest of
// the HUD comes with the mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/BattleRoyaleResultScreen.h"

class BattleRoyaleUI : public engine::Behaviour {
 public:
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

 protected:
  void OnDestroy() override;

 private:
  void ensureLevelPreview();
  void addEventListeners();
  void removeEventListeners();

  bool _hasAddedEventListeners = false;
};
