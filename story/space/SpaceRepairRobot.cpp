/*
 * Flies a small robot around its cruiser and restores damaged body parts chunk by chunk. It moves
 * in the local space of its parent, the ship's model, drawn towards an anchor point that each
 * state relocates: beside the next voxels to repair, then to a point outside the ship, then back
 * to the launch position. Each physics step moves it, works on the current part and, when a search
 * is due, asks the repairer for another; when none is left it returns and removes itself. Damage
 * to its body or the loss of its ship instead turns it into a drifting wreck.
 */
#include "story/space/SpaceRepairRobot.h"

#include <cmath>

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserController.h"
#include "voxels/bodyparts/CharacterModelRepairer.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MechBodyPartSnapshot.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

using engine::Time;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// Very short vectors give zero, so a robot exactly on its anchor gets no pull instead of a
// division by zero.
Vector3 Direction(const Vector3& v) { return v.magnitude() < 0.00001f ? Vector3::zero() : v.normalized(); }

// Pushed away from the z axis in the x-y plane by `distance`.
Vector3 PushedFromZAxis(const Vector3& point, float distance) {
  // Point (3, 4, 10) pushed by 5 has the flat direction (0.6, 0.8, 0) and becomes (6, 8, 10). A
  // point on the axis itself stays where it is.
  const Vector3 flat(point.x, point.y, 0.0f);
  return point + Direction(flat) * distance;
}

float RandomRange(float limit) { return engine::Random::Range(-limit, limit); }

}  // namespace

engine::Transform* SpaceRepairRobot::modelTransform() const { return transform()->parent(); }

// The launch position is in the ship model's space, so the robot must already be parented to the
// model when this is called.
void SpaceRepairRobot::Initialize(BattleCruiserController* owner, CharacterModelRepairer* repairer,
                                  const Vector3& localLaunchPosition) {
  _owner = owner;
  _repairer = repairer;
  transform()->SetLocalPosition(localLaunchPosition);
  if (owner != nullptr && !owner->IsPlayerTeam)
    if (engine::Transform* root = BodyRoot.get()) {
      Vector3 euler = root->localEulerAngles();
      // Robots of the other team have their body turned half a circle about x; the movement code
      // is the same for both teams.
      euler.x = 180.0f;
      root->SetLocalEulerAngles(euler);
    }
  _velocity = StartVelocity;
  _spawnPosition = localLaunchPosition;
  _targetAnchorPoint = StartAnchorPoint;
  _isReturningToShip = false;
  _isGoingInsideShip = false;
  // The first search for work waits one second, which lets the launch velocity carry the robot
  // clear first.
  _timeToFindNextRepairJob = Time::time() + 1.0f;
  if (engine::GameObject* particles = RepairParticles.get()) particles->SetActive(false);
  // The flag keeps a second Initialize from adding the listener twice.
  if (MechBodyPart* body = RepairRobotBody.get(); body != nullptr && !_listensToBody) {
    body->BodyPartDamaged.AddListener(engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(
        this, &SpaceRepairRobot::onBodyDamaged));
    _listensToBody = true;
  }
  _isAlive = true;
}

void SpaceRepairRobot::FixedUpdate() {
  if (!_isAlive) return;
  const BattleCruiserController* owner = _owner.get();
  // Checked every step, so the robot dies as soon as its ship is gone, dead or no longer attached.
  if (owner == nullptr || !owner->IsAttachedAndAlive()) {
    die();
    return;
  }
  const float stepTime = Time::deltaTime();
  Vector3 position = transform()->localPosition() + _velocity * stepTime;
  transform()->SetLocalPosition(position);
  const Vector3 offset = _targetAnchorPoint - position;
  const float distance = offset.magnitude();
  // The pull has constant strength whatever the distance, so the robot would swing around its
  // anchor without the friction on the next line. With a step of 0.02 s and a friction of 1, a
  // step keeps 98% of the velocity.
  _velocity = _velocity + Direction(offset) * (GravityToAnchorPoint * stepTime);
  _velocity = _velocity * (1.0f - stepTime * NormalFriction);
  // Rolls the robot so that its local x axis points away from the ship's z axis: at (0, 5) the
  // angle is 90 degrees, at (-5, 0) it is 180.
  transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, std::atan2(position.y, position.x) * 180.0f / kPi));
  if (!_isReturningToShip) {
    tryRepairTargetBodyPart(offset, stepTime);
    tryFindNewBodyPartToRepair();
    return;
  }
  if (distance > GoInsideProximityTrigger) return;
  // Coming home has two legs. Reaching the outer point snaps the robot onto it, stops it and aims
  // it at the launch position. The return is needed because the distance was measured to the old
  // anchor and would otherwise end the second leg at once.
  if (!_isGoingInsideShip) {
    transform()->SetLocalPosition(_targetAnchorPoint);
    _isGoingInsideShip = true;
    _targetAnchorPoint = _spawnPosition;
    _velocity = Vector3::zero();
    return;
  }
  // A normal return reports to the ship differently from a death and destroys the whole object,
  // leaving no wreck.
  unsubscribe();
  _isAlive = false;
  if (BattleCruiserController* ship = _owner.get()) ship->OnRepairRobotReturnedToShip();
  engine::Destroy(gameObject());
}

void SpaceRepairRobot::tryRepairTargetBodyPart(const Vector3& offset, float stepTime) {
  bool repairing = false;
  MechBodyPart* target = _repairTargetBodyPart.get();
  if (offset.magnitude() <= MaxRepairRange) {
    // This braking comes on top of the normal friction, so the robot settles near the part. It
    // applies within range even when there is nothing to repair.
    _velocity = _velocity * (1.0f - stepTime * AnchorFriction);
    repairing = target != nullptr && target->GetNumDestroyedVoxels() > 0;
  }
  _isRepairing = repairing;
  if (engine::GameObject* particles = RepairParticles.get()) particles->SetActive(repairing);
  if (repairing) {
    // The timer runs only while the robot is in range of a damaged part, so time spent flying does
    // not count towards a chunk.
    _repairTimeLeftForNextChunk -= stepTime;
    if (_repairTimeLeftForNextChunk <= 0.0f && _repairTargetSnapshot != nullptr) {
      target->ApplyAllRecolorBatches();
      target->RepairBodyPart(*_repairTargetSnapshot, VoxelsPerRepairChunk, RepairColor, RepairColorDuration);
      if (target->GetNumDestroyedVoxels() <= 0) {
        // The part is whole again: the job is dropped and the next search scheduled. Until then
        // the null target keeps the robot idle.
        _repairTargetBodyPart = nullptr;
        _repairTargetSnapshot = nullptr;
        _isRepairing = false;
        _timeToFindNextRepairJob = Time::time() + WaitBeforeSwitchingRepairTarget;
      } else {
        // The next chunk may lie elsewhere on the part, so the anchor moves along with the repair.
        resetChunkRepairTimerAndMovePosition();
      }
    }
  }
  if (engine::Animator* animator = Animator.get()) animator->SetBool("IsRepairing", _isRepairing);
}

void SpaceRepairRobot::resetChunkRepairTimerAndMovePosition() {
  _repairTimeLeftForNextChunk = SecondsPerRepairChunk;
  const MechBodyPart* target = _repairTargetBodyPart.get();
  const engine::Transform* model = modelTransform();
  if (target == nullptr || _repairTargetSnapshot == nullptr || model == nullptr) return;
  const Vector3 world = target->GetWorldPositionOfNextRepairVoxels(*_repairTargetSnapshot, VoxelsPerRepairChunk);
  _targetAnchorPoint = PushedFromZAxis(model->InverseTransformPoint(world), MoveOffsetFromRepairTarget);
}

void SpaceRepairRobot::tryFindNewBodyPartToRepair() {
  // Zero or less means no search is pending. Taking a job sets -1, and only finishing that job
  // schedules another search.
  if (_timeToFindNextRepairJob <= 0.0f || Time::time() <= _timeToFindNextRepairJob) return;
  CharacterModelRepairer* repairer = _repairer.get();
  BattleCruiserController* owner = _owner.get();
  const MechBodyPartSnapshot* snapshot =
      repairer != nullptr ? repairer->GetNextSnapshotToRestore(_repairTargetSnapshot) : nullptr;
  // With nothing left to restore, or no owner, the robot heads home, first to a point offset from
  // its launch position.
  if (snapshot == nullptr || owner == nullptr) {
    _repairTargetBodyPart = nullptr;
    _repairTargetSnapshot = nullptr;
    _isReturningToShip = true;
    _targetAnchorPoint = _spawnPosition + ReturnToShipStartOffset;
    return;
  }
  _timeToFindNextRepairJob = -1.0f;
  _repairTargetSnapshot = snapshot;
  MechBodyPart* part = owner->GetBodyPart(snapshot->ID);
  const engine::Transform* model = modelTransform();
  // A part that is completely gone is recreated without voxels from its snapshot, so that the same
  // chunk repair can then fill it in. The owner is told because its set of parts has changed.
  if (part == nullptr) {
    engine::Transform* parent = owner->GetBodyPartParent(snapshot->ID.Name);
    SeveredVolumeGenerator* generator = SeveredVolumeGenerator::Instance();
    if (parent != nullptr && generator != nullptr) {
      part = generator->CreateEmptyBodyPart(parent);
      if (part != nullptr) {
        part->SetEverythingButVoxelsFromSnapshot(*snapshot);
        owner->OnNewBodyPartCreated();
      }
    }
  } else if (model != nullptr) {
    const Vector3 centre = model->InverseTransformPoint(part->GetVolumeWorldCenterPosition());
    _targetAnchorPoint = centre + Direction(centre) * 2.0f;
  }
  _repairTargetBodyPart = part;
  // A kick away from the model's origin, so the robot leaves the hull before it curves towards the
  // new part.
  _velocity = _velocity + Direction(transform()->localPosition()) * NewTargetVelocityBoost;
  resetChunkRepairTimerAndMovePosition();
  if (engine::Animator* animator = Animator.get()) animator->Play("Jump", 0, 0.0f);
}

// Any damage is fatal, whatever its amount or source. The alive check keeps several hits from
// playing the death sound more than once.
void SpaceRepairRobot::onBodyDamaged(int, Vector3, Character*, DamageSourceType) {
  if (!_isAlive) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->SpaceRepairRobotDeath, transform()->position(), 0.0f, false, 3.0f, 1.0f);
  die();
}

// Reached from damage and from losing the ship; the alive flag makes it take effect once.
void SpaceRepairRobot::die() {
  if (!_isAlive) return;
  _isAlive = false;
  unsubscribe();
  // The owner is told only while it still lives, so a robot dying along with its ship reports
  // nothing.
  if (BattleCruiserController* owner = _owner.get(); owner != nullptr && owner->IsAlive())
    owner->OnRepairRobotDestroyed();
  engine::GameObject* wreck = gameObject();
  engine::Rigidbody* body = wreck->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = wreck->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  body->SetVelocity(Vector3(RandomRange(3.0f), RandomRange(3.0f), RandomRange(3.0f)));
  body->SetAngularVelocity(Vector3(RandomRange(0.3f), RandomRange(0.3f), RandomRange(0.3f)));
  GarbageTarget* garbage = wreck->GetComponent<GarbageTarget>();
  if (garbage == nullptr) garbage = wreck->AddComponent<GarbageTarget>();
  garbage->MarkReadyToCollect();
  garbage->State = GarbageState::ReadyToCollect;
  // Moved out of the ship's hierarchy with its world position kept, so the wreck no longer follows
  // the ship.
  transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  if (engine::Animator* animator = Animator.get()) animator->SetEnabled(false);
  // Removes only this component; the object remains as collectable garbage.
  engine::Destroy(this);
}

void SpaceRepairRobot::unsubscribe() {
  if (!_listensToBody) return;
  // The delegate must be bound to the same object and method as in Initialize for the removal to
  // match.
  if (MechBodyPart* body = RepairRobotBody.get())
    body->BodyPartDamaged.RemoveListener(engine::Delegate<void(int, Vector3, Character*, DamageSourceType)>::Bind(
        this, &SpaceRepairRobot::onBodyDamaged));
  _listensToBody = false;
}

// Covers destruction by other routes; after die or a normal return the flag is already clear and
// this does nothing.
void SpaceRepairRobot::OnDestroy() { unsubscribe(); }
