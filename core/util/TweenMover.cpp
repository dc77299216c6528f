/*
 * Starts tweens on its own object through TweenRunner and keeps the callers' completion callbacks
 * in member slots until they fire. Moves, scales and rotations go straight to the runner;
 * single-axis moves and the camera, image, rectangle and light changes run as number tweens whose
 * steps write the value back. A kind of tween that reports completion has one slot, so a second
 * call of that kind replaces the callback of the first. StopAllTweens drops waiting callbacks
 * without calling them.
 */
#include "core/util/TweenMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

namespace {

using Step = TweenRunner::Step;
using Complete = TweenRunner::Complete;

}  // namespace

// Empties the slot before calling, because the callback may start the next tween of the same kind
// and store a new callback there. Clearing afterwards would erase that new one. It also means a
// stored callback runs at most once.
void TweenMover::fire(Callback& slot) {
  if (!slot) return;
  const Callback callback = slot;
  slot = nullptr;
  callback.Invoke();
}

// Same order as in fire, but it clears two slots: the callback may call TweenNumberTo again, which
// fills both, so both must be empty before the call.
void TweenMover::onTweenNumberToComplete() {
  if (!_tweenNumberToCompleteCallback) return;
  const Callback callback = _tweenNumberToCompleteCallback;
  _tweenNumberToCompleteCallback = nullptr;
  _tweenNumberToUpdateCallback = nullptr;
  callback.Invoke();
}

void TweenMover::onTweenNumberToUpdate(float value) {
  // The slot can be empty, either because the caller passed no update callback or because
  // completion or StopAllTweens cleared it.
  if (_tweenNumberToUpdateCallback) _tweenNumberToUpdateCallback.Invoke(value);
}

// Both callbacks are held in members and the runner is given only the two forwarding methods.
// Calling this while an earlier number tween is still running therefore redirects that tween's
// reports to the new callbacks as well.
void TweenMover::TweenNumberTo(float from, float to, const TweenHash& tweenHash, const Callback& completeCallback,
                               const UpdateCallback& updateCallback) {
  _tweenNumberToCompleteCallback = completeCallback;
  _tweenNumberToUpdateCallback = updateCallback;
  TweenRunner::ValueTo(*gameObject(), from, to, tweenHash.GetHash(),
                       Step::Bind(this, &TweenMover::onTweenNumberToUpdate),
                       Complete::Bind(this, &TweenMover::onTweenNumberToComplete));
}

void TweenMover::MoveTo(const Vector3& targetPosition, const TweenHash& tweenHash, const Callback& completeCallback) {
  // Stored before the tween starts, so a completion that came during the call would already find
  // it.
  _moveToCompleteCallback = completeCallback;
  TweenRunner::MoveTo(*gameObject(), targetPosition, tweenHash.GetHash(),
                      Complete::Bind(this, [this] { fire(_moveToCompleteCallback); }));
}

void TweenMover::MoveTo(const std::vector<Vector3>& targetPositions, const TweenHash& tweenHash,
                        const Callback& completeCallback) {
  // Shares its slot with the single-target MoveTo, so starting either one replaces a callback
  // still waiting from the other.
  _moveToCompleteCallback = completeCallback;
  TweenRunner::MoveTo(*gameObject(), targetPositions, tweenHash.GetHash(),
                      Complete::Bind(this, [this] { fire(_moveToCompleteCallback); }));
}

void TweenMover::ScaleTo(const Vector3& targetScale, const TweenHash& tweenHash,
                         const Callback& scaleCompleteCallback) {
  _scaleCompleteCallback = scaleCompleteCallback;
  TweenRunner::ScaleTo(*gameObject(), targetScale, tweenHash.GetHash(),
                       Complete::Bind(this, [this] { fire(_scaleCompleteCallback); }));
}

// The completion handler keeps a reference to the slot, not a copy, so the slot must be a member
// that outlives the tween; a local variable would dangle. Separate slots for x, y and z let three
// axis moves run together, each with its own callback.
void TweenMover::moveAxisTo(int axis, float target, const TweenHash& tweenHash, const Callback& completeCallback,
                            Callback& slot) {
  slot = completeCallback;
  // The start value is the object's position on that axis at the time of the call.
  TweenRunner::ValueTo(*gameObject(), transform()->position()[axis], target, tweenHash.GetHash(),
                       Step::Bind(this,
                                  [this, axis](float value) {
                                    // The position is read afresh at each step and one component
                                    // replaced, so the other two axes stay free for other tweens
                                    // or code to move. Writing back a position saved at the start
                                    // would undo their motion.
                                    Vector3 p = transform()->position();
                                    p[axis] = value;
                                    transform()->SetPosition(p);
                                  }),
                       Complete::Bind(this, [&slot] { fire(slot); }));
}

void TweenMover::MoveXTo(float targetX, const TweenHash& tweenHash, const Callback& completeCallback) {
  moveAxisTo(0, targetX, tweenHash, completeCallback, _moveXToCompleteCallback);
}

void TweenMover::MoveYTo(float targetY, const TweenHash& tweenHash, const Callback& completeCallback) {
  moveAxisTo(1, targetY, tweenHash, completeCallback, _moveYToCompleteCallback);
}

void TweenMover::MoveZTo(float targetZ, const TweenHash& tweenHash, const Callback& completeCallback) {
  moveAxisTo(2, targetZ, tweenHash, completeCallback, _moveZToCompleteCallback);
}

void TweenMover::RotateTo(const Vector3& eulerAngles, const TweenHash& tweenHash, const Callback& completeCallback) {
  _rotateToCompleteCallback = completeCallback;
  TweenRunner::RotateTo(*gameObject(), eulerAngles, tweenHash.GetHash(),
                        Complete::Bind(this, [this] { fire(_rotateToCompleteCallback); }));
}

// The value tweens below need their component on this object; without it
// they do nothing.

void TweenMover::FieldOfViewTo(float targetValue, const TweenHash& tweenHash) {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  TweenRunner::ValueTo(*gameObject(), camera->fieldOfView(), targetValue, tweenHash.GetHash(),
                       Step::Bind(this, [this](float value) {
                         // Looks the camera up again at each step instead of keeping the pointer
                         // from the start, so steps do nothing once the component is gone.
                         if (auto* c = GetComponent<engine::Camera>()) c->SetFieldOfView(value);
                       }));
}

void TweenMover::ImageFillTo(float targetValue, const TweenHash& tweenHash) {
  // The image is kept in a member shared with ImageAlphaTo. Both look it up on this same object,
  // so fill and alpha tweens can use it side by side.
  _image = GetComponent<engine::Image>();
  if (!_image) return;
  TweenRunner::ValueTo(*gameObject(), _image->fillAmount(), targetValue, tweenHash.GetHash(),
                       Step::Bind(this, [this](float value) {
                         // Tested at each step because StopAllTweens clears the member.
                         if (_image) _image->SetFillAmount(value);
                       }));
}

void TweenMover::ImageAlphaTo(float targetValue, const TweenHash& tweenHash) {
  _image = GetComponent<engine::Image>();
  if (!_image) return;
  TweenRunner::ValueTo(*gameObject(), _image->color().a, targetValue, tweenHash.GetHash(),
                       Step::Bind(this, [this](float value) {
                         if (!_image) return;
                         // Starts from the image's present colour so that only alpha changes; red,
                         // green and blue set by other code during the fade are kept.
                         engine::Color color = _image->color();
                         color.a = value;
                         _image->SetColor(color);
                       }));
}

void TweenMover::RectTransformWidthTo(float targetValue, const TweenHash& tweenHash) {
  _rectTransform = GetComponent<engine::RectTransform>();
  if (!_rectTransform) return;
  TweenRunner::ValueTo(*gameObject(), _rectTransform->sizeDelta().x, targetValue, tweenHash.GetHash(),
                       Step::Bind(this, [this](float value) {
                         if (!_rectTransform) return;
                         // Reads the present size so that a height changed during the tween is
                         // kept.
                         engine::Vector2 size = _rectTransform->sizeDelta();
                         size.x = value;
                         _rectTransform->SetSizeDelta(size);
                       }));
}

void TweenMover::AnchoredPositionTo(const engine::Vector2& targetPosition, const TweenHash& tweenHash) {
  _rectTransform = GetComponent<engine::RectTransform>();
  if (!_rectTransform) return;
  // The start is captured by value and stays fixed for the whole tween. From x 100 to x 300, a
  // step value of 0.25 gives 100 + 200 * 0.25 = 150. Both components are written at each step, so
  // other changes to the anchored position are overwritten while this runs.
  const engine::Vector2 from = _rectTransform->anchoredPosition();
  // One value from 0 to 1 drives both components along the same curve.
  TweenRunner::ValueTo(*gameObject(), 0.0f, 1.0f, tweenHash.GetHash(),
                       Step::Bind(this, [this, from, targetPosition](float t) {
                         if (_rectTransform) _rectTransform->SetAnchoredPosition(from + (targetPosition - from) * t);
                       }));
}

void TweenMover::LightShadowStrengthTo(float targetValue, const TweenHash& tweenHash) {
  // Shares the member with LightIntensityTo, which finds the same component, so strength and
  // intensity can change at the same time.
  _light = GetComponent<engine::Light>();
  if (!_light) return;
  TweenRunner::ValueTo(*gameObject(), _light->shadowStrength(), targetValue, tweenHash.GetHash(),
                       Step::Bind(this, [this](float value) {
                         if (_light) _light->SetShadowStrength(value);
                       }));
}

void TweenMover::LightIntensityTo(float targetValue, const TweenHash& tweenHash,
                                  const Callback& completeCompleteCallback) {
  _lightIntensityToCompleteCallback = completeCompleteCallback;
  _light = GetComponent<engine::Light>();
  // Without a light no tween starts, so this call does not lead to the completion callback being
  // run.
  if (!_light) return;
  TweenRunner::ValueTo(*gameObject(), _light->intensity(), targetValue, tweenHash.GetHash(),
                       Step::Bind(this,
                                  [this](float value) {
                                    if (_light) _light->SetIntensity(value);
                                  }),
                       Complete::Bind(this, [this] { fire(_lightIntensityToCompleteCallback); }));
}

// Stops the runner first, then empties the targets and callbacks the steps and completions rely
// on. Callers waiting for a completion are not told, so they must not depend on the callback after
// a stop. A new slot or cached component needs a line here too, or it would survive the stop.
void TweenMover::StopAllTweens() {
  TweenRunner::Stop(*gameObject());
  _image = nullptr;
  _rectTransform = nullptr;
  _light = nullptr;
  _moveToCompleteCallback = nullptr;
  _moveXToCompleteCallback = nullptr;
  _moveYToCompleteCallback = nullptr;
  _moveZToCompleteCallback = nullptr;
  _scaleCompleteCallback = nullptr;
  _rotateToCompleteCallback = nullptr;
  _lightIntensityToCompleteCallback = nullptr;
  _tweenNumberToCompleteCallback = nullptr;
  _tweenNumberToUpdateCallback = nullptr;
}
