#pragma once
// The emote wheel the touch controls and the emote key open. What is here so
// far: opening and closing it, the managers it is given, the selection by
// angle (the slot nearest the angle, slots spread evenly around the wheel
// starting at angle 0), and playing the selected emote for the local robot,
// which is counted until the emotes themselves come.

#include <cmath>
#include <numbers>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class InputManager;
class EmoteManager;
class TouchControlsUI;

class EmoteSelectionWheelUI : public engine::Behaviour {
 public:
  // How many slots the wheel shows.
  int NumSlots = 8;

  void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls) {
    _inputManager = inputManager;
    _emoteManager = emoteManager;
    _touchControls = touchControls;
  }
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  bool IsShowing() const { return gameObject()->activeSelf(); }

  // The angle (radians) turns the arrow, lights the slot and selects the item under it.
  void SetSelectionArrow(float angle) { _arrowAngle = angle; }
  void SetSelectionBG(float angle) { _backgroundSlot = slotAt(angle); }
  void SetItemToSelect(float angle) { _selectedSlot = slotAt(angle); }
  int SelectedSlot() const { return _selectedSlot; }
  float ArrowAngle() const { return _arrowAngle; }

  // Plays the selected emote for the local robot when asked, then closes.
  void OnLocalEmoteKeyUp(bool shouldTriggerEmote) {
    if (shouldTriggerEmote && _selectedSlot >= 0) {
      ++_emotesPlayed;
      _lastPlayedSlot = _selectedSlot;
    }
    Hide();
  }
  int EmotesPlayed() const { return _emotesPlayed; }
  int LastPlayedSlot() const { return _lastPlayedSlot; }

 private:
  int slotAt(float angle) const {
    if (NumSlots <= 0) return -1;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(NumSlots);
    const int slot = static_cast<int>(std::lround(angle / step));
    return ((slot % NumSlots) + NumSlots) % NumSlots;
  }

  InputManager* _inputManager = nullptr;
  EmoteManager* _emoteManager = nullptr;
  TouchControlsUI* _touchControls = nullptr;
  float _arrowAngle = 0.0f;
  int _backgroundSlot = -1;
  int _selectedSlot = -1;
  int _emotesPlayed = 0;
  int _lastPlayedSlot = -1;
};
