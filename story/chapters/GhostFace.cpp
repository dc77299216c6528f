/*
 * Animates loose points from code, without an animator. Both classes share turnAndDrift for their
 * per-frame motion; GhostFace can also break up, at which point Update stops and a routine gives
 * the points to physics batch by batch.
 */
#include "story/chapters/GhostFace.h"

#include <algorithm>

#include "core/PooledTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A null drift means turning only. The turn is applied on the right of the local rotation, so
// points spin about their own axes: 20 degrees per second over 0.05 s gives 1 degree.
void turnAndDrift(const std::vector<engine::Ref<engine::Transform>>& points, const engine::Vector3& turn,
                  const MinMaxRange* drift, float dt) {
  // Every point turns by the same amount: the turn is made once a frame.
  const engine::Quaternion turnThisFrame = engine::Quaternion::Euler(turn * dt);
  for (const engine::Ref<engine::Transform>& ref : points) {
    engine::Transform* point = ref.get();
    if (point == nullptr) continue;
    point->SetLocalRotation(point->localRotation() * turnThisFrame);
    if (drift != nullptr)
      point->SetLocalPosition(
          point->localPosition() +
          engine::Vector3(drift->GetRandomValue(), drift->GetRandomValue(), drift->GetRandomValue()) * dt);
  }
}

}  // namespace

void GhostFace::Update() {
  // Points already freed belong to physics, so they must not be moved here; those still waiting
  // hold still until their turn.
  if (_isDestroyingFace) return;
  const float dt = engine::Time::deltaTime();
  turnAndDrift(FacePoints, FaceRotationSpeed, &FaceMoveRange, dt);
  turnAndDrift(HairPoints, HairRotationSpeed, &HairMoveRange, dt);
}

void GhostFace::PlayDestroyLoop(float timeToDestroyFace) {
  if (_isDestroyingFace) return;
  _isDestroyingFace = true;
  StartRoutine(destroyLoop(timeToDestroyFace));
}

// The points go five indices at a time, so the whole face goes in about the
// time asked, whichever of the two lists is longer.
engine::Routine GhostFace::destroyLoop(float timeToDestroyFace) {
  const std::size_t m = std::max(FacePoints.size(), HairPoints.size());
  if (m == 0) co_return;
  // With 20 points and 2 s the wait is 0.5 s, taken after indices 0, 5, 10 and 15: 2 s in all.
  const float wait = timeToDestroyFace * 5.0f / static_cast<float>(m);
  for (std::size_t i = 0; i < m; ++i) {
    if (i < FacePoints.size()) freePoint(FacePoints[i].get());
    if (i < HairPoints.size()) freePoint(HairPoints[i].get());
    if (i % 5 == 0) co_await engine::Wait::Seconds(wait);
  }
}

void GhostFace::freePoint(engine::Transform* point) {
  if (point == nullptr) return;
  ++_numPointsFreed;
  auto* body = point->gameObject()->AddComponent<engine::Rigidbody>();
  // The upward part is at least 1.25, so pieces first fly up before they fall.
  body->SetVelocity(engine::Vector3(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(1.25f, 5.0f),
                                    engine::Random::Range(-5.0f, 5.0f)));
  point->gameObject()->AddComponent<DestroyAfterWait>()->SetWaitTime(1.0f);
}

void EmperorMindSpaceHead::Update() {
  const float dt = engine::Time::deltaTime();
  turnAndDrift(FacePoints, FaceRotationSpeed, nullptr, dt);
  turnAndDrift(CrownPoints, CrownRotationSpeed, nullptr, dt);
}
