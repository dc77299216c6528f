/*
 * Drives moving props and effects through small behaviours that do not depend on each other,
 * working when enabled, at start or every frame. The largest part is a pool that cycles objects
 * between an idle queue and an in-transit list. Its Start fills the queue; its Update shifts the
 * moving objects, switches off those that arrive and releases the next when the gap behind the
 * last one is wide enough. The distances it compares are cached by refreshMetrics, so that has to
 * run first.
 */
#include "arena/hazards/MotionEffects.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "core/util/TweenMover.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "flow/GameModeManager.h"

using engine::Vector3;

// ---- bobbing ---------------------------------------------------------------------------------------

void Hover_Float_Bounce::OnEnable() {
  tempPos = transform()->localPosition();
  if (!Randomize_Positions) return;
  RandomRange = RandomRangeMax > 1 ? engine::Random::Range(1, RandomRangeMax) : 1;
  // All these steps run within one frame, so the time stands still and only Initial_Offset moves
  // the phase: 200 steps take it from 1 to 4. The offset is kept afterwards, so props with
  // different counts bob out of step.
  for (int i = 0; i < RandomRange; ++i) {
    moveStep();
    Initial_Offset += 0.015f;
  }
}

void Hover_Float_Bounce::moveStep() {
  const float a = Speed * (engine::Time::time() + Initial_Offset);
  if (Bounce_X) tempPos.x += Amplitude_X * std::cos(a);
  if (Bounce_Y) tempPos.y += Amplitude_Y * std::sin(a);
  // Z takes the sine when X is already using the cosine, so the two together trace a loop and not
  // a straight diagonal.
  if (Bounce_Z) tempPos.z += Amplitude_Z * (Bounce_X ? std::sin(a) : std::cos(a));
  transform()->SetLocalPosition(tempPos);
}

// ---- particles -------------------------------------------------------------------------------------

void PlayPS_WhenEnabled::OnEnable() {
  if (engine::ParticleSystem* particles = ExplosionParticleSystem.get()) particles->Play();
}

void PS_Emission_ParentScale::Start() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  const engine::Transform* target = ScaleTarget.get();
  if (particles == nullptr || target == nullptr) return;
  // Height is left out: at the default 5 per area, a target scaled 2 by 3 on the ground gives a
  // rate of 30. The scale is read once, so later changes to it do not alter the rate.
  particles->SetRateOverTime(EmissionRatePerArea * target->localScale().x * target->localScale().z);
}

// ---- thrown debris and rockets ---------------------------------------------------------------------

void ThrowRandom::OnEnable() {
  rigidBody = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* body = rigidBody.get();
  if (body == nullptr) return;
  using engine::Random;
  if (throwObject) {
    // Sideways the throw can go either way, but the upward part is at least 0.3 of distanceY: 3 to
    // 10 with the defaults, multiplied by a force of 150 to 300.
    const Vector3 direction(Random::Range(-distanceXZ, distanceXZ), Random::Range(0.3f * distanceY, distanceY),
                            Random::Range(-distanceXZ, distanceXZ));
    body->AddForce(direction * Random::Range(0.5f * scaleThrow, scaleThrow));
  }
  // With torqueScale 1 the torque on each axis lies between 50 (5 times 10) and 600 (20 times 30).
  const Vector3 spin(Random::Range(5.0f, 20.0f), Random::Range(5.0f, 20.0f), Random::Range(5.0f, 20.0f));
  body->AddTorque(spin * Random::Range(10.0f * torqueScale, 30.0f * torqueScale));
}

void RocketPositionDiffRotator::Update() {
  if (const TimeManager* time = TimeManager::Instance(); time != nullptr && time->IsGamePaused()) return;
  const Vector3 position = transform()->position();
  const Vector3 moved = position - _positionLastFrame;
  // The forward axis is set against the movement, so a rocket climbing straight up has it pointing
  // down. That is also the direction used when it moved 0.05 or less since the last frame.
  const Vector3 forward = moved.magnitude() > 0.05f ? moved * -1.0f : Vector3::down();
  const engine::Quaternion wanted = engine::Quaternion::LookRotation(forward);
  // Limits the turn to a full circle per second, so a 0.02 second frame turns it by 7.2 degrees at
  // most.
  transform()->SetRotation(
      engine::Quaternion::RotateTowards(transform()->rotation(), wanted, 360.0f * engine::Time::deltaTime()));
  _positionLastFrame = position;
}

void DisableRigidBodyInLevelEditor::Awake() {
  if (!GameModeManager::IsInLevelEditor()) return;
  // A kinematic body ignores gravity and forces, so the object stays where it is put while the
  // level is edited.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

// ---- light burst -----------------------------------------------------------------------------------

void LightExplosion::Start() {
  if (AutoPlayOnStart) PlayExplosion();
}

void LightExplosion::PlayExplosion() {
  // onTweenEnded switches the object off, so a repeated burst has to switch it on again first.
  gameObject()->SetActive(true);
  auto* light = GetComponent<engine::Light>();
  if (light == nullptr) return;
  light->SetIntensity(StartIntensity);
  TweenMover* tween = GetComponent<TweenMover>();
  if (tween == nullptr) tween = gameObject()->AddComponent<TweenMover>();
  tween->LightIntensityTo(EndIntensity, LightAnimationHash,
                          TweenMover::Callback::Bind(this, &LightExplosion::onTweenEnded));
}

void LightExplosion::onTweenEnded() { gameObject()->SetActive(false); }

// ---- travelling objects ----------------------------------------------------------------------------

void TravelingObjectPool::refreshMetrics() {
  const Vector3 start = transform()->position();
  const Vector3 end = EndPosition ? EndPosition->position() : start;
  _totalTravelVector = end - start;
  _startToEndDistance = _totalTravelVector.magnitude();
  // Start and end at the same place, or no end at all, give a zero direction here, avoiding a
  // division by zero.
  _travelDirection = _startToEndDistance > 1e-5f ? _totalTravelVector / _startToEndDistance : Vector3::zero();
  // The even gap between objects: 20 units shared by 5 objects gives 4.
  _carSeparationDistance = NumPoolObjects > 0 ? _startToEndDistance / static_cast<float>(NumPoolObjects) : 0.0f;
}

void TravelingObjectPool::refreshPoolSize() {
  const int count = static_cast<int>(_objectsInTransit.size() + _unusedPoolObjects.size());
  // When the pool is too large all idle objects go, not just the surplus, and a later call makes
  // up any shortage. Moving objects are left alone until they arrive and turn idle.
  if (count > NumPoolObjects) {
    for (const engine::Ref<engine::GameObject>& idle : _unusedPoolObjects)
      if (engine::GameObject* object = idle.get()) engine::Destroy(object);
    _unusedPoolObjects.clear();
    return;
  }
  if (SpawnObjectTemplate == nullptr) return;
  for (int i = count; i < NumPoolObjects; ++i) {
    engine::GameObject* made = engine::Instantiate(*SpawnObjectTemplate, transform());
    if (made == nullptr) break;
    made->SetActive(false);
    _unusedPoolObjects.emplace_back(made);
  }
}

void TravelingObjectPool::putInTransit(engine::GameObject* object, const Vector3& at) {
  object->transform()->SetPosition(at);
  object->SetActive(true);
  _objectsInTransit.emplace_back(object);
}

void TravelingObjectPool::Start() {
  refreshMetrics();
  refreshPoolSize();
  if (StartDistributed && NumPoolObjects > 0) {
    const Vector3 start = transform()->position();
    int i = 0;
    while (!_unusedPoolObjects.empty()) {
      engine::GameObject* object = _unusedPoolObjects.front().get();
      _unusedPoolObjects.pop_front();
      // The index does not advance for a lost object, so the row has no hole in it.
      if (object == nullptr) continue;
      // With 5 objects the fractions are 0, 0.2, 0.4, 0.6 and 0.8, which leaves the end point
      // itself free.
      const float fraction = std::clamp(static_cast<float>(i) / static_cast<float>(NumPoolObjects), 0.0f, 1.0f);
      putInTransit(object,
                   start + _totalTravelVector * fraction + _travelDirection * SeparationVariance.GetRandomValue());
      ++i;
    }
  }
  drawNextSeparation();
}

void TravelingObjectPool::Update() {
  if (DebugMode) {
    refreshMetrics();
    refreshPoolSize();
  }
  const Vector3 start = transform()->position();
  // With nothing moving there is no object to measure a gap from, so the next one leaves from the
  // start at once.
  if (_objectsInTransit.empty()) {
    while (!_unusedPoolObjects.empty() && !_unusedPoolObjects.front()) _unusedPoolObjects.pop_front();
    if (!_unusedPoolObjects.empty()) {
      engine::GameObject* object = _unusedPoolObjects.front().get();
      _unusedPoolObjects.pop_front();
      putInTransit(object, start);
    }
    return;
  }
  const Vector3 end = EndPosition ? EndPosition->position() : start;
  // One step serves all objects: 20 units in 10 seconds at a 0.02 second frame is 0.04 units. A
  // TravelTime of zero or less holds them still.
  const Vector3 step = (end - start) * (TravelTime > 0.0f ? engine::Time::deltaTime() / TravelTime : 0.0f);
  engine::GameObject* trailing = nullptr;
  float trailingDistance = 0.0f;
  // Runs backwards so that erasing an entry does not shift the ones still to be visited.
  for (std::size_t i = _objectsInTransit.size(); i-- > 0;) {
    engine::GameObject* object = _objectsInTransit[i].get();
    if (object == nullptr) {
      _objectsInTransit.erase(_objectsInTransit.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    object->transform()->SetPosition(object->transform()->position() + step);
    const float distance = Vector3::Distance(object->transform()->position(), start);
    // The trailing object is the one nearest the start, whatever its place in the list.
    if (trailing == nullptr || distance < trailingDistance) {
      trailing = object;
      trailingDistance = distance;
    }
    if (distance > _startToEndDistance) {
      object->SetActive(false);
      _objectsInTransit.erase(_objectsInTransit.begin() + static_cast<std::ptrdiff_t>(i));
      _unusedPoolObjects.emplace_back(object);
      // An object that has just been switched off cannot mark the end of the row.
      if (trailing == object) trailing = nullptr;
    }
  }
  if (trailing != nullptr && !_unusedPoolObjects.empty() && trailingDistance > _nextSeparationDistance) {
    engine::GameObject* next = _unusedPoolObjects.front().get();
    _unusedPoolObjects.pop_front();
    if (next == nullptr) return;
    // Placed behind the trailing object and not at the start, so frame steps do not stretch the
    // gap: with a gap of 4 and the trailing object at 4.03, the new one appears at 0.03. The next
    // gap is drawn only after this one has been used.
    const Vector3 at = trailing->transform()->position() - _travelDirection * _nextSeparationDistance;
    drawNextSeparation();
    putInTransit(next, at);
  }
}
