#pragma once
// A sprite with a pointer collider that works as a button: shows its down
// sprite while pressed and calls its listener when a press that began on it
// is released; a disabled button ignores the pointer. The pointer reaches it
// through OnMouseDown and OnMouseUp.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Sprite.h"

class SimpleSpriteButton : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> UpSprite;
  std::shared_ptr<engine::Sprite> DownSprite;
  std::shared_ptr<engine::Sprite> DisabledSprite;

  void SetListener(const engine::Delegate<void()>& listener) { _buttonPressedListener = listener; }
  void Enable() {
    _enabled = true;
    _shownSprite = UpSprite;
  }
  void Disable(bool changeLabel) {
    _enabled = false;
    if (changeLabel) _shownSprite = DisabledSprite;
  }
  const std::shared_ptr<engine::Sprite>& GetShownSprite() const { return _shownSprite; }

  void OnMouseDown() {
    if (!_enabled) return;
    _pressed = true;
    _shownSprite = DownSprite;
  }
  // A release after a press that began here, wherever the pointer is now.
  void OnMouseUp() {
    if (!_pressed) return;
    _pressed = false;
    if (!_enabled) return;
    _shownSprite = UpSprite;
    if (_buttonPressedListener) _buttonPressedListener.Invoke();
  }

 private:
  bool _enabled = true;
  bool _pressed = false;
  std::shared_ptr<engine::Sprite> _shownSprite;
  engine::Delegate<void()> _buttonPressedListener;
};
