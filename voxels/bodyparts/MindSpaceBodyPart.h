#pragma once
// A solid (non-voxel) piece of a mind-space robot. Any damage knocks the whole
// piece off: it and every piece hanging from it fly off as physics bodies,
// blink, and vanish after a random wait. When the robot dies its pieces fall
// off by themselves a moment later.
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioClipDefinition.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Routine.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace engine {
class Collider;
class Renderer;
class Material;
}  // namespace engine

class MindSpaceBodyPart : public BaseBodyPart {
 public:
  MindSpaceBodyPart* ParentBodyPart = nullptr;
  std::shared_ptr<engine::Material> TakingDamageMaterial;
  MinMaxRange WaitBeforeDestroy{1.0f, 2.0f};
  float DeathDetachWaitTime = 1.0f;

  void UpdateMe() override;
  bool HasDestroyedNumVoxels(int) const override { return _isDisconnectedFromBody; }
  bool HasLostAllConnectionPointsToParent() const override { return _isDisconnectedFromBody; }
  bool TryCutVolume(const engine::Vector3& lastEdgePosition1, const engine::Vector3& lastEdgePosition2,
                    const engine::Vector3& newEdgePosition1, const engine::Vector3& newEdgePosition2, int attackID,
                    bool KnockbackOnImpact, Character* damageOrigin, DamageSourceType damageSourceType,
                    const FireSpreadDefinition* fireSpreadDefinition, bool allowClientSimulation) override;
  bool WouldCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                      const engine::Vector3&) override {
    return true;
  }
  void CrackVolumeAround(const engine::Vector3& impactCenterPointPosition, const engine::Vector3& impactDirection,
                         int attackID, Character* damageOrigin, int numPieces,
                         const FireSpreadDefinition* fireSpreadDefinition, int environmentMeleeAreaID,
                         DamageSourceType damageSourceType, std::optional<Cubrix::CubrixPoint> closestPoint) override;
  bool TryStabVolume(const engine::Vector3& lastWorldPosition, const engine::Vector3& newWorldPosition, int attackID,
                     int voxelDestructionRadius, Character* damageOrigin, FireType fireType, bool knockBackOnCut,
                     DamageSourceType damageSourceType) override;
  void TrySetOnFire(const engine::Vector3& worldPosition, const FireSpreadDefinition* fireSpreadDefinition,
                    DamageSourceType damageSourceType) override;
  BaseBodyPart* GetRootParent() override { return ParentBodyPart ? ParentBodyPart->GetRootParent() : this; }
  bool IsConnectedToRootParent(const BaseBodyPart* root) const override {
    return ParentBodyPart ? ParentBodyPart->IsConnectedToRootParent(root) : root == this;
  }
  bool HasAnyConnectionToChildBodyParts() const override { return !_childBodyParts.empty(); }
  // The minimum corner of the collider's world bounds, and that corner in the piece's space.
  std::optional<engine::Vector3> GetWorldPositionOfMinLocalY() const override;
  std::optional<engine::Vector3> GetLocalPositionOfMinLocalY() const override;
  // The mind-space impact clips of the audio library; none without one.
  const std::vector<AudioClipDefinition>* GetSwordHitSoundOverrides() const override;
  const std::vector<AudioClipDefinition>* GetHammerHitSoundOverrides() const override;
  bool hasChildProtectingParentWithArmor() const override;
  bool CanApplyArmorPiece(const ArmorPiece* armorPieceTemplate) const override {
    return BaseBodyPart::CanApplyArmorPiece(armorPieceTemplate) && PartType != MechBodyPartType::Weapon;
  }
  std::vector<BaseBodyPart*> getChildBodyPartsThatCouldTakeHitToArmor() const override;

  void AddChildBodyPart(MindSpaceBodyPart* child) { _childBodyParts.push_back(child); }
  void DetachSelfAndChildrenFromParent(const engine::Vector3& impactDirection,
                                       std::vector<BaseBodyPart*>* disconnectedBodyParts);
  bool IsDisconnectedFromBody() const { return _isDisconnectedFromBody; }
  // The collider stops being a trigger; the robot calls this when it dies.
  void MakeBodyPartSolidOnDeath();
  // The owner died: the piece falls off after DeathDetachWaitTime. The piece
  // listens for it from its first tick with an owner; a piece without an
  // owner never falls off by itself.
  void onOwnerDied();
  bool tryExplodeBodyPart(int attackID, const engine::Vector3& impactDirection, DamageSourceType damageSourceType,
                          Character* damageOrigin, bool knockbackOnImpact);

 protected:
  void Awake() override;

 private:
  engine::Routine blink();

  bool _isDisconnectedFromBody = false;
  float _timeToDestroy = 0.0f;
  float _timeToDetachFromOwner = -1.0f;
  std::vector<MindSpaceBodyPart*> _childBodyParts;
  bool _hasAddedDeathListener = false;
  engine::Collider* _collider = nullptr;
  engine::Renderer* _renderer = nullptr;
  std::shared_ptr<engine::Material> _originalMaterial;
};
