#pragma once
// The paged grid of the player's active emotes, a second presentation of the
// emote selector for touch screens: it slides out and in with its button,
// shows a page of icons at a time (the next-page button cycles the pages)
// and a tap on an icon plays its emote for the local robot. The emote key
// does nothing here.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteSelectionUIItem.h"
#include "modes/IEmoteSelectionUI.h"

class Character;

class EmoteSelectionGridUI : public engine::Behaviour, public IEmoteSelectionUI {
 public:
  engine::Ref<engine::Transform> IconParent;
  engine::Ref<engine::Animator> AnimationPlayer;
  engine::Ref<engine::Button> SlideButton;
  engine::Ref<engine::Button> NextPageButton;
  int EmotesPerPage = 8;
  engine::Template IconTemplate;

  // Only while the touch controls show their robot controls.
  void Show() override;
  void Hide() override;
  // Slid out.
  bool IsActive() const override { return _isActive; }
  void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls) override;
  void OnLocalEmoteKeyHeld(IFPMoveCommandInput&) override {}
  void OnLocalEmoteKeyUp(bool) override {}

  void SlideOut();
  void SlideIn();
  void OnSlideButtonClicked();
  void OnNextPageClicked();
  int CurrentPage() const { return _currentPage; }
  const std::vector<engine::Ref<EmoteSelectionUIItem>>& Icons() const { return _icons; }

  static EmoteSelectionGridUI* Create(const std::string& name, engine::RectTransform* parent);

 protected:
  void OnDestroy() override;

 private:
  void refreshIcons(bool force);
  void onIconClicked(EmoteSelectionUIItem* icon);
  void onCharacterKilled(Character* killed);

  bool _isActive = false;
  std::vector<engine::Ref<EmoteSelectionUIItem>> _icons;
  InputManager* _inputManager = nullptr;
  EmoteManager* _emoteManager = nullptr;
  engine::Ref<TouchControlsUI> _touchControls;
  bool _listenersAdded = false;
  std::string _iconsBuiltForLanguage;
  int _currentPage = 0;
};
