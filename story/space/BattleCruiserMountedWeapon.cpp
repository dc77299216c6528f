/*
 * Decides whether a mounted weapon may fire and ties its working state to a body part and an
 * owner. Initialize either switches the mount off or subscribes it to its part, to the global
 * events and to the owner's repair event. Damage undoes the first two subscriptions and removes
 * the reticule, but keeps the repair event, which later runs the same setup again on the rebuilt
 * part. FireWeapon does the shared checks and bookkeeping, then hands the shot to
 * onFireWeaponStarted in the derived class. Each group of listeners has its own flag, so setup and
 * teardown can be repeated without doubling up.
 */
#include "story/space/BattleCruiserMountedWeapon.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/SpaceLaserReticule.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIManager.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

void BattleCruiserMountedWeapon::Initialize(BattleCruiserController* owner) {
  _owner = owner;
  _ownerCharacterModel = owner != nullptr ? owner->GetCharacterModel() : nullptr;
  const bool equipped = owner != nullptr && owner->HasEquippedWeapon(WeaponType);
  const bool excluded = owner != nullptr && DisableIfHasWeapon != BattleCruiserWeaponType::None &&
                        owner->HasEquippedWeapon(DisableIfHasWeapon);
  // A null owner counts as not equipped, so the mount is switched off along with its body part.
  // Nothing is subscribed on this path, so no event can later create a reticule for it.
  if (!equipped || excluded) {
    gameObject()->SetActive(false);
    if (MechBodyPart* part = BodyPart.get()) part->gameObject()->SetActive(false);
  } else {
    // The repair subscription outlives damage and ends only in OnDestroy; the flag keeps a second
    // Initialize from adding it twice.
    if (!_listensToRepairs && owner != nullptr) {
      owner->BodyPartFullyRepaired.AddListener(
          engine::Delegate<void(MechBodyPart*)>::Bind(this, &BattleCruiserMountedWeapon::onBodyPartFullyRepaired));
      _listensToRepairs = true;
    }
    initializeWithNewBodyPart(BodyPart.get());
  }
  // Rest aim, kept in local space so that it turns with the ship.
  // updateForwardDirectionFromReticuleTarget goes back to it when nothing is under the reticule.
  _originalForwardLocalEuler = transform()->localEulerAngles();
}

void BattleCruiserMountedWeapon::initializeWithNewBodyPart(MechBodyPart* part) {
  if (part != nullptr) {
    _originalBodyPartID = part->GetBodyPartID();
    // Lets go of any earlier part first; otherwise hits on the old part would still disable this
    // weapon, and setting up the same part twice would leave two listeners on it.
    unsubscribeFromBodyPart();
    part->BodyPartDamaged.AddListener(engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(
        this, &BattleCruiserMountedWeapon::onBodyPartDamaged));
    part->BodyPartDisconnected.AddListener(
        engine::Delegate<void()>::Bind(this, &BattleCruiserMountedWeapon::onBodyPartDisconnected));
    _subscribedPart = part;
    _hasAddedBodyPartEventListeners = true;
  }
  // Runs even without a body part. The flag is set only once the manager was found, so a later
  // setup can try again if there was none.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(
          GlobalEvents::CutsceneEntered,
          GlobalEventManager::Callback::Bind(this, &BattleCruiserMountedWeapon::onCutsceneEntered));
      events->AddEventListener(GlobalEvents::CutsceneExited,
                               GlobalEventManager::Callback::Bind(this, &BattleCruiserMountedWeapon::onCutsceneExited));
      events->AddEventListener(
          GlobalEvents::PlayerInputEnabled,
          GlobalEventManager::Callback::Bind(this, &BattleCruiserMountedWeapon::onPlayerInputEnabled));
      _hasAddedEventListeners = true;
    }
  }
  tryCreateReticule();
}

void BattleCruiserMountedWeapon::unsubscribeFromBodyPart() {
  if (!_hasAddedBodyPartEventListeners) return;
  // Works on the part that was actually subscribed, not on BodyPart, which is public and may point
  // to another part by now.
  if (MechBodyPart* part = _subscribedPart.get()) {
    part->BodyPartDamaged.RemoveListener(engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(
        this, &BattleCruiserMountedWeapon::onBodyPartDamaged));
    part->BodyPartDisconnected.RemoveListener(
        engine::Delegate<void()>::Bind(this, &BattleCruiserMountedWeapon::onBodyPartDisconnected));
  }
  _subscribedPart = nullptr;
  _hasAddedBodyPartEventListeners = false;
}

void BattleCruiserMountedWeapon::removeEventListeners() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(
        GlobalEvents::CutsceneEntered,
        GlobalEventManager::Callback::Bind(this, &BattleCruiserMountedWeapon::onCutsceneEntered));
    events->RemoveEventListener(GlobalEvents::CutsceneExited, GlobalEventManager::Callback::Bind(
                                                                  this, &BattleCruiserMountedWeapon::onCutsceneExited));
    events->RemoveEventListener(
        GlobalEvents::PlayerInputEnabled,
        GlobalEventManager::Callback::Bind(this, &BattleCruiserMountedWeapon::onPlayerInputEnabled));
  }
  _hasAddedEventListeners = false;
}

void BattleCruiserMountedWeapon::tryCreateReticule() {
  const BattleCruiserController* owner = _owner.get();
  // Several events can lead here, so an existing reticule ends the call and there is never a
  // second one. Weapons of cruisers other than the main player's get none.
  if (owner == nullptr || !owner->IsMainPlayer() || _reticule || ReticuleTemplate == nullptr ||
      !ReticuleTemplate->valid())
    return;
  GameUIRoot* root = GameUIRoot::Instance();
  engine::Transform* parent = root != nullptr ? root->InstantiatedUIObject.get() : nullptr;
  engine::GameObject* instance = engine::Instantiate(*ReticuleTemplate, parent);
  if (instance == nullptr) return;
  instance->transform()->SetAsFirstSibling();
  _reticule = instance->GetComponent<SpaceLaserReticule>();
  if (SpaceLaserReticule* reticule = _reticule.get()) reticule->Initialize(this);
}

void BattleCruiserMountedWeapon::destroyReticule() {
  if (SpaceLaserReticule* reticule = _reticule.get()) engine::Destroy(reticule->gameObject());
  // Cleared at once so that tryCreateReticule sees no reticule and can build a new one after the
  // cutscene.
  _reticule = nullptr;
}

void BattleCruiserMountedWeapon::onPlayerInputEnabled() {
  if (!CutSceneManager::IsInCutscene() && !_isDamaged) tryCreateReticule();
}

void BattleCruiserMountedWeapon::onBodyPartDamaged(int, Vector3, Character*, DamageSourceType) { SetDamaged(); }
void BattleCruiserMountedWeapon::onBodyPartDisconnected() { SetDamaged(); }

// Removing the global listeners matters as much as removing the reticule: onCutsceneExited does
// not look at _isDamaged and would otherwise bring the mark back for a broken weapon. A repeated
// call finds the flags cleared and changes nothing more.
void BattleCruiserMountedWeapon::SetDamaged() {
  _isDamaged = true;
  unsubscribeFromBodyPart();
  removeEventListeners();
  destroyReticule();
}

void BattleCruiserMountedWeapon::onBodyPartFullyRepaired(MechBodyPart* part) {
  // The owner raises this for its parts in general, so the ID saved at setup picks out this
  // weapon's own. The part passed in may be a different object from the old one, which is why
  // BodyPart is replaced and subscribed afresh.
  if (!_isDamaged || part == nullptr || !(part->GetBodyPartID() == _originalBodyPartID)) return;
  BodyPart = part;
  initializeWithNewBodyPart(part);
  _isDamaged = false;
}

void BattleCruiserMountedWeapon::OnDestroy() {
  destroyReticule();
  removeEventListeners();
  unsubscribeFromBodyPart();
  if (_listensToRepairs)
    if (BattleCruiserController* owner = _owner.get())
      owner->BodyPartFullyRepaired.RemoveListener(
          engine::Delegate<void(MechBodyPart*)>::Bind(this, &BattleCruiserMountedWeapon::onBodyPartFullyRepaired));
  _listensToRepairs = false;
}

bool BattleCruiserMountedWeapon::IsDamagedOrDisabled() const { return _isDamaged || !gameObject()->activeSelf(); }

bool BattleCruiserMountedWeapon::CanAffordEnergyCost() const {
  const BattleCruiserController* owner = _owner.get();
  // Without an owner there is no energy to check, so the cost counts as affordable.
  return owner == nullptr || owner->CanAffordEnergyCost(MinEnergyToActivate);
}

bool BattleCruiserMountedWeapon::CanFireWeapon() const {
  if (IsDamagedOrDisabled()) return false;
  // The end of the cooldown is exclusive: with a cooldown of 3 and a shot at 10, time 13 is still
  // refused and anything later passes. The test for a positive cooldown lets a weapon with none
  // fire again in the same frame, where 0 <= 0 would block it.
  if (ActivationCooldown > 0.0f && engine::Time::time() - _lastFireTime <= ActivationCooldown) return false;
  return CanAffordEnergyCost();
}

void BattleCruiserMountedWeapon::FireWeapon(const std::vector<BattleCruiserWeaponType>& alreadyFired) {
  if (!CanFireWeapon()) return;
  _lastFireTime = engine::Time::time();
  // Set before the hook because a one-shot weapon such as the missile launcher clears it again
  // inside onFireWeaponStarted. Setting it afterwards would leave such a weapon marked as firing.
  _isFiringWeapon = true;
  onFireWeaponStarted(alreadyFired);
  if (ConsumeEnergyForActivation)
    if (BattleCruiserController* owner = _owner.get()) owner->ConsumeEnergy(MinEnergyToActivate);
}

void BattleCruiserMountedWeapon::onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>&) {}

// Three-way result, so a sort predicate has to test for a value below zero. Last shots at 4 and 6
// give -1; weapons that have not fired yet share time 0 and fall through to the sort order.
// Neither pointer may be null.
int BattleCruiserMountedWeapon::CompareByFireTimeAscending(const BattleCruiserMountedWeapon* a,
                                                           const BattleCruiserMountedWeapon* b) {
  if (a->_lastFireTime < b->_lastFireTime) return -1;
  if (a->_lastFireTime > b->_lastFireTime) return 1;
  if (a->DefaultFireTimeSortOrder < b->DefaultFireTimeSortOrder) return -1;
  if (a->DefaultFireTimeSortOrder > b->DefaultFireTimeSortOrder) return 1;
  return 0;
}

bool BattleCruiserMountedWeapon::IsOwnerAimAssistOn() const {
  const BattleCruiserController* owner = _owner.get();
  return owner != nullptr && owner->IsAttachedAndAlive() && owner->IsAimAssistOn();
}

Vector3 BattleCruiserMountedWeapon::GetCharacterModelForwardDirection() const {
  if (const BattleCruiserCharacterModel* model = _ownerCharacterModel.get()) return model->transform()->forward();
  return transform()->forward();
}

void BattleCruiserMountedWeapon::updateForwardDirectionFromReticuleTarget() {
  const SpaceLaserReticule* reticule = _reticule.get();
  const engine::Camera* camera = engine::Camera::main();
  const UIManager* ui = UIManager::Instance();
  // With no reticule the weapon keeps its current direction, rather than going back to rest.
  if (reticule == nullptr || camera == nullptr || ui == nullptr) return;
  const engine::Vector2 viewport = ui->GetViewportPositionFromAnchoredPosition(reticule->GetAnchoredPosition());
  const engine::Ray ray = camera->ViewportPointToRay(Vector3(viewport.x, viewport.y, 0.0f));
  engine::RaycastHit hit;
  const bool hitSomething = engine::Physics::Raycast(ray, hit, 2000.0f, PhysicsManager::GetBodyPartHitBoxMask(),
                                                     engine::QueryTriggerInteraction::Collide);
  const engine::Rigidbody* ownBody = _owner ? _owner->GetComponent<engine::Rigidbody>() : nullptr;
  // Scenery without a rigidbody is a valid target, and the null test keeps it so even when the
  // owner has no body to compare with. A hit on the cruiser itself is refused, so the weapon does
  // not turn to shoot its own hull.
  const bool onTarget = hitSomething && (hit.rigidbody() == nullptr || hit.rigidbody() != ownBody);
  if (onTarget) {
    // The parent's up vector keeps the weapon's roll in line with the ship while it banks; world
    // up serves only an unparented weapon.
    transform()->LookAt(hit.point(), transform()->parent() != nullptr ? transform()->parent()->up() : Vector3::up());
  } else {
    transform()->SetLocalEulerAngles(_originalForwardLocalEuler);
  }
  if (SpaceLaserReticule* mark = _reticule.get()) mark->SetTargetInSights(onTarget);
}
