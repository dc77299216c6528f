#pragma once
// The small robot a damaged, shielded cruiser sends out: it flies on springs
// toward an anchor in the ship model's frame, looks for the next damaged part
// (from the model's snapshots of the intact ship), hovers outside it and
// rebuilds its voxels chunk by chunk, a part lost entirely being recreated
// empty first; when the ship is whole it flies back inside and the ship
// forgets its damage. Any hit on its own body destroys it, and the wreck
// tumbles away as garbage.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class BattleCruiserController;
class Character;
class CharacterModelRepairer;
class MechBodyPart;
struct MechBodyPartSnapshot;
enum class DamageSourceType : int;

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class SpaceRepairRobot : public engine::Behaviour {
 public:
  engine::Vector3 StartVelocity = engine::Vector3(0.0f, 3.0f, 0.0f);
  engine::Vector3 StartAnchorPoint = engine::Vector3(0.0f, 2.5f, 0.0f);
  float MoveOffsetFromRepairTarget = 0.6f;
  float GravityToAnchorPoint = 12.0f;
  float MaxRepairRange = 0.8f;
  float AnchorFriction = 4.0f;
  float NormalFriction = 1.5f;
  float NewTargetVelocityBoost = 2.0f;
  engine::Ref<engine::GameObject> RepairParticles;
  float SecondsPerRepairChunk = 0.25f;
  int VoxelsPerRepairChunk = 20;
  float WaitBeforeSwitchingRepairTarget = 0.5f;
  engine::Color RepairColor = engine::Color(0.4f, 1.0f, 0.6f, 1.0f);
  float RepairColorDuration = 1.0f;
  float GoInsideProximityTrigger = 0.4f;
  engine::Vector3 ReturnToShipStartOffset = engine::Vector3(0.0f, 1.5f, 0.0f);
  engine::Ref<MechBodyPart> RepairRobotBody;
  engine::Ref<engine::Transform> BodyRoot;
  engine::Ref<engine::Animator> Animator;

  void Initialize(BattleCruiserController* owner, CharacterModelRepairer* repairer,
                  const engine::Vector3& localLaunchPosition);
  bool IsAlive() const { return _isAlive; }
  bool IsRepairing() const { return _isRepairing; }
  bool IsReturningToShip() const { return _isReturningToShip; }
  MechBodyPart* GetRepairTarget() const { return _repairTargetBodyPart.get(); }
  const engine::Vector3& GetTargetAnchorPoint() const { return _targetAnchorPoint; }

 protected:
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void tryRepairTargetBodyPart(const engine::Vector3& offset, float stepTime);
  void resetChunkRepairTimerAndMovePosition();
  void tryFindNewBodyPartToRepair();
  void onBodyDamaged(int attackID, engine::Vector3 direction, Character* origin, DamageSourceType source);
  void die();
  void unsubscribe();
  engine::Transform* modelTransform() const;

  engine::Ref<BattleCruiserController> _owner;
  engine::Ref<CharacterModelRepairer> _repairer;
  engine::Ref<MechBodyPart> _repairTargetBodyPart;
  const MechBodyPartSnapshot* _repairTargetSnapshot = nullptr;
  engine::Vector3 _targetAnchorPoint = engine::Vector3::zero();
  engine::Vector3 _velocity = engine::Vector3::zero();
  engine::Vector3 _spawnPosition = engine::Vector3::zero();
  float _timeToFindNextRepairJob = -1.0f;
  bool _isRepairing = false;
  bool _isReturningToShip = false;
  bool _isGoingInsideShip = false;
  bool _isAlive = false;
  float _repairTimeLeftForNextChunk = 0.0f;
  bool _listensToBody = false;
};
