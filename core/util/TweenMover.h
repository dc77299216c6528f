#pragma once
// Put on an object to animate it: one operation per kind of tween (position,
// path, scale, rotation, a single axis, a number, a camera's field of view,
// an image's fill or alpha, a rectangle's width or anchored position, a
// light's shadow strength or intensity). Each reads its start value from the
// object, hands the tween to the runner and relays steps and completion to
// the caller. Each kind keeps one completion slot: a callback runs at most
// once, and a newer tween of the kind takes the slot over.

#include <vector>

#include "core/util/TweenHash.h"
#include "core/util/TweenRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Light;
class RectTransform;
}  // namespace engine

class TweenMover : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void()>;
  using UpdateCallback = engine::Delegate<void(float)>;

  void TweenNumberTo(float from, float to, const TweenHash& tweenHash, const Callback& completeCallback = nullptr,
                     const UpdateCallback& updateCallback = nullptr);
  void MoveTo(const engine::Vector3& targetPosition, const TweenHash& tweenHash,
              const Callback& completeCallback = nullptr);
  void MoveTo(const std::vector<engine::Vector3>& targetPositions, const TweenHash& tweenHash,
              const Callback& completeCallback = nullptr);
  void ScaleTo(const engine::Vector3& targetScale, const TweenHash& tweenHash,
               const Callback& scaleCompleteCallback = nullptr);
  void MoveXTo(float targetX, const TweenHash& tweenHash, const Callback& completeCallback = nullptr);
  void MoveYTo(float targetY, const TweenHash& tweenHash, const Callback& completeCallback = nullptr);
  void MoveZTo(float targetZ, const TweenHash& tweenHash, const Callback& completeCallback = nullptr);
  void RotateTo(const engine::Vector3& eulerAngles, const TweenHash& tweenHash,
                const Callback& completeCallback = nullptr);
  void FieldOfViewTo(float targetValue, const TweenHash& tweenHash);
  void ImageFillTo(float targetValue, const TweenHash& tweenHash);
  void ImageAlphaTo(float targetValue, const TweenHash& tweenHash);
  void RectTransformWidthTo(float targetValue, const TweenHash& tweenHash);
  void AnchoredPositionTo(const engine::Vector2& targetPosition, const TweenHash& tweenHash);
  void LightShadowStrengthTo(float targetValue, const TweenHash& tweenHash);
  void LightIntensityTo(float targetValue, const TweenHash& tweenHash,
                        const Callback& completeCompleteCallback = nullptr);

  // Ends every tween of the object at once, without steps or completions, and
  // forgets the looked-up components and the stored callbacks.
  void StopAllTweens();

 private:
  // Empties a slot, then calls what it held.
  static void fire(Callback& slot);
  // Tweens one axis (0 x, 1 y, 2 z) of the position, reporting through slot.
  void moveAxisTo(int axis, float target, const TweenHash& tweenHash, const Callback& completeCallback, Callback& slot);
  void onTweenNumberToComplete();
  void onTweenNumberToUpdate(float value);

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Light> _light;
  Callback _moveToCompleteCallback;
  Callback _moveXToCompleteCallback;
  Callback _moveYToCompleteCallback;
  Callback _moveZToCompleteCallback;
  Callback _scaleCompleteCallback;
  Callback _rotateToCompleteCallback;
  Callback _lightIntensityToCompleteCallback;
  Callback _tweenNumberToCompleteCallback;
  UpdateCallback _tweenNumberToUpdateCallback;
};
