#pragma once
// The mode card screens of the title: one for the single-player modes and
// one for the multiplayer modes. Each showing builds one card per entry of
// GameModeData from the card template; a chosen card runs its callback (one
// of the title screen's mode operations). A sub-screen opened from a card
// hides the card box and shows it again when it closes, and focus returns to
// the card that opened it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
}
class UIColorSwapper;

// One card of a mode screen.
struct GameModeCardData {
  // Localisation id of the mode's name, also the mode name sent to analytics.
  std::string NameOfMode;
  // Localisation id of the card's description.
  std::string Description;
  std::function<void()> ClickedCallback;
  // Empty keeps the template's picture.
  std::shared_ptr<engine::Sprite> ThumbnailSprite;
  // Left out on console and mobile flavours.
  bool DisableOnConsoles = false;
};

// A mode card: hover or focus grows it and shows its description; a click
// runs the card's callback.
class GameModeCardButton : public engine::Behaviour,
                           public engine::ISelectHandler,
                           public engine::IDeselectHandler,
                           public engine::IPointerClickHandler {
 public:
  float MouseOverScale = 1.1f;
  std::vector<engine::Ref<UIColorSwapper>> MouseOverColorSwappers;
  engine::Ref<engine::GameObject> DescriptionRoot;
  engine::Ref<engine::Image> ThumbnailImage;
  engine::Ref<engine::Text> ButtonLabel;
  engine::Ref<engine::Text> DescriptionLabel;

  void Initialize(const GameModeCardData& data);
  void PlayIdleAnimation();
  bool WasClicked() const { return _wasClicked; }
  const GameModeCardData& Data() const { return _gameModeData; }
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerDown();

  void OnSelect(engine::BaseEventData&) override { OnPointerEnter(); }
  void OnDeselect(engine::BaseEventData&) override { OnPointerExit(); }
  void OnPointerClick(engine::PointerEventData&) override { OnPointerDown(); }

 protected:
  void Awake() override;

 private:
  std::function<void()> _clickedCallBack;
  engine::Ref<engine::Animator> _animator;
  bool _wasClicked = false;
  GameModeCardData _gameModeData;
};

class GameModeSelectScreen : public engine::Behaviour {
 public:
  std::vector<GameModeCardData> GameModeData;
  engine::Ref<GameModeCardButton> ButtonTemplate;
  engine::Ref<engine::Transform> MainScreenBox;
  engine::Ref<engine::Transform> ButtonContainer;

  void Show();
  void Hide();
  // Shows or hides the card box while a sub-screen is open.
  void SetMainScreenVisible(bool visible);
  void SelectDefaultOrLastButton();
  const std::vector<engine::Ref<GameModeCardButton>>& Buttons() const { return _buttons; }

 private:
  std::vector<engine::Ref<GameModeCardButton>> _buttons;
  engine::Ref<GameModeCardButton> _previouslySelectedMenuItem;
  engine::Ref<engine::GameObject> _previouslySelectedTitleScreenItem;
};
