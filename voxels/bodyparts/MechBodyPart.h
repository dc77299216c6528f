#pragma once
// A robot body part made of one voxel volume. It is joined to its parent part
// by a BodyPartConnection and knows the connections to its children; blades
// cut it, points stab it, hammers crack it and fire burns it. Struck voxels
// wait in a destruction queue until they are hidden; islands that lose their
// hold fall off as debris or severed copies, and joints that lose every voxel
// cut the child parts loose.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/net/NetworkId.h"
#include "voxels/Voxel.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/BodyPartConnection.h"
#include "voxels/bodyparts/BodyPartVoxelGroup.h"
#include "voxels/bodyparts/MechBodyPartSnapshot.h"
#include "voxels/bodyparts/VoxelDestructionQueue.h"
#include "voxels/bodyparts/VoxelIslandDetector.h"
#include "voxels/bodyparts/VoxelsToRecolorBatch.h"

namespace engine {
class Collider;
class Material;
class Rigidbody;
class Transform;
}  // namespace engine
namespace Cubrix {
class Frame;
class Volume;
}  // namespace Cubrix
class BodyPartDamageEvent;
class HammerImpactEvent;
class WorldAudioSource;

class MechBodyPart : public BaseBodyPart {
 public:
  bool CanBeDamagedByEnvironment = true;
  bool DisableHammerPropagation = false;
  bool AutoSucceedCuttingForSpear = false;
  bool ReduceHammerDamage = false;
  bool IgnoreColorBurnForGlowingVoxels = false;
  bool IsArtificialRoot = false;
  engine::Event<> BodyPartDisconnected;
  bool OnlyConnectTopYToParent = false;
  bool OnlyConnectBottomYToParent = false;
  Cubrix::Volume* ConnectedParentOverride = nullptr;
  // Shared with the parent's child list; every part has one (no parent at the root).
  std::shared_ptr<BodyPartConnection> ParentConnection = std::make_shared<BodyPartConnection>();
  float ParticleSizeOverride = 0.0f;
  bool _averageVoxelDestroyTime = false;

  // Authoring: fills the parent connection's joint lists from the voxels
  // that touch the parent part's voxels.
  void populateBodyPartConnectionLists();

  // Life cycle and connections.
  void OnChildPartStarted(const std::shared_ptr<BodyPartConnection>& newChildConnection);
  Cubrix::Volume* GetMyVolume() const { return _volume; }
  Cubrix::Frame* currentFrame() const { return _currentFrame; }
  // State materials: each given material replaces the matching one; none leaves it.
  void SetMaterialOverrides(const std::shared_ptr<engine::Material>& materialWhenNotTakingDamage,
                            const std::shared_ptr<engine::Material>& materialWhenTakingDamage,
                            const std::shared_ptr<engine::Material>& materialWhenSpeaking,
                            const std::shared_ptr<engine::Material>& materialWhenDead);
  // Draws the volume with the state material the part and its owner call for.
  void refreshMaterial(const Character* owner);
  // The eye recolourer on this part's object is flashing or fading; false without one.
  bool isPlayingDeathEyeFadeAnimation() const;
  const std::shared_ptr<engine::Material>& MaterialWhenNotTakingDamage() const { return _materialWhenNotTakingDamage; }
  const std::shared_ptr<engine::Material>& MaterialWhenTakingDamage() const { return _materialWhenTakingDamage; }
  const std::shared_ptr<engine::Material>& MaterialWhenSpeaking() const { return _materialWhenSpeaking; }
  const std::shared_ptr<engine::Material>& MaterialWhenDead() const { return _materialWhenDead; }
  // A pooled severed copy gets a fresh frame: bind it and start the damage counts over.
  void BindFreshFrame(Cubrix::Frame* frame) {
    _currentFrame = frame;
    _numDestroyedOrSeparatedVoxels = 0;
    _countedAsDestroyed.clear();
    ensureFrameTables();
  }
  const std::vector<std::shared_ptr<BodyPartConnection>>& GetChildrenBodyPartConnections() const {
    return _childConnections;
  }
  bool IsConnectedToParent() const;
  bool HasParentConnectionBeenSevered() const;
  bool HasLostAllConnectionPointsToParent() const override;
  bool IsConnectedToRootParent(const BaseBodyPart* root) const override;
  BaseBodyPart* GetRootParent() override;
  bool HasAnyConnectionToChildBodyParts() const override;
  bool HasConnectionToChildBodyPart(const MechBodyPart* child) const;
  bool IsAnyParentOrChildDisconnected() const;
  bool AreAllChildConnectionsDestroyed() const;
  bool HasArtificialRootInChildren() const;
  bool hasChildProtectingParentWithArmor() const override;
  // Accepts a template of its own kind made for its parent object's name, while
  // unarmoured and still holding a joint voxel toward its parent.
  bool CanApplyArmorPiece(const ArmorPiece* armorPieceTemplate) const override;
  // A template's body-part name: its object name before the first "_"; none without one.
  static std::optional<std::string> GetBodyPartNameToApply(const std::string& templateObjectName);
  std::vector<BaseBodyPart*> getChildBodyPartsThatCouldTakeHitToArmor() const override;
  std::vector<int> GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(int offsetYFromParentPositions,
                                                                          int heightOfCube) const;
  std::optional<engine::Vector3> GetWorldPositionOfMinLocalY() const override;
  std::optional<engine::Vector3> GetLocalPositionOfMinLocalY() const override;
  int GetMinVoxelY() const;
  engine::Vector3 GetVolumeWorldCenterPosition() const;
  int GetNumDestroyedVoxels() const { return _numDestroyedOrSeparatedVoxels; }
  bool HasDestroyedNumVoxels(int voxelCount) const override { return _numDestroyedOrSeparatedVoxels >= voxelCount; }
  void SetNumTimesCut(int value) { _numTimesCut = value; }
  void SetFireSpreadMultiplier(float value) { _fireProbabilityMultiplier = value; }
  bool HasLivingOwner();
  bool IsOwnedByMainPlayer();
  void ApplyDamage(const std::vector<Cubrix::CubrixPoint>& points);
  void SeverConnectionWithParent();
  void DispatchDisconnectedEvent() { BodyPartDisconnected.Invoke(); }
  void CopyValuesFromOldBodyPart(const MechBodyPart& old);
  // Object hierarchy and collider helpers.
  bool HasBodyPartsInChildren() const;
  static bool childrenContainBodyPart(engine::Transform* target, const std::vector<MechBodyPart*>& list1,
                                      const std::vector<MechBodyPart*>& list2);
  void SetMeshColliderEnabledAndNotTrigger();
  void SetMeshColliderEnabled();
  engine::Rigidbody* GetRigidbodyInParent();
  // The part whose volume owns the chunk the collider belongs to; none otherwise.
  static MechBodyPart* TryGetFromCollider(const engine::Collider* collider);

  // Voxel queries.
  bool HasVoxelAtPosition(int arrayPosition) const;
  Cubrix::CubrixPoint GetPositionWithVoxelClosestTo(const Cubrix::Frame& frame,
                                                    const engine::Vector3& worldPosition) const;
  engine::Vector3 GetClosestWorldPositionWithVoxelTo(const engine::Vector3& targetWorldPosition) const;
  float getVoxelParticleSize();

  // Cutting and stabbing.
  bool TryCutVolume(const engine::Vector3& lastEdgePosition1, const engine::Vector3& lastEdgePosition2,
                    const engine::Vector3& newEdgePosition1, const engine::Vector3& newEdgePosition2, int attackID,
                    bool KnockbackOnImpact, Character* damageOrigin, DamageSourceType damageSourceType,
                    const FireSpreadDefinition* fireSpreadDefinition, bool allowClientSimulation) override;
  bool WouldCutVolume(const engine::Vector3& lastEdgePosition1, const engine::Vector3& lastEdgePosition2,
                      const engine::Vector3& newEdgePosition1, const engine::Vector3& newEdgePosition2) override;
  bool TryStabVolume(const engine::Vector3& lastWorldPosition, const engine::Vector3& newWorldPosition, int attackID,
                     int voxelDestructionRadius, Character* damageOrigin, FireType fireType, bool knockBackOnCut,
                     DamageSourceType damageSourceType) override;
  // Replays voxels another peer struck (flat indices of the current frame,
  // checked when the event was received). Voxels that are no longer live are
  // skipped, and so is an index that names no voxel of the frame.
  void ProcessDamage(std::span<const std::int32_t> voxelPositions, FireType fireType,
                     const engine::Vector3& impactDirection, int attackID, bool knockBack, bool isCuttingDamage,
                     Character* damageOrigin, DamageSourceType damageSourceType);
  // Replays a received damage event, reading its voxel list in place. The
  // robot resolves the damage origin; the receiver has answered the report
  // and checked the list.
  void ProcessDamageEvent(const BodyPartDamageEvent& damageEvent, Character* damageOrigin);
  void ProcessHammerImpactEvent(const HammerImpactEvent& hammerImpactEvent, Character* damageOrigin);
  // The struck voxels of the last cut, stab or replay, as flat indices: what a
  // damage event carries.
  const std::vector<Cubrix::CubrixPoint>& lastStruckPositions() const { return _struckPositions; }

  // Cracking.
  void CrackVolumeAround(const engine::Vector3& impactCenterPointPosition, const engine::Vector3& impactDirection,
                         int attackID, Character* damageOrigin, int numPieces,
                         const FireSpreadDefinition* fireSpreadDefinition, int environmentMeleeAreaID,
                         DamageSourceType damageSourceType, std::optional<Cubrix::CubrixPoint> closestPoint) override;
  // The crack proper on a frame: no permission test, no network. Returns
  // whether the crack was fine (some piece held fewer than 6 voxels).
  bool CrackVolumeAround(Cubrix::Frame& frame, Cubrix::CubrixPoint closestPoint,
                         const engine::Vector3& impactCenterPointPosition, const engine::Vector3& impactDirection,
                         int attackID, Character* damageOrigin, int numPieces,
                         const FireSpreadDefinition* fireSpreadDefinition, int environmentMeleeAreaID,
                         DamageSourceType damageSourceType);
  // Replays a crack another peer computed; the piece count is held to 0..20 as
  // the event carries it.
  void ProcessHammerImpact(const Cubrix::CubrixPoint& impactPoint, const engine::Vector3& impactDirection, int attackID,
                           int numPieces, FireType fireType, Character* damageOrigin,
                           DamageSourceType damageSourceType);

  // Destruction queue and fire.
  void DestroyVoxelAfterWait(const Cubrix::CubrixPoint& point, const FireSpreadDefinition* fireSpreadDefinition);
  VoxelBeingDestroyed createNewVoxelBeingDestroyed(const Cubrix::CubrixPoint& point,
                                                   const FireSpreadDefinition* fireSpreadDefinition,
                                                   float probabilityOfFireSpread) const;
  void TrackVoxelToBeDestroyed(const VoxelBeingDestroyed& record);
  bool IsVoxelWaitingToBeDestroyed(const Cubrix::CubrixPoint& point) const;
  bool IsAnyVoxelWaitingtoBeDestroyed() const { return !_voxelsToDestroy.empty(); }
  int GetDictionaryKey(const Cubrix::CubrixPoint& point) const;
  bool HasVoxelsToSetOnFire() const { return !_voxelsToSetOnFire.empty(); }
  int NumVoxelsWaitingToBeDestroyed() const { return _voxelsToDestroy.size(); }
  void TrySetOnFire(const engine::Vector3& worldPosition, const FireSpreadDefinition* fireSpreadDefinition,
                    DamageSourceType damageSourceType) override;
  void TrySetOnFire(const Cubrix::CubrixPoint& point, const FireSpreadDefinition* fireSpreadDefinition,
                    DamageSourceType damageSourceType);
  void TrySetOnFire(int arrayPosition, const FireSpreadDefinition* fireSpreadDefinition,
                    DamageSourceType damageSourceType);
  void ConsumeByFire(const FireSpreadDefinition* fireSpreadDefinition, DamageSourceType damageSourceType);
  void setFireIfNextTo(const std::vector<Cubrix::CubrixPoint>& pointsCut,
                       const FireSpreadDefinition* fireSpreadDefinition);
  // Fire the server sent: positions and their hide times.
  void ProcessFireSpreadNetworkEvent(const std::vector<VoxelBeingDestroyed>& newFireVoxels);
  void tryBurnColorAt(Cubrix::Frame& frame, const Cubrix::CubrixPoint& point, int offsetX, int offsetY, int offsetZ,
                      float colorMultiplier);
  void tryBurnColorsAround(Cubrix::Frame& frame, const std::vector<Cubrix::CubrixPoint>& pointsCut,
                           float colorMultiplier);
  static void HideVoxel(Cubrix::Frame& frame, const Cubrix::CubrixPoint& point);
  void UpdateMe() override;
  // The burning sound of this part, while it plays (it may have ended on its own).
  bool IsFireClipPlaying() const;
  // Fades the burning sound out over 0.6 s and forgets it; nothing when none plays.
  void TryFadeFireClip();
  // Paints the joint voxels (the parent side of each child joint red, this
  // part's side of its parent joint green) and re-meshes next frame.
  void ShowBodyPartSeams();

  // Islands and severed pieces.
  // How deep the island search after a hit may go: unlimited here; the
  // console builds limit it for some damage sources.
  static int GetIslandSearchBudget(DamageSourceType damageSourceType);
  std::vector<BaseBodyPart*> DisconnectSegmentsAfterCut(const std::vector<Cubrix::CubrixPoint>& pointsCut, int attackID,
                                                        const engine::Vector3& impactDirection, bool knockbackOnImpact,
                                                        Character* damageOrigin, DamageSourceType damageSourceType);
  std::vector<BaseBodyPart*> DisconnectSegmentsAfterCut(std::span<BodyPartVoxelGroup> groups, int attackID,
                                                        const engine::Vector3& impactDirection, bool knockbackOnImpact,
                                                        Character* damageOrigin, DamageSourceType damageSourceType);

  // Saved damage hooks.
  void HideVoxelAndSaveHidden(Cubrix::Frame& frame, const Cubrix::CubrixPoint& point, Character* owner);
  void SaveVoxelHiddenIfMainPlayer(const Cubrix::CubrixPoint& point, Character* owner);
  static bool BelongsToMainPlayer(const Character* owner);
  void SaveChildPartDetachedIfMainPlayer(const MechBodyPartID& mechBodyPartID, Character* owner);

  // Snapshots and repair.
  MechBodyPartSnapshot TakeSnapshot() const;
  // Restores up to numVoxelsToRepair + 1 missing voxels in repairColor; their
  // true colours follow after repairColorDuration.
  void RepairBodyPart(const MechBodyPartSnapshot& snapshot, int numVoxelsToRepair, const engine::Color& repairColor,
                      float repairColorDuration);
  engine::Vector3 GetWorldPositionOfNextRepairVoxels(const MechBodyPartSnapshot& snapshot, int numVoxelsToRepair) const;
  // Makes this (empty) part the one the snapshot was taken of, without its
  // voxels: id, flags, joint to the owner's part of the parent id, volume and
  // frame settings and an empty voxel array whose live snapshot voxels all
  // count as destroyed.
  void SetEverythingButVoxelsFromSnapshot(const MechBodyPartSnapshot& snapshot);

  // Recolouring.
  void applyRecolorBatch(const VoxelsToRecolorBatch& batch);
  void ApplyAllRecolorBatches();
  void AddRecolorBatch(VoxelsToRecolorBatch batch) { _recolorBatches.push_back(std::move(batch)); }

  // The live test: exists, Active and value not 1.
  static bool IsLive(const std::optional<Cubrix::Voxel>& voxel) {
    return voxel && voxel->State == Cubrix::VoxelState::Active && voxel->Value != 1;
  }

 protected:
  void Awake() override;
  // A copy made from a stored robot owns its own joint, naming the copy of its
  // parent part; its children register with it again when they wake.
  void OnAfterRestore() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool isLiveAndUnqueued(const Cubrix::CubrixPoint& p) const;
  void strikeVoxel(const Cubrix::CubrixPoint& position, const std::optional<Cubrix::Voxel>& found,
                   const engine::Vector3& localPosition, const engine::Vector3& volumeCenter,
                   const engine::Vector3& impactDirection, const FireSpreadDefinition* fireSpreadDefinition);
  void tryDestroyVoxel(int x, int y, int z, const engine::Vector3& volumeCenter, const engine::Vector3& impactDirection,
                       const FireSpreadDefinition* fireSpreadDefinition);
  void tryAddingVoxelToFireSpreadList(const FireSpreadDefinition& d, const Cubrix::CubrixPoint& at);
  bool trySpreadInto(MechBodyPart& other, int index, const VoxelBeingDestroyed& source);
  void disconnectPartsSetOnFire();
  void countDestroyed(const Cubrix::CubrixPoint& point);
  void ensureFrameTables();
  void CreateFreeChunkFromGroup(BodyPartVoxelGroup& group, std::vector<BaseBodyPart*>& list,
                                const engine::Vector3& impactDirection, Character* damageOrigin,
                                DamageSourceType damageSourceType);
  void detachBodyPartAndChildrenAsNewObject(MechBodyPart* bodyPart, std::vector<BaseBodyPart*>& list,
                                            Character* damageOrigin, DamageSourceType damageSourceType);
  std::vector<MechBodyPart*> DetachChildBodyParts(engine::Transform* newParent,
                                                  const std::vector<MechBodyPart*>& parts);
  std::vector<MechBodyPart*> SilentlyHideChildBodyParts(const std::vector<MechBodyPart*>& parts);
  void removeChildConnection(const MechBodyPart* child);
  // Tells the other peers about a computed cut or stab (server: every client;
  // client: the server) or a crack. `ownerID` is the owner robot's network id
  // as noted before the hit took effect (a killing cut detaches a client's
  // robot from the network); nothing without one.
  void sendDamageEvent(engine::net::NetworkId ownerID, const std::vector<Cubrix::CubrixPoint>& positions,
                       const engine::Vector3& impactDirection, int attackID, bool knockBack, Character* damageOrigin,
                       FireType fireType, bool isCuttingDamage, DamageSourceType damageSourceType, bool clientMaySend);
  // The owner robot's network id while it is attached; empty otherwise.
  engine::net::NetworkId attachedOwnerID();
  void sendHammerEvent(const Cubrix::CubrixPoint& start, const engine::Vector3& impactDirection, int attackID,
                       Character* damageOrigin, int numPieces, FireType fireType, int environmentMeleeAreaID,
                       DamageSourceType damageSourceType);

  std::shared_ptr<engine::Material> _materialWhenNotTakingDamage;
  std::shared_ptr<engine::Material> _materialWhenTakingDamage;
  std::shared_ptr<engine::Material> _materialWhenSpeaking;
  std::shared_ptr<engine::Material> _materialWhenDead;
  VoxelDestructionQueue _voxelsToDestroy;
  Cubrix::Volume* _volume = nullptr;
  std::vector<std::shared_ptr<BodyPartConnection>> _childConnections;
  std::vector<VoxelBeingDestroyed> _voxelsToSetOnFire;
  engine::Ref<Character> _lastFireDamageOrigin;
  int _numDestroyedOrSeparatedVoxels = 0;
  // One flag per voxel of the frame: already counted as destroyed.
  std::vector<std::uint8_t> _countedAsDestroyed;
  float _timeToStopBeingImmuneToFireSpread = 0.0f;
  DamageSourceType _lastSourceOfFire = DamageSourceType::None;
  // The burning sound and the play it was started with: a pooled sound that
  // ended may already serve another request.
  engine::Ref<WorldAudioSource> _onFireAudioClip;
  unsigned _onFireAudioClipPlay = 0;
  std::vector<VoxelsToRecolorBatch> _recolorBatches;
  float _fireProbabilityMultiplier = 1.0f;
  float _voxelParticleSize = -1.0f;
  Cubrix::Frame* _currentFrame = nullptr;
  std::vector<Cubrix::CubrixPoint> _struckPositions;
  std::vector<bool> _freedGroups;
  engine::Rigidbody* _parentRigidbody = nullptr;
  bool _hasCachedParentRigidBody = false;
};
