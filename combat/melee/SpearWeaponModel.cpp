/*
 * Ties the crosshair's life to a condition tested on each update: when it fails the crosshair is
 * destroyed, and when it holds again a new one is made from the template. OnDisable removes it
 * too, since it sits under the UI object rather than under the spear.
 */
#include "combat/melee/SpearWeaponModel.h"

#include "combat/melee/MeleeImpactArea.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"

bool SpearWeaponModel::shouldShowCrossHair() const {
  if (_isWeaponDropped) return false;
  FirstPersonMover* owner = GetOwner();
  return owner != nullptr && !owner->IsDetached() && owner->IsMainPlayer() && !owner->IsSwingingMeleeWeapon(-1) &&
         !CutSceneManager::IsInCutscene() && !CutSceneManager::IsCapturingGameFootage();
}

void SpearWeaponModel::Update() {
  if (!shouldShowCrossHair()) {
    destroyCrossHair();
    return;
  }
  if (!_crossHair && SpearCrossHairTemplate.valid()) {
    GameUIRoot* ui = GameUIRoot::Instance();
    engine::Transform* container = ui != nullptr ? ui->InstantiatedUIObject.get() : nullptr;
    engine::GameObject* crossHair = engine::Instantiate(SpearCrossHairTemplate, container);
    if (crossHair != nullptr) {
      FollowWorldTransform* follow = crossHair->GetComponent<FollowWorldTransform>();
      // The template may lack the follower, so one is added before the target is set.
      if (follow == nullptr) follow = crossHair->AddComponent<FollowWorldTransform>();
      follow->SetTargetTransform(CrossHairTarget.get());
      crossHair->transform()->SetAsFirstSibling();
      crossHair->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      _crossHair = crossHair;
    }
  }
  // The flag limits the widening to one run; without it a scale of 0.2 would become 1, then 5,
  // then 25 on successive updates.
  if (!_hasWidenedHitBoxForPlayer) {
    _hasWidenedHitBoxForPlayer = true;
    if (::MeleeImpactArea* area = MeleeImpactArea.get()) {
      engine::Vector3 scale = area->transform()->localScale();
      scale.x *= 5.0f;
      area->transform()->SetLocalScale(scale);
    }
  }
}

void SpearWeaponModel::OnDisable() { destroyCrossHair(); }

void SpearWeaponModel::destroyCrossHair() {
  if (engine::GameObject* crossHair = _crossHair.get()) engine::Destroy(crossHair);
  _crossHair = nullptr;
}
