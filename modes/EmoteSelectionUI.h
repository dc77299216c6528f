#pragma once
// The emote selector of the in-game UI: the robot controller hands it the
// emote key each tick and it forwards to the current presentation, the
// wheel. It closes the wheel when the input mode changes and when the touch
// controls switch to the spaceship.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteSelectionWheelUI.h"

class IFPMoveCommandInput;
class InputManager;
class EmoteManager;
class TouchControlsUI;
enum class TouchControlsScheme;

class EmoteSelectionUI : public engine::Behaviour {
 public:
  engine::Ref<EmoteSelectionWheelUI> Wheel;

  void Show();
  void Hide();
  bool IsActive() const;
  // Keeps the three references only.
  void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls);
  void OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand);
  void OnLocalEmoteKeyUp(bool shouldTriggerEmote);

  EmoteSelectionWheelUI* CurrentSelector() const { return selector(); }

  // The selector with its wheel, under the parent.
  static EmoteSelectionUI* Create(engine::RectTransform* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  EmoteSelectionWheelUI* selector() const;
  void onInterfaceInputModeChanged();
  void onControlSchemeChanged(TouchControlsScheme scheme);

  engine::Ref<EmoteSelectionWheelUI> _currentSelector;
  engine::Ref<TouchControlsUI> _touchControls;
  InputManager* _inputManager = nullptr;
  EmoteManager* _emoteManager = nullptr;
  bool _listening = false;
};
