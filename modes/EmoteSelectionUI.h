#pragma once
// The emote selector of the in-game UI: the robot controller hands it the
// emote key each tick and it forwards to the current presentation. The
// wheel is current in every input mode; the paged grid is built beside it
// and stays hidden. It closes the current presentation when the input mode
// changes and when the touch controls switch to the spaceship.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteSelectionGridUI.h"
#include "modes/EmoteSelectionWheelUI.h"
#include "modes/IEmoteSelectionUI.h"

class IFPMoveCommandInput;
class InputManager;
class EmoteManager;
class TouchControlsUI;
enum class TouchControlsScheme;

class EmoteSelectionUI : public engine::Behaviour, public IEmoteSelectionUI {
 public:
  engine::Ref<EmoteSelectionWheelUI> Wheel;
  engine::Ref<EmoteSelectionGridUI> Grid;

  void Show() override;
  void Hide() override;
  bool IsActive() const override;
  // Keeps the three references only.
  void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls) override;
  void OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand) override;
  void OnLocalEmoteKeyUp(bool shouldTriggerEmote) override;

  IEmoteSelectionUI* CurrentSelector() const { return selector(); }

  // The selector with its wheel and grid, under the parent.
  static EmoteSelectionUI* Create(engine::RectTransform* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  IEmoteSelectionUI* selector() const;
  void onInterfaceInputModeChanged();
  void onControlSchemeChanged(TouchControlsScheme scheme);

  // The wheel (the grid is never made current).
  engine::Ref<EmoteSelectionWheelUI> _currentSelector;
  engine::Ref<TouchControlsUI> _touchControls;
  InputManager* _inputManager = nullptr;
  EmoteManager* _emoteManager = nullptr;
  bool _listening = false;
};
