/*
 * Connects a rock's voxel body to the combat's list of targets. Start subscribes to the body's
 * damage event; a damage report sets a flag that only Awake resets, drops the marker and
 * dispatches the global event. Creating the marker also enters the asteroid in
 * SpaceCombatManager's list, and removing it takes the asteroid out again. Disabling and
 * destroying share that removal, which does nothing without a marker.
 */
#include "story/space/Asteroid.h"

#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

void Asteroid::Awake() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  _hasTakenDamage = false;
}

void Asteroid::Start() {
  // In the editor and during screenshots the rock keeps its rigidbody setting and does not listen
  // for damage. A missing rigidbody also ends the method before the subscription.
  if (GameFlowManager::IsInEditorMode() || LevelEditorScreenshotManager::IsTakingScreenshots()) return;
  engine::Rigidbody* body = _rigidbody.get();
  if (body == nullptr) return;
  body->SetIsKinematic(false);
  // The flag prevents a second subscription and tells OnDestroy whether there is one to remove.
  if (MechBodyPart* part = Body.get(); part != nullptr && !_listensToBody) {
    part->BodyPartDamaged.AddListener(
        engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(this, &Asteroid::onBodyDamaged));
    _listensToBody = true;
  }
}

void Asteroid::onBodyDamaged(int, Vector3, Character*, DamageSourceType) {
  // Set before the dispatch, so listeners already see a damaged asteroid without a marker.
  // Repeated hits dispatch the event again.
  _hasTakenDamage = true;
  DestroyLocationMarker();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::AsteroidDamaged);
}

void Asteroid::SetCanTakeDamage(bool canTakeDamage) {
  if (MechBodyPart* part = Body.get()) part->CanBeDamaged = canTakeDamage;
}

bool Asteroid::CanTakeDamage() const {
  const MechBodyPart* part = Body.get();
  return part != nullptr && part->CanBeDamaged;
}

void Asteroid::TryCreateLocationMarker() {
  if (_locationMarker || LocationUIMarkerTemplate == nullptr || !LocationUIMarkerTemplate->valid()) return;
  // Nothing is queued here: a call refused during a cutscene leaves the asteroid unmarked until
  // the method is called again.
  if (GameFlowManager::IsInEditorMode() || LevelEditorScreenshotManager::IsTakingScreenshots() ||
      CutSceneManager::IsInCutscene())
    return;
  engine::Debug::Log("TryCreateLocationMarker {}", gameObject()->name());
  GameUIRoot* root = GameUIRoot::Instance();
  engine::Transform* parent = root != nullptr ? root->InstantiatedUIObject.get() : nullptr;
  engine::GameObject* marker = engine::Instantiate(*LocationUIMarkerTemplate, parent);
  if (marker == nullptr) return;
  _locationMarker = marker->GetComponent<FollowWorldTransform>();
  if (FollowWorldTransform* follow = _locationMarker.get()) {
    follow->SetTargetTransform(transform());
    // The offset grows with the rock's y scale so that the marker stays clear of larger ones: the
    // default 2 units up become 10 at scale 5.
    follow->WorldPositionOffset = LocationMarkerWorldOffset * transform()->localScale().y;
  }
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->AddAsteroidThatCanBeTargeted(this);
}

void Asteroid::DestroyLocationMarker() {
  if (!_locationMarker) return;
  engine::Debug::Log("DestroyLocationMarker {}", gameObject()->name());
  if (FollowWorldTransform* marker = _locationMarker.get()) engine::Destroy(marker->gameObject());
  // Clearing the reference makes a later call return early, so OnDisable followed by OnDestroy
  // does the removal once.
  _locationMarker = nullptr;
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->RemoveAsteroidThatCanBeTargeted(this);
}

void Asteroid::OnDisable() { DestroyLocationMarker(); }

void Asteroid::OnDestroy() {
  DestroyLocationMarker();
  if (_listensToBody)
    if (MechBodyPart* part = Body.get())
      part->BodyPartDamaged.RemoveListener(
          engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(this, &Asteroid::onBodyDamaged));
  _listensToBody = false;
}

void Asteroid::OnHitByMissile(BattleCruiserMissile* missile) {
  MechBodyPart* part = Body.get();
  if (part == nullptr || !part->CanBeDamaged || missile == nullptr) return;
  const Vector3 velocity = missile->GetVelocity();
  // A nearly motionless missile has no usable heading, so a zero direction is passed on.
  const Vector3 direction = velocity.magnitude() < 0.00001f ? Vector3::zero() : velocity.normalized();
  AttackManager* attacks = AttackManager::Instance();
  part->CrackVolumeAround(missile->transform()->position(), direction,
                          attacks != nullptr ? attacks->GetNextAttackID() : 0, missile->GetOwner(), 3, nullptr, -1,
                          DamageSourceType::BattleCruiserMissile, std::nullopt);
}
