/*
 * Steps the tweens of one object each frame. The static calls build a record, fetch or add the
 * target's runner and pass the record to add, which fills in the timing and drops a rival of the
 * same kind. Update then counts down the delay, reads the start value at the first step and
 * applies eased progress. Finished records leave the list before their completions run, so a
 * completion can start the next tween. Changes made to the list during a walk are noticed through
 * _generation.
 */
#include "core/util/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

namespace {

Vector3 EaseVector(EaseType type, const Vector3& a, const Vector3& b, float t) {
  return Vector3{Ease(type, a.x, b.x, t), Ease(type, a.y, b.y, t), Ease(type, a.z, b.z, t)};
}

// The point at a share of the way (by length) along the polyline that starts
// at `start` and runs through `points`.
Vector3 PointOnPath(const Vector3& start, const std::vector<Vector3>& points, float share) {
  // An empty path leaves the object where it began, and it must be caught here because back()
  // needs at least one point.
  if (points.empty()) return start;
  float total = 0.0f;
  Vector3 previous = start;
  for (const Vector3& point : points) {
    total += (point - previous).magnitude();
    previous = point;
  }
  if (total <= 0.0f) return points.back();
  // With start (0,0,0), points (3,0,0) and (3,1,0) and share 0.875, the total is 4 and left is
  // 3.5. The first segment uses up 3, and the remaining 0.5 of the second gives (3,0.5,0).
  float left = share * total;
  previous = start;
  for (const Vector3& point : points) {
    const float segment = (point - previous).magnitude();
    // The segment > 0 test keeps a repeated point from causing 0/0 when left is 0. A negative
    // share passes the first test too and extends the first real segment backwards.
    if (left <= segment && segment > 0.0f) return previous + (point - previous) * (left / segment);
    left -= segment;
    previous = point;
  }
  // Reached when the share exceeds 1 or rounding leaves a small rest; the path is not extended
  // past its last point.
  return points.back();
}

}  // namespace

TweenRunner& TweenRunner::On(engine::GameObject& target) {
  TweenRunner* runner = target.GetComponent<TweenRunner>();
  return runner != nullptr ? *runner : *target.AddComponent<TweenRunner>();
}

// Value tweens skip the replacement below, so several can run side by side on one object. A
// negative delay counts as none, while the duration is kept as given and Update handles zero or
// less.
void TweenRunner::add(Running tween, const TweenArguments& arguments) {
  tween.ease = arguments.easeType();
  tween.isLocal = arguments.isLocal();
  tween.ignoreTimeScale = arguments.ignoreTimeScale();
  tween.delayLeft = std::max(0.0f, arguments.delay());
  tween.duration = arguments.time();
  if (tween.kind != Kind::Value) {
    // A straight move and a path both write the position, so they count as one kind and replace
    // each other. World or parent space makes no difference here.
    const Kind kind = tween.kind == Kind::MovePath ? Kind::Move : tween.kind;
    const auto sameKind = [kind](const Running& other) {
      return (other.kind == Kind::MovePath ? Kind::Move : other.kind) == kind;
    };
    if (std::any_of(_tweens.begin(), _tweens.end(), sameKind)) {
      std::erase_if(_tweens, sameKind);
      // Erasing shifts the records behind the removed one, so a walk in progress could no longer
      // rely on its index.
      ++_generation;
    }
  }
  _tweens.push_back(std::move(tween));
}

// Scale is read in parent space whatever isLocal says, matching what apply writes.
Vector3 TweenRunner::read(Kind kind, bool isLocal) const {
  const engine::Transform* t = transform();
  switch (kind) {
    case Kind::Move:
    case Kind::MovePath: return isLocal ? t->localPosition() : t->position();
    case Kind::Scale: return t->localScale();
    case Kind::Rotate: return isLocal ? t->localEulerAngles() : t->eulerAngles();
    case Kind::Value: break;
  }
  return Vector3::zero();
}

// Runs once the delay is over, so a waiting tween starts from where the object is by then, not
// from where it was when requested. A value tween keeps the start number its caller gave.
void TweenRunner::begin(Running& tween) {
  tween.started = true;
  if (tween.kind == Kind::Value) return;
  tween.from = read(tween.kind, tween.isLocal);
  // Going from 350 to 10, DeltaAngle gives 20 and the target becomes 370, so plain interpolation
  // passes through 360 instead of sweeping back 340 degrees.
  if (tween.kind == Kind::Rotate) {
    // Each angle turns the short way round.
    tween.to = Vector3{tween.from.x + engine::Mathf::DeltaAngle(tween.from.x, tween.to.x),
                       tween.from.y + engine::Mathf::DeltaAngle(tween.from.y, tween.to.y),
                       tween.from.z + engine::Mathf::DeltaAngle(tween.from.z, tween.to.z)};
  }
}

void TweenRunner::apply(Running& tween, float progress) {
  engine::Transform* t = transform();
  switch (tween.kind) {
    case Kind::Move: {
      const Vector3 p = EaseVector(tween.ease, tween.from, tween.to, progress);
      tween.isLocal ? t->SetLocalPosition(p) : t->SetPosition(p);
      break;
    }
    case Kind::MovePath: {
      // The ease bends the share of the path's length, not the coordinates, so unevenly spaced
      // points do not change the pace.
      const Vector3 p = PointOnPath(tween.from, tween.path, Ease(tween.ease, 0.0f, 1.0f, progress));
      tween.isLocal ? t->SetLocalPosition(p) : t->SetPosition(p);
      break;
    }
    case Kind::Scale: t->SetLocalScale(EaseVector(tween.ease, tween.from, tween.to, progress)); break;
    case Kind::Rotate: {
      const Vector3 e = EaseVector(tween.ease, tween.from, tween.to, progress);
      tween.isLocal ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e);
      break;
    }
    case Kind::Value:
      if (tween.onUpdate) tween.onUpdate.Invoke(Ease(tween.ease, tween.from.x, tween.to.x, progress));
      break;
  }
}

void TweenRunner::Update() {
  const unsigned generation = _generation;
  // The size is read again on every pass, so a value tween added by a step handler is already
  // visited in this walk.
  for (std::size_t i = 0; i < _tweens.size(); ++i) {
    Running* tween = &_tweens[i];
    float dt = tween->ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (tween->delayLeft > 0.0f) {
      tween->delayLeft -= dt;
      if (tween->delayLeft > 0.0f) continue;
      // The part of the frame beyond the delay counts as tween time: with 0.01 s left and a 0.016
      // s frame, the tween begins with 0.006 s elapsed.
      dt = -tween->delayLeft;
      tween->delayLeft = 0.0f;
    }
    if (!tween->started) begin(*tween);
    tween->elapsed += dt;
    // A duration of zero or less finishes at the first step and never reaches the division below.
    // The last step uses exactly 1, however far elapsed has overshot.
    const bool done = tween->duration <= 0.0f || tween->elapsed >= tween->duration;
    apply(*tween, done ? 1.0f : tween->elapsed / tween->duration);
    // A step handler that stopped or replaced tweens ends this frame's walk.
    if (generation != _generation) return;
    // Indexed afresh because a step handler may have added a value tween, which can reallocate the
    // list without changing _generation and leave the pointer dangling.
    _tweens[i].finished = done;
  }
  _completions.clear();
  for (Running& tween : _tweens) {
    if (tween.finished) _completions.push_back(std::move(tween.onComplete));
  }
  if (_completions.empty()) return;
  // Must come before the completions: a completion that starts a tween of the same kind then finds
  // no old record to replace.
  std::erase_if(_tweens, [](const Running& tween) { return tween.finished; });
  ++_generation;
  for (std::size_t i = 0; i < _completions.size(); ++i) {
    const Complete complete = std::move(_completions[i]);
    if (complete) complete.Invoke();
  }
  _completions.clear();
}

void TweenRunner::start(engine::GameObject& target, Kind kind, const Vector3& to, const TweenArguments& arguments,
                        const Complete& onComplete) {
  Running tween;
  tween.kind = kind;
  tween.to = to;
  tween.onComplete = onComplete;
  On(target).add(std::move(tween), arguments);
}

void TweenRunner::MoveTo(engine::GameObject& target, const Vector3& position, const TweenArguments& arguments,
                         const Complete& onComplete) {
  start(target, Kind::Move, position, arguments, onComplete);
}

// The target field stays unused for a path; the end point is the path's last entry.
void TweenRunner::MoveTo(engine::GameObject& target, const std::vector<Vector3>& path, const TweenArguments& arguments,
                         const Complete& onComplete) {
  Running tween;
  tween.kind = Kind::MovePath;
  tween.path = path;
  tween.onComplete = onComplete;
  On(target).add(std::move(tween), arguments);
}

void TweenRunner::ScaleTo(engine::GameObject& target, const Vector3& scale, const TweenArguments& arguments,
                          const Complete& onComplete) {
  start(target, Kind::Scale, scale, arguments, onComplete);
}

void TweenRunner::RotateTo(engine::GameObject& target, const Vector3& eulerAngles, const TweenArguments& arguments,
                           const Complete& onComplete) {
  start(target, Kind::Rotate, eulerAngles, arguments, onComplete);
}

// The number travels in the x component of from and to, which is where apply reads it.
void TweenRunner::ValueTo(engine::GameObject& target, float from, float to, const TweenArguments& arguments,
                          const Step& onUpdate, const Complete& onComplete) {
  Running tween;
  tween.kind = Kind::Value;
  tween.from = Vector3{from, 0, 0};
  tween.to = Vector3{to, 0, 0};
  tween.onUpdate = onUpdate;
  tween.onComplete = onComplete;
  On(target).add(std::move(tween), arguments);
}

// An object without a runner is left as it is, and none is added just to be stopped.
void TweenRunner::Stop(engine::GameObject& target) {
  if (TweenRunner* runner = target.GetComponent<TweenRunner>()) {
    runner->_tweens.clear();
    ++runner->_generation;
  }
}
