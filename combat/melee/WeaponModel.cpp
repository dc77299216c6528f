/*
 * Connects a weapon's hit area, kick probe and voxel model, and manages changes of that model
 * until the weapon is dropped. Ownership lives in the hit area, so SetOwner must run before the
 * owner queries can give a robot. Variant changes find the current model through PartsToDrop and
 * write the new copy back into the same slot, which lets later recolouring and the drop act on the
 * new model. Dropping is final: a flag set there ends GetOwner's answers and blocks a second drop.
 */
#include "combat/melee/WeaponModel.h"

#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/PlaySoundOnHitGround.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/FirstPersonMover.h"
#include "robots/KickTriggerProbe.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

void WeaponModel::SetOwner(FirstPersonMover* owner) {
  if (::MeleeImpactArea* area = MeleeImpactArea.get()) area->SetOwner(owner);
  if (KickTriggerProbe* probe = KickProbe.get()) {
    probe->Initialize(owner);
    // The probe stays inactive until SetWeaponDamageActive(true) switches it on for a swing.
    probe->gameObject()->SetActive(false);
  }
}

void WeaponModel::SetWeaponDamageActive(bool value) {
  if (::MeleeImpactArea* area = MeleeImpactArea.get()) area->SetDamageActive(value);
  if (KickTriggerProbe* probe = KickProbe.get()) probe->gameObject()->SetActive(value);
}

bool WeaponModel::IsWeaponDamageActive() const {
  const ::MeleeImpactArea* area = MeleeImpactArea.get();
  return area != nullptr && area->IsDamageActive();
}

void WeaponModel::AddImmuneCharacter(Character* character) {
  if (::MeleeImpactArea* area = MeleeImpactArea.get()) area->AddImmuneCharacter(character);
}

void WeaponModel::RemoveImmuneCharacter(Character* character) {
  if (::MeleeImpactArea* area = MeleeImpactArea.get()) area->RemoveImmuneCharacter(character);
}

FirstPersonMover* WeaponModel::GetOwner() const {
  const ::MeleeImpactArea* area = MeleeImpactArea.get();
  return area != nullptr && !_isWeaponDropped ? area->Owner() : nullptr;
}

// Asks the hit area directly instead of GetOwner, so the answer does not change merely because the
// weapon was dropped.
bool WeaponModel::OwnerIsMainPlayer() const {
  const ::MeleeImpactArea* area = MeleeImpactArea.get();
  const FirstPersonMover* owner = area != nullptr ? area->Owner() : nullptr;
  return owner != nullptr && owner->IsMainPlayer();
}

// Empty references and parts without a volume are passed over: for an empty entry, a plain grip
// and a voxel blade the result is 2. A single part counts even without a volume, so that it can be
// swapped; two parts without volumes give -1.
int WeaponModel::currentModelIndex() const {
  for (std::size_t i = 0; i < PartsToDrop.size(); ++i) {
    const engine::Transform* part = PartsToDrop[i].get();
    if (part != nullptr && part->gameObject()->GetComponent<Cubrix::Volume>() != nullptr) return static_cast<int>(i);
  }
  return PartsToDrop.size() == 1 && PartsToDrop[0] ? 0 : -1;
}

// Unlike currentModelIndex, this has no exception for a single part: without a volume the result
// is null.
Cubrix::Volume* WeaponModel::GetPrimaryVolume() const {
  for (const engine::Ref<engine::Transform>& part : PartsToDrop) {
    if (!part) continue;
    if (Cubrix::Volume* volume = part->gameObject()->GetComponent<Cubrix::Volume>()) return volume;
  }
  return nullptr;
}

// With a pure red favourite, an original of (0.2, 0.4, 0.4) has saturation 0.5 and becomes (1,
// 0.5, 0.5). A grey or white favourite has saturation 0 and no meaningful hue, so the glow turns
// white instead of taking an arbitrary tint. Alpha comes from the original.
engine::Color WeaponModel::GetGlowTargetColor(const engine::Color& original, const engine::Color& favouriteColor) {
  float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
  engine::Color::RGBToHSV(favouriteColor, hue, saturation, brightness);
  float ownHue = 0.0f, ownSaturation = 0.0f, ownBrightness = 0.0f;
  engine::Color::RGBToHSV(original, ownHue, ownSaturation, ownBrightness);
  engine::Color target = engine::Color::HSVToRGB(hue, saturation == 0.0f ? 0.0f : ownSaturation, 1.0f, false);
  target.a = original.a;
  return target;
}

void WeaponModel::replaceWeaponGlowColor(engine::GameObject* model, const engine::Color& glowColor) {
  if (model == nullptr) return;
  Cubrix::Volume* volume = model->GetComponent<Cubrix::Volume>();
  if (volume == nullptr) return;
  const bool immediately = OwnerIsMainPlayer();
  for (ReplaceVoxelColor* recolour : model->GetComponents<ReplaceVoxelColor>()) {
    // Components that replace their colour on start are left out of this recolouring.
    if (recolour->ReplaceColorOnStart) continue;
    // The voxels are matched by the component's old colour; its new colour serves just as the
    // original from which the glow is worked out.
    ReplaceVoxelColor::ReplaceColors(*volume, recolour->Old, GetGlowTargetColor(recolour->New, glowColor), immediately);
  }
}

// Writes fixed scales rather than multiplying, so a repeated call gives the same size. With true,
// z is set from the manager as well; with false, z stays. For a model that is not the default, a
// scale of (1, 1, 1) and the manager's initial values give (1, 1.25, 1.25) or (1, 1.25, 1), and
// the local x position becomes -0.587.
void WeaponModel::applyMultiplayerHitAreaSize(bool keepDepth) {
  const WeaponManager* weapons = WeaponManager::Instance();
  ::MeleeImpactArea* area = MeleeImpactArea.get();
  if (weapons == nullptr || area == nullptr) return;
  engine::Transform* t = area->transform();
  const engine::Vector3 scale = t->localScale();
  if (keepDepth) {
    t->SetLocalScale(
        {scale.x, IsDefaultPlayerModel ? scale.y : weapons->MultiplayerSwordScaleY, weapons->MultiplayerSwordScaleZ});
    if (IsDefaultPlayerModel) return;
  } else {
    t->SetLocalScale({scale.x, weapons->MultiplayerSwordScaleY, scale.z});
  }
  engine::Vector3 position = t->localPosition();
  position.x = weapons->MultiplayerSwordPosX;
  t->SetLocalPosition(position);
}

void WeaponModel::ReplaceModelWithVariantMatching(bool isOnFire, bool isMultiplayer,
                                                  const engine::Color& weaponGlowColor, bool isEMP) {
  if (isOnFire || isMultiplayer || isEMP) {
    if (isOnFire == _hasReplacedWithFireVariant && isMultiplayer == _hasReplacedWithMultiplayerVariant &&
        isEMP == _hasReplacedWithEMPVariant)
      return;
    // The flags are stored before the lookup, so a combination that has no variant is not looked
    // up again on the next call either.
    _hasReplacedWithFireVariant = isOnFire;
    _hasReplacedWithMultiplayerVariant = isMultiplayer;
    _hasReplacedWithEMPVariant = isEMP;
    const WeaponManager* weapons = WeaponManager::Instance();
    const engine::Template* variant =
        weapons != nullptr ? weapons->GetWeaponModelReplacementTemplate(WeaponType, isOnFire, isMultiplayer, isEMP)
                           : nullptr;
    if (variant == nullptr || !variant->valid()) return;
    engine::Transform* model = ReplaceWithTemplate(*variant);
    if (model == nullptr || !isMultiplayer) return;
    // The hit area is resized separately because it is not part of the template lookup; the other
    // weapons keep their size.
    if (WeaponType == ::WeaponType::Sword) applyMultiplayerHitAreaSize(true);
    replaceWeaponGlowColor(model->gameObject(), weaponGlowColor);
    return;
  }
  // Reached when no flag is set: the existing model stays and is recoloured once, so a later call
  // with another glow colour has no effect here.
  if (_hasChangedGlowColorOfWeapon) return;
  _hasChangedGlowColorOfWeapon = true;
  const int index = currentModelIndex();
  if (index >= 0) replaceWeaponGlowColor(PartsToDrop[static_cast<std::size_t>(index)]->gameObject(), weaponGlowColor);
  if (WeaponType == ::WeaponType::Sword && GameModeManager::IsMultiplayer() && !IsDefaultPlayerModel)
    applyMultiplayerHitAreaSize(false);
}

engine::Transform* WeaponModel::ReplaceWithTemplate(const engine::Template& modelTemplate) {
  const int index = currentModelIndex();
  if (index < 0) return nullptr;
  engine::Transform* old = PartsToDrop[static_cast<std::size_t>(index)].get();
  engine::Transform* parent = old->parent();
  // The template places its copy under the old model's parent itself.
  engine::GameObject* copy = engine::Instantiate(modelTemplate, parent);
  // Nothing has been removed yet, so a failed copy leaves the old model in place.
  if (copy == nullptr) return nullptr;
  copy->transform()->SetSiblingIndex(old->GetSiblingIndex());
  // The old model leaves its robot at once: a body part on it (our sword's)
  // must drop out of the robot's list of parts now, not when it is destroyed.
  Character* holder = old->gameObject()->GetComponentInParent<Character>();
  // The robot's capsule walks through the new model as through the rest of
  // its body: a hit box it bumped into would push every step aside.
  if (engine::CharacterController* controller =
          holder != nullptr ? holder->GetComponent<engine::CharacterController>() : nullptr)
    for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(controller, collider);
  // Checked while the old model is still whole; the holder, too, had to be found before the
  // detachment below, since the search goes up through the parents.
  const bool carriedParts = old->gameObject()->GetComponentInChildren<BaseBodyPart>(true) != nullptr;
  old->SetParent(nullptr, true);
  engine::Destroy(old->gameObject());
  if (holder != nullptr && carriedParts) holder->OnNewBodyPartCreated();
  // Without this the slot would still refer to the destroyed model, and the next swap, recolouring
  // or drop would miss the copy.
  PartsToDrop[static_cast<std::size_t>(index)] = copy->transform();
  return copy->transform();
}

void WeaponModel::DropWeapon() {
  if (_isWeaponDropped) return;
  // Set before the activity test, so a weapon that is hidden at this moment also counts as
  // dropped, though it leaves no debris.
  _isWeaponDropped = true;
  if (!gameObject()->activeInHierarchy()) return;
  if (GameModeManager::ShouldDetachBodyParts()) {
    // One random direction is drawn and shared by the body parts of this drop.
    const engine::Vector3 direction(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                    engine::Random::Range(-1.0f, 1.0f));
    for (const engine::Ref<MindSpaceBodyPart>& part : BodyPartsToDrop)
      if (part) part->DetachSelfAndChildrenFromParent(direction, nullptr);
    if (!PartsToDrop.empty()) {
      engine::GameObject* debris = engine::GameObject::Create(gameObject()->name() + " (dropped)");
      // Positioned before the parts are attached; moving the debris afterwards would carry them
      // away from where the weapon was.
      debris->transform()->SetPosition(transform()->position());
      for (const engine::Ref<engine::Transform>& part : PartsToDrop)
        if (part) part->SetParent(debris->transform(), true);
      // The debris hangs under the level's root, not under the weapon, so hiding the weapon at the
      // end does not hide it.
      debris->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
      auto* body = debris->AddComponent<engine::Rigidbody>();
      body->SetVelocity({0.0f, 5.0f, 0.0f});
      if (const AudioLibrary* library = AudioLibrary::Instance())
        debris->AddComponent<PlaySoundOnHitGround>()->SetClip(&library->SwordHitGround);
      auto* garbage = debris->AddComponent<GarbageTarget>();
      garbage->MarkReadyToCollect();
      garbage->IsInterestingGarbage = true;
      garbage->SortingWeaponType = WeaponType;
      // While held, the volumes may act as triggers, which report contact but do not block. Loose
      // debris needs solid shapes to come to rest on the ground, and convex ones suit a moving
      // rigid body.
      for (Cubrix::Volume* volume : debris->GetComponentsInChildren<Cubrix::Volume>(true)) {
        volume->CollisionTrigger = false;
        volume->ChangeCollisionMode(Cubrix::CollisionMode::MeshColliderConvex);
      }
      // Runs after the collision modes have changed, so that colliders present after that change
      // are made solid too.
      for (engine::Collider* collider : debris->GetComponentsInChildren<engine::Collider>(true))
        collider->SetIsTrigger(false);
    }
    if (!PartsToHideInsteadOfRoot.empty()) {
      for (const engine::Ref<engine::GameObject>& part : PartsToHideInsteadOfRoot)
        if (part) part->SetActive(false);
      // Returns with the root still active, because just the listed parts are to vanish. An empty
      // list, or a mode that does not detach body parts, leads to the line that hides the whole
      // weapon.
      return;
    }
  }
  gameObject()->SetActive(false);
}
