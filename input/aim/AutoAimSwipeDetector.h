#pragma once
// Swipe to switch the locked target: while an automatic or side-switched
// lock is held, a release of the look pad that travelled at least five
// pixels picks, among the enemies on the half of the screen the swipe went
// to, the one nearest the middle of the screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace engine {
namespace mapping {
class TouchPad;
}
}  // namespace engine
class AutoAimController;
class CharacterTracker;

class AutoAimSwipeDetector : public engine::Behaviour {
 public:
  static constexpr float SWIPE_DISTANCE_THRESHOLD = 5.0f;

  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<AutoAimController> _autoAimController;

  // The camera robots are projected with; the one rendering the player's
  // view when none is given.
  void SetCamera(engine::Camera* camera) { _camera = camera; }
  // The release of the look pad.
  void OnLookPadPressUp();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Camera* camera() const;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<CharacterTracker> _characterTracker;
  engine::Vector2 _pressDownPos;
  engine::Vector2 _pressUpPos;
  bool _listening = false;
};
