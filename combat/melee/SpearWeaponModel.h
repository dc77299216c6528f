#pragma once
// The spear: while the main player holds it and is not swinging, a crosshair
// on the screen follows the spear's tip; the main player's spear also reaches
// five times wider (once per spear model).
#include "combat/melee/WeaponModel.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class SpearWeaponModel : public WeaponModel {
 public:
  engine::Template SpearCrossHairTemplate;
  engine::Ref<engine::Transform> CrossHairTarget;

  engine::GameObject* GetCrossHair() const { return _crossHair.get(); }

 protected:
  void Update() override;
  void OnDisable() override;

  bool shouldShowCrossHair() const;
  void destroyCrossHair();

  engine::Ref<engine::GameObject> _crossHair;
  bool _hasWidenedHitBoxForPlayer = false;
};
