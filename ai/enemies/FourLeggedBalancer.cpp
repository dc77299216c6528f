/*
 * Turns the positions of four feet into a height for the model and a tilt for its parent. Each
 * frame Update asks footPoint for every leg, sets the height from the lowest foot, and turns the
 * root by a small step along the roll and pitch that the height differences give. A hit on a leg
 * part switches the turning speed to another multiplier for a while. Nothing moves until Start has
 * found the root body part and set _isActive.
 */
#include "ai/enemies/FourLeggedBalancer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Mathf;
using engine::Transform;
using engine::Vector3;

namespace {

// Leaves height out: this is the run over which a height difference becomes an angle.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// An angle wrapped into (-180, 180].
float Wrapped(float degrees) {
  // fmod keeps the sign, so either end may need a turn added or taken: 350 becomes -10, -190
  // becomes 170, and -180 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

}  // namespace

template <class F>
void FourLeggedBalancer::forEachLegPart(F&& f) const {
  for (const std::vector<engine::Ref<MechBodyPart>>* leg :
       {&FrontRightLegParts, &FrontLeftLegParts, &BackRightLegParts, &BackLeftLegParts})
    for (const engine::Ref<MechBodyPart>& part : *leg)
      if (MechBodyPart* p = part.get()) f(*p);
}

void FourLeggedBalancer::Start() {
  if (Character* owner = gameObject()->GetComponentInParent<Character>()) {
    _owner = owner;
    owner->AddDeathListener(Character::DeathListener::Bind(this, &FourLeggedBalancer::onOwnerDied));
  }
  forEachLegPart([this](MechBodyPart& part) {
    part.BodyPartDamaged.AddListener(
        decltype(part.BodyPartDamaged)::Listener::Bind(this, &FourLeggedBalancer::onLegDamaged));
  });
  // The legs of all four corners are tested against this one root part, found through the first
  // front right part.
  if (!FrontRightLegParts.empty())
    if (MechBodyPart* first = FrontRightLegParts.front().get()) _rootParent = first->GetRootParent();
  _isActive = true;
}

void FourLeggedBalancer::OnDestroy() {
  if (Character* owner = _owner.get())
    owner->RemoveDeathListener(Character::DeathListener::Bind(this, &FourLeggedBalancer::onOwnerDied));
}

// Removes only this component, so the balancing stops and the robot's body is left to its death.
void FourLeggedBalancer::onOwnerDied() { engine::Destroy(this); }

void FourLeggedBalancer::onLegDamaged(int /*attackID*/, Vector3 /*impactDirection*/, Character* /*damageOrigin*/,
                                      DamageSourceType /*damageSourceType*/) {
  // Each hit starts the wait afresh: with a wait of 2, a hit at time 10 lasts until 12, and
  // another at 11 moves that to 13.
  _timeToReturnToIdle = engine::Time::time() + WaitBeforeReturningToidle;
}

void FourLeggedBalancer::SetEnabledFromManualAnimation(bool enabled) {
  _isActive = enabled;
  if (!enabled)
    if (Transform* model = CharacterModelTransform.get()) model->SetLocalPosition(Vector3::zero());
}

// The lowest voxel of the outermost part still joined to the body, or the
// leg's fallback point once nothing usable is left.
Vector3 FourLeggedBalancer::footPoint(const std::vector<engine::Ref<MechBodyPart>>& parts,
                                      const engine::Ref<Transform>& fallback, const Vector3& otherwise) const {
  // A part that still holds a child is not the end of the leg. Once its foot is cut off, the part
  // above has no child left and becomes the new foot.
  for (const engine::Ref<MechBodyPart>& ref : parts) {
    MechBodyPart* part = ref.get();
    if (part == nullptr || !part->IsConnectedToRootParent(_rootParent.get()) ||
        part->HasAnyConnectionToChildBodyParts())
      continue;
    if (const auto lowest = part->GetWorldPositionOfMinLocalY()) return *lowest;
  }
  if (const Transform* point = fallback.get()) return point->position();
  return otherwise;
}

void FourLeggedBalancer::Update() {
  Transform* model = CharacterModelTransform.get();
  if (!_isActive || model == nullptr) return;
  Transform* root = model->parent();
  if (root == nullptr) return;

  // Last resort for a leg with neither a usable part nor a fallback point: it then counts as
  // standing at the model's own height.
  const Vector3 fallback = model->position();
  const Vector3 frontRight = footPoint(FrontRightLegParts, FrontRightSeveredFallback, fallback);
  const Vector3 frontLeft = footPoint(FrontLeftLegParts, FrontLeftSeveredFallback, fallback);
  const Vector3 backRight = footPoint(BackRightLegParts, BackRightSeveredFallback, fallback);
  const Vector3 backLeft = footPoint(BackLeftLegParts, BackLeftSeveredFallback, fallback);

  const float lowest = std::min({frontRight.y, frontLeft.y, backRight.y, backLeft.y});
  const float modelHeight = model->position().y;

  // Roll is read from whichever pair, front or back, has the lowest foot. With that pair's right
  // foot at -1, its left at 0 and 2 between them, the roll is about +26.6 degrees. Pitch below
  // does the same with the left and right sides.
  const bool backIsLower = std::min(backRight.y, backLeft.y) < std::min(frontRight.y, frontLeft.y);
  const Vector3& pairRight = backIsLower ? backRight : frontRight;
  const Vector3& pairLeft = backIsLower ? backLeft : frontLeft;
  const float roll = -Mathf::Atan2(pairRight.y - pairLeft.y, HorizontalDistance(pairRight, pairLeft)) * Mathf::Rad2Deg;

  const bool leftIsLower = std::min(frontLeft.y, backLeft.y) < std::min(frontRight.y, backRight.y);
  const Vector3& sideFront = leftIsLower ? frontLeft : frontRight;
  const Vector3& sideBack = leftIsLower ? backLeft : backRight;
  const float pitch = -Mathf::Atan2(sideBack.y - sideFront.y, HorizontalDistance(sideBack, sideFront)) * Mathf::Rad2Deg;

  const float k = engine::Time::time() >= _timeToReturnToIdle ? RotationMultiplierIdle : RotationMultiplierAfterDamage;

  Vector3 placed = root->position();
  // Uses the foot's offset from the model, not its world height, so the result does not drift from
  // frame to frame. With the model at 3 and the lowest foot at 1, the model goes 1.9 above the
  // root, which puts that foot 0.1 below it.
  placed.y -= lowest - modelHeight + 0.1f;
  model->SetPosition(placed);

  FirstPersonMover* mover = dynamic_cast<FirstPersonMover*>(_owner.get());
  // Brackets the direct write of the angles below. An early return added in between would leave
  // the smoothing paused.
  if (mover != nullptr) mover->PauseRotationSmoothing();
  const float dt = engine::Time::deltaTime();
  Vector3 euler = root->localEulerAngles();
  // The slope is added as a step to the present tilt. The angle is wrapped first because the clamp
  // needs a signed value: 350 would be cut to the upper limit, while -10 with pitch 20, dt 0.02
  // and k 5 moves by 2 to -8. Yaw is left alone.
  euler.x = Mathf::Clamp(Wrapped(Wrapped(euler.x) + pitch * dt * k), -MaxAngleToRotate, MaxAngleToRotate);
  euler.z = Mathf::Clamp(Wrapped(Wrapped(euler.z) + roll * dt * k), -MaxAngleToRotate, MaxAngleToRotate);
  root->SetLocalEulerAngles(euler);
  if (mover != nullptr) mover->ResumeRotationSmoothing();
}
