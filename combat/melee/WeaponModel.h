#pragma once
// One weapon on a robot's model: which weapon it shows, its hit area and kick
// probe, the fire, EMP and multiplayer variants of its voxel model, the glow
// recoloured to the robot's favourite colour, and the drop that turns it into
// loose debris when the robot dies or loses it. The robot controller picks
// the current weapon and switches its damage for each swing.
#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "robots/FirstPersonMover.h"

namespace Cubrix {
class Volume;
}
class Character;
class FirstPersonMover;
class KickTriggerProbe;
class MeleeImpactArea;
class MindSpaceBodyPart;

class WeaponModel : public engine::Behaviour {
 public:
  ::WeaponType WeaponType = ::WeaponType::None;
  // The pieces that fall when the weapon is dropped; the first that carries a
  // voxel volume is the weapon's current model.
  std::vector<engine::Ref<engine::Transform>> PartsToDrop;
  engine::Ref<::MeleeImpactArea> MeleeImpactArea;
  engine::Ref<KickTriggerProbe> KickProbe;
  std::vector<engine::Ref<MindSpaceBodyPart>> BodyPartsToDrop;
  std::vector<engine::Ref<engine::GameObject>> PartsToHideInsteadOfRoot;
  // Another weapon kind whose models show together with this one.
  ::WeaponType ShowAdditionalType = ::WeaponType::None;
  // The player's default model keeps its own hit-area size and place in multiplayer.
  bool IsDefaultPlayerModel = false;

  virtual void SetOwner(FirstPersonMover* owner);
  virtual void SetWeaponDamageActive(bool value);
  bool IsWeaponDamageActive() const;
  void AddImmuneCharacter(Character* character);
  void RemoveImmuneCharacter(Character* character);
  // The hit area's owner; none without a hit area or after the drop.
  FirstPersonMover* GetOwner() const;
  bool OwnerIsMainPlayer() const;
  bool IsWeaponDropped() const { return _isWeaponDropped; }
  Cubrix::Volume* GetPrimaryVolume() const;

  // Swaps in the model variant for the flag combination (once per
  // combination) and recolours the glow; see the variant table of WeaponManager.
  void ReplaceModelWithVariantMatching(bool isOnFire, bool isMultiplayer, const engine::Color& weaponGlowColor,
                                       bool isEMP);
  // Puts a copy of the template where the current model is; the copy's
  // transform, or none when there is no current model.
  engine::Transform* ReplaceWithTemplate(const engine::Template& modelTemplate);
  // Once: the weapon falls off as collectable debris (or just hides).
  void DropWeapon();

  // The colour a glow of colour `original` takes for a favourite colour:
  // its hue, full brightness, and its saturation unless that is 0.
  static engine::Color GetGlowTargetColor(const engine::Color& original, const engine::Color& favouriteColor);

 protected:
  // The current model: the first entry of PartsToDrop with a voxel volume
  // (the only entry when there is just one); its index, or -1.
  int currentModelIndex() const;
  void replaceWeaponGlowColor(engine::GameObject* model, const engine::Color& glowColor);
  void applyMultiplayerHitAreaSize(bool keepDepth);

  bool _isWeaponDropped = false;
  bool _hasReplacedWithFireVariant = false;
  bool _hasReplacedWithMultiplayerVariant = false;
  bool _hasReplacedWithEMPVariant = false;
  bool _hasChangedGlowColorOfWeapon = false;
};
