#pragma once
// What the in-game emote selector offers the robot controller and the UI
// root, whichever presentation shows it (the wheel or the paged grid).

class IFPMoveCommandInput;
class InputManager;
class EmoteManager;
class TouchControlsUI;

class IEmoteSelectionUI {
 public:
  virtual ~IEmoteSelectionUI() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsActive() const = 0;
  virtual void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls) = 0;
  virtual void OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand) = 0;
  virtual void OnLocalEmoteKeyUp(bool shouldTriggerEmote) = 0;
};
