#pragma once
// The damageable piece of a robot. Weapons, hazards and the network replay
// hold one of these and call its damage operations without knowing whether
// it is made of voxels or is a solid piece; the base answers every operation
// with a safe no-op. It also keeps the part's identity, its owner lookup, its
// armour and block-area links, and decides whether this peer computes a hit.
#include <optional>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "voxels/CubrixPoint.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/FireType.h"
#include "voxels/bodyparts/MechBodyPartID.h"

class Character;
class FirstPersonMover;
class ArmorPiece;
class SwordBlockArea;
struct AudioClipDefinition;
struct FireSpreadDefinition;

class BaseBodyPart : public ManagedBehaviour {
 public:
  engine::Event<int, engine::Vector3, Character*, DamageSourceType> BodyPartDamaged;
  bool CanBeDamaged = true;
  MechBodyPartType PartType = MechBodyPartType::None;
  bool DestroyArrowsOnDamage = false;
  bool CalculateDamageOnServerIfDetached = false;
  bool RequireSameParentForArmorShatterCascade = false;

  void UpdateMe() override {}
  virtual bool HasDestroyedNumVoxels(int /*voxelCount*/) const { return false; }
  virtual bool HasLostAllConnectionPointsToParent() const { return false; }
  virtual bool TryCutVolume(const engine::Vector3& lastEdgePosition1, const engine::Vector3& lastEdgePosition2,
                            const engine::Vector3& newEdgePosition1, const engine::Vector3& newEdgePosition2,
                            int attackID, bool KnockbackOnImpact, Character* damageOrigin,
                            DamageSourceType damageSourceType, const FireSpreadDefinition* fireSpreadDefinition,
                            bool allowClientSimulation);
  virtual bool WouldCutVolume(const engine::Vector3& lastEdgePosition1, const engine::Vector3& lastEdgePosition2,
                              const engine::Vector3& newEdgePosition1, const engine::Vector3& newEdgePosition2);
  virtual void CrackVolumeAround(const engine::Vector3& impactCenterPointPosition,
                                 const engine::Vector3& impactDirection, int attackID, Character* damageOrigin,
                                 int numPieces, const FireSpreadDefinition* fireSpreadDefinition,
                                 int environmentMeleeAreaID, DamageSourceType damageSourceType,
                                 std::optional<Cubrix::CubrixPoint> closestPoint);
  virtual bool TryStabVolume(const engine::Vector3& lastWorldPosition, const engine::Vector3& newWorldPosition,
                             int attackID, int voxelDestructionRadius, Character* damageOrigin, FireType fireType,
                             bool knockBackOnCut, DamageSourceType damageSourceType);
  virtual void TrySetOnFire(const engine::Vector3& worldPosition, const FireSpreadDefinition* fireSpreadDefinition,
                            DamageSourceType damageSourceType);
  virtual BaseBodyPart* GetRootParent() { return nullptr; }
  virtual bool IsConnectedToRootParent(const BaseBodyPart* /*root*/) const { return false; }
  virtual bool HasAnyConnectionToChildBodyParts() const { return false; }
  virtual std::optional<engine::Vector3> GetWorldPositionOfMinLocalY() const { return std::nullopt; }
  virtual std::optional<engine::Vector3> GetLocalPositionOfMinLocalY() const { return std::nullopt; }
  // Clips a sword or hammer hit plays on this part instead of the weapon's
  // own; none keeps the weapon's.
  virtual const std::vector<AudioClipDefinition>* GetSwordHitSoundOverrides() const { return nullptr; }
  virtual const std::vector<AudioClipDefinition>* GetHammerHitSoundOverrides() const { return nullptr; }
  virtual bool hasChildProtectingParentWithArmor() const { return false; }
  virtual bool CanApplyArmorPiece(const ArmorPiece* /*armorPieceTemplate*/) const {
    return !IsProtectedByArmor() && !HasLostAllConnectionPointsToParent();
  }
  virtual std::vector<BaseBodyPart*> getChildBodyPartsThatCouldTakeHitToArmor() const { return {}; }

  void dispatchBodyPartDamaged(int attackID, const engine::Vector3& impactDirection, Character* damageOrigin,
                               DamageSourceType damageSourceType);
  Character* GetOwner();
  const MechBodyPartID& GetBodyPartID() const { return _bodyPartID; }
  int GetNumTimesCut() const { return _numTimesCut; }
  int GetLastDamageByAttackID() const { return _lastDamagedByAttackID; }
  SwordBlockArea* GetSwordBlockArea() const { return _partOfSwordBlockArea; }
  void SetSwordBlockArea(SwordBlockArea* area) { _partOfSwordBlockArea = area; }
  void SetArmor(ArmorPiece* armorPiece) { _protectedByArmor = armorPiece; }
  bool IsProtectedByArmor() const { return _protectedByArmor != nullptr || hasChildProtectingParentWithArmor(); }
  bool IsArmorProtectingParent() const;
  ArmorPiece* GetArmor() const { return _protectedByArmor; }
  // Breaks the worn armour, or that of the protecting child on the side the blow came from.
  void DestroyArmor(const engine::Vector3& impactDirection, bool playSound, bool createVFX);
  bool IsAllowedToCalculateDamage(FirstPersonMover* attacker, bool allowClientForAliveCharacter);

 protected:
  void Awake() override;
  // A copy made from a stored robot wears no armour and belongs to no block area yet.
  void OnAfterRestore() override;

  MechBodyPartID _bodyPartID;
  engine::Ref<Character> _cachedCharacter;
  ArmorPiece* _protectedByArmor = nullptr;
  int _lastDamagedByAttackID = -1;
  int _numTimesCut = 0;
  SwordBlockArea* _partOfSwordBlockArea = nullptr;
};
