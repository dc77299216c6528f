/*
 * Keeps one leg planted by finding a foothold under it and moving the chain solver's target there.
 * Update first carries out a rebuild that damage has requested, then casts the ray; the hit flag,
 * height and belt it stores are what the getters report until the next cast. Once no part joins
 * the leg to the body, the attached flag stays false, and Update, the rebuild and the connection
 * check then return early.
 */
#include "ai/enemies/SpiderLegIKController.h"

#include <cmath>

#include "ai/enemies/SpiderBodyBalancer.h"
#include "arena/ConveyorBelt.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

using DamageListener = engine::Event<int, Vector3, Character*, DamageSourceType>::Listener;

}  // namespace

void SpiderLegIKController::Start() {
  // The first part supplies the root that later connection tests compare against, so it stays
  // unset if that entry is null.
  if (!LegParts.empty())
    if (BaseBodyPart* first = LegParts.front().get()) _rootParent = first->GetRootParent();
  for (const Ref<BaseBodyPart>& ref : LegParts)
    if (BaseBodyPart* part = ref.get())
      part->BodyPartDamaged.AddListener(DamageListener::Bind(this, &SpiderLegIKController::onLegPartDamaged));
  _hasLowerLegsAttached = true;
}

void SpiderLegIKController::OnDestroy() {
  for (const Ref<BaseBodyPart>& ref : LegParts)
    if (BaseBodyPart* part = ref.get())
      part->BodyPartDamaged.RemoveListener(DamageListener::Bind(this, &SpiderLegIKController::onLegPartDamaged));
}

void SpiderLegIKController::onLegPartDamaged(int /*attackID*/, Vector3 /*impactDirection*/, Character* /*damageOrigin*/,
                                             DamageSourceType /*damageSourceType*/) {
  // Damage just raises a flag, so several hits between two updates cost one rebuild.
  _shouldRefreshIKChainNextFrame = true;
  _hasEverTakenDamage = true;
  if (SpiderBodyBalancer* body = OwnerBody.get()) body->OnLegDamaged();
}

bool SpiderLegIKController::IsGrounded(float buffer) const {
  // The clamped distance is used, so a foot sunk below its foothold still counts as down: with a
  // buffer of 0.4, a height of -0.2 reads as 0 and passes, while 0.5 fails.
  return _hasLowerLegsAttached && _lastRaycastFoundGround && GetDistanceToGround() <= buffer &&
         gameObject()->activeInHierarchy();
}

Vector3 SpiderLegIKController::GetFootTransformPosition() const {
  const Transform* foot = FootTransform.get();
  return foot != nullptr ? foot->position() : transform()->position();
}

void SpiderLegIKController::SwitchOff() {
  SetEnabled(false);
  if (engine::ChainIKSolver* solver = IKSolver.get()) solver->SetEnabled(false);
}

void SpiderLegIKController::RefreshConnectionToBody() {
  if (!_hasLowerLegsAttached) return;
  // One joined part is enough to keep the leg; an empty list loses it.
  for (const Ref<BaseBodyPart>& ref : LegParts)
    if (const BaseBodyPart* part = ref.get(); part != nullptr && part->IsConnectedToRootParent(_rootParent.get()))
      return;
  _hasLowerLegsAttached = false;
  if (engine::ChainIKSolver* solver = IKSolver.get()) solver->SetEnabled(false);
}

void SpiderLegIKController::Update() {
  if (_shouldRefreshIKChainNextFrame) {
    _shouldRefreshIKChainNextFrame = false;
    refreshIKChain();
  }
  const Transform* foot = FootTransform.get();
  const Transform* root = ObjectRootTransform.get();
  if (!_hasLowerLegsAttached || foot == nullptr || root == nullptr) return;

  // The foothold column, pushed out to the leg's spread around the root.
  const Vector3 footPosition = foot->position();
  const Vector3 rootPosition = root->position();
  Vector3 column = footPosition;
  const float dx = footPosition.x - rootPosition.x;
  const float dz = footPosition.z - rootPosition.z;
  const float spread = std::sqrt(dx * dx + dz * dz);
  // A foot too close in is pushed outwards along its own direction: 0.9 out with an ideal of 1.8
  // doubles both offsets. Almost on the root's axis there is no direction to divide by, so the
  // column stays on the axis. Feet already farther out are left alone.
  if (spread < IdealLegDistanceFromCenter) {
    if (spread > 1e-5f) {
      column.x = rootPosition.x + dx / spread * IdealLegDistanceFromCenter;
      column.z = rootPosition.z + dz / spread * IdealLegDistanceFromCenter;
    } else {
      column.x = rootPosition.x;
      column.z = rootPosition.z;
    }
  }

  const SpiderBodyBalancer* body = OwnerBody.get();
  const bool fromHead = body != nullptr && body->HasHeadHitCeilingRecently() && body->HeadRaycastPosition;
  Vector3 start = column;
  start.y = fromHead ? body->HeadRaycastPosition.get()->position().y : footPosition.y + 5.0f;

  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(start, Vector3::down(), hit, 30.0f, PhysicsManager::GetEnvironmentLayerMask(),
                                engine::QueryTriggerInteraction::Ignore)) {
    // A miss leaves the target and the stored height as they were; the flag is what stops
    // IsGrounded from trusting them.
    _conveyorBeltFoundLastRaycast = nullptr;
    _lastRaycastFoundGround = false;
    return;
  }
  ConveyorBelt* belt = SpiderBodyBalancer::ConveyorBeltOf(hit.transform());
  _conveyorBeltFoundLastRaycast = belt;
  if (Transform* target = IKTarget.get())
    target->SetPosition(belt != nullptr ? hit.point() + Vector3{0.0f, 0.2f, 0.0f} : hit.point());
  // The usual ray starts 5 above the foot, so a hit at 5.3 means 0.3 up and 4.8 means 0.2 below. A
  // ray from head height has no such fixed offset, hence the absolute difference.
  _distanceToGround = fromHead ? std::fabs(footPosition.y - hit.point().y) : hit.distance() - 5.0f;
  _lastRaycastFoundGround = true;
}

// Hangs the foot on the outermost part still joined to the body and bends
// only the bones down to it.
void SpiderLegIKController::refreshIKChain() {
  engine::ChainIKSolver* solver = IKSolver.get();
  Transform* foot = FootTransform.get();
  if (!_hasLowerLegsAttached || solver == nullptr || foot == nullptr) return;
  _hasLowerLegsAttached = false;
  for (const Ref<BaseBodyPart>& ref : LegParts) {
    BaseBodyPart* part = ref.get();
    // Parts that are hidden, cut off or still hold child parts are skipped, leaving the ends.
    // There is no break, so the last match in LegParts wins.
    if (part == nullptr || !part->gameObject()->activeInHierarchy() ||
        !part->IsConnectedToRootParent(_rootParent.get()) || part->HasAnyConnectionToChildBodyParts())
      continue;
    const auto lowest = part->GetWorldPositionOfMinLocalY();
    if (!lowest) continue;
    foot->SetPosition(*lowest);
    foot->SetParent(part->transform()->parent(), true);
    _hasLowerLegsAttached = true;
  }
  if (!_hasLowerLegsAttached) {
    solver->SetEnabled(false);
    return;
  }
  std::vector<Transform*> chain;
  for (const Ref<Transform>& bone : solver->GetBones()) {
    Transform* b = bone.get();
    if (b == nullptr || b == foot) continue;
    chain.push_back(b);
    // The bone now carrying the foot ends the chain: Hip, Knee, Foot becomes Hip, Foot once the
    // knee's part is gone.
    if (b == foot->parent()) break;
  }
  chain.push_back(foot);
  solver->SetChain(chain, transform());
}
