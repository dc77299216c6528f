#pragma once
// A jetpack button that appears above the finger: while the player drags on
// the move region it sits the offset above where the drag began, and shows
// (and takes touches) once the finger has moved up close to it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class CanvasScaler;
class RectTransform;
namespace mapping {
class TouchButton;
class TouchJoystick;
class TouchRegion;
}  // namespace mapping
}  // namespace engine
class Character;

class TouchControlsJetpackOffsetButton : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchJoystick> _movementJoystick;
  engine::Ref<engine::mapping::TouchRegion> _movementRegion;
  // Height above the drag start, in reference units.
  float _offsetMax = 200.0f;

  void OnRegionBeginDrag(engine::Vector2 position);
  void OnRegionDrag(engine::Vector2 position);
  void OnRegionEndDrag(engine::Vector2 position);
  bool IsButtonShown() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void setShown(bool shown);
  void onUpgradesRefreshed(Character* character);

  engine::Ref<engine::mapping::TouchButton> _touchButton;
  engine::Ref<engine::RectTransform> _touchButtonRectTransform;
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  bool _isDragging = false;
  engine::Vector2 _dragStartPos;
  engine::Vector2 _movementRegionTouchPosition;
  bool _hasAddedEventListeners = false;
  bool _listeningToEvents = false;
};
