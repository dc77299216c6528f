/*
 * Moves a robot that gathers garbage, carries it and lets it go. A primary attack only flips the
 * holding flag in the robot's state; the callback registered in Attached reacts to the change by
 * picking up or dropping pieces. Movement targets are stored by SetTargetMovePosition and followed
 * in Update, and a contact with the environment overrides them for a short time. Losing a part
 * other than the torso kills the robot, and its death drops the load and tells the garbage
 * manager.
 */
#include "ai/enemies/GarbageRobot.h"

#include <algorithm>
#include <cmath>

#include "ai/controllers/AIController.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "core/audio/EnemySpeaker.h"
#include "core/audio/WorldAudioSource.h"
#include "core/util/Rotator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "robots/Tags.h"
#include "voxels/bodyparts/BaseBodyPart.h"

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

// Consumes the press through the reference, so one press flips the flag once. Off the server the
// press is left as it was, and true comes back only when the flag was flipped.
bool GarbageRobot::ApplyPrimaryAttack(IGarbageBotState& state, bool& primaryAttackPressed, bool isServer) {
  if (!isServer || !primaryAttackPressed) return false;
  primaryAttackPressed = false;
  state.SetIsHoldingGarbage(!state.IsHoldingGarbage());
  return true;
}

// Returns indices into `unclaimedParts` in their given order, not by nearness, and a piece exactly
// at `radius` counts. With radius 2, at most two pieces and distances of 1, 3, 2 and 0.5 from the
// attach point alone, it returns 0 and 2 and never looks at the last.
std::vector<std::size_t> GarbageRobot::PickUpAllGarbageInRange(const IGarbageBotState& state,
                                                               const Vector3& attachPoint, float radius,
                                                               std::size_t maxPieces,
                                                               const std::vector<Vector3>& unclaimedParts,
                                                               bool searchTargetLocation) {
  std::vector<std::size_t> picked;
  for (std::size_t i = 0; i < unclaimedParts.size() && picked.size() < maxPieces; ++i) {
    const Vector3& p = unclaimedParts[i];
    if (Vector3::Distance(p, attachPoint) <= radius ||
        (searchTargetLocation && Vector3::Distance(p, state.GarbageTargetLocation()) <= radius))
      picked.push_back(i);
  }
  return picked;
}

// Null when the robot has no state or one of another kind, so callers check it before use.
IGarbageBotState* GarbageRobot::botState() const { return dynamic_cast<IGarbageBotState*>(state()); }

void GarbageRobot::Awake() {
  Character::Awake();
  // The attach point serves only as a position here, which can be read while its object is
  // switched off.
  if (engine::Transform* attach = GarbageAttachPoint.get()) attach->gameObject()->SetActive(false);
  _attachedGarbagePieces.reserve(16);
}

void GarbageRobot::Attached() {
  Character::Attached();
  IGarbageBotState* bot = botState();
  if (bot == nullptr) return;
  if (engine::net::Network::IsServer()) {
    // Cleared before the callback below is added, so this reset does not reach
    // onIsHoldingGarbageChanged.
    bot->SetIsHoldingGarbage(false);
  } else if (auto* ai = GetComponent<AIController>()) {
    ai->SetEnabled(false);  // only the server runs the robot's AI
  }
  bot->AddCallback("IsHoldingGarbage", engine::Delegate<void()>::Bind(this, &GarbageRobot::onIsHoldingGarbageChanged));
  bot->AddCallback("GarbageTargetLocation",
                   engine::Delegate<void()>::Bind(this, &GarbageRobot::onGarbageTargetLocationChanged));
}

bool GarbageRobot::IsHoldingGarbage() const {
  const IGarbageBotState* bot = botState();
  return !IsDetached() && bot != nullptr && bot->IsHoldingGarbage();
}

void GarbageRobot::SetGarbageTargetLocation(const Vector3& location) {
  if (IGarbageBotState* bot = botState(); bot != nullptr && engine::net::Network::IsServer()) {
    bot->SetGarbageTargetLocation(location);
    // Tells a point that was really chosen from the state's initial value; pickUpGarbage searches
    // around the point only when this is set.
    _hasGarbageTargetLocation = true;
  }
}

// A new target replaces the old one together with its callback, which is then not called.
void GarbageRobot::SetTargetMovePosition(const Vector3& targetPosition, ArrivedCallback arrived) {
  _targetMovePosition = targetPosition;
  _moveArrivedCallback = std::move(arrived);
  _isMoving = true;
}

bool GarbageRobot::IsNavigatingAroundObstacle() const {
  return engine::Time::time() < _timeToResumeNavigationAroundObstacle;
}

void GarbageRobot::onIsHoldingGarbageChanged() {
  if (IsDetached() || botState() == nullptr) return;
  if (IsHoldingGarbage()) {
    if (engine::ParticleSystem* particles = CollectParticleSystem.get()) particles->Play();
    if (auto* speaker = GetComponent<EnemySpeaker>()) speaker->PlaySpeechIfGoodTime("GarbageRobotCollect");
    pickUpGarbage();
  } else {
    if (engine::ParticleSystem* particles = CollectParticleSystem.get()) particles->Stop();
    // An ordinary release sends the pieces into the shute, whereas onDeath leaves them ready to be
    // collected again.
    DropAllGarbage(GarbageState::InGarbageShute);
  }
}

// The unclaimed garbage around the attach point, then around the garbage
// point the AI chose (when it has chosen one), each piece once.
void GarbageRobot::pickUpGarbage() {
  const GarbageManager* garbage = GarbageManager::Instance();
  const engine::Transform* attach = GarbageAttachPoint.get();
  if (garbage == nullptr || attach == nullptr) return;
  std::vector<GarbageTarget*> found = garbage->GetUnclaimedGarbageAround(attach->position(), RadiusToPickUpGarbage);
  // The two circles may overlap, and a piece listed twice would be attached twice, hence the
  // search before adding.
  if (const IGarbageBotState* bot = botState(); bot != nullptr && _hasGarbageTargetLocation)
    for (GarbageTarget* piece : garbage->GetUnclaimedGarbageAround(bot->GarbageTargetLocation(), RadiusToPickUpGarbage))
      if (std::find(found.begin(), found.end(), piece) == found.end()) found.push_back(piece);
  // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
  // count. When the limit cuts the list short, pieces near the attach point have precedence
  // because they were added first.
  const std::size_t count = std::min(found.size(), static_cast<std::size_t>(std::max(MaxPiecesToPickUp, 0)));
  for (std::size_t i = 0; i < count; ++i) PickUpGarbageTarget(found[i]);
}

void GarbageRobot::PickUpGarbageTarget(GarbageTarget* garbageTarget) {
  if (garbageTarget == nullptr) return;
  _attachedGarbagePieces.emplace_back(garbageTarget);
  garbageTarget->transform()->SetParent(transform(), true);
  garbageTarget->SetCarrier(this);
}

void GarbageRobot::DropAllGarbage(GarbageState newState) {
  engine::Transform* root =
      GarbageWorldRoot::Instance() != nullptr ? GarbageWorldRoot::Instance()->transform() : nullptr;
  // Pieces destroyed while being carried are skipped. Without a garbage root the others are left
  // with no parent. Clearing the list afterwards means a second drop finds nothing to do.
  for (const Ref<GarbageTarget>& ref : _attachedGarbagePieces) {
    GarbageTarget* piece = ref.get();
    if (piece == nullptr) continue;
    piece->State = newState;
    piece->transform()->SetParent(root, true);
    piece->SetCarrier(nullptr);
  }
  _attachedGarbagePieces.clear();
}

void GarbageRobot::Update() {
  Character::Update();
  if (!IsAlive()) return;
  // The robot is moved by the server, or locally when no network session is running; a client
  // leaves its movement alone.
  if (engine::net::Network::IsServer() || !engine::net::Network::IsRunning()) {
    moveTowardsTarget(engine::Time::deltaTime());
    if (IGarbageBotState* bot = botState())
      if (ApplyPrimaryAttack(*bot, _attackKeyDown, true))
        if (GarbageManager* garbage = GarbageManager::Instance()) garbage->OnGarbageRobotPickedUpOrDroppedGarbage();
  }
  // Outside the server's branch, so clients also draw the carried pieces towards the attach point.
  if (!_centerGarbageDisabled)
    if (const engine::Transform* attach = GarbageAttachPoint.get())
      for (const Ref<GarbageTarget>& ref : _attachedGarbagePieces)
        if (GarbageTarget* piece = ref.get()) piece->MoveTowards(attach->position());
  // Input lasts a single frame and must be given anew. The attack key is not cleared here because
  // ApplyPrimaryAttack does so when it acts on the press.
  _horizontalMovement = _verticalMovement = 0.0f;
  _horizontalCursorMovement = _verticalCursorMovement = 0.0f;
  _jumpKeyDown = false;
}

void GarbageRobot::moveTowardsTarget(float dt) {
  if (!_isMoving) return;
  engine::Transform* own = transform();
  // While dodging, the robot drifts along the stored direction at 60 percent of its speed. The
  // target is kept, so the journey resumes when the time is up. A direction of almost no length is
  // not divided by.
  if (IsNavigatingAroundObstacle()) {
    const float length = _obstacleNavigationVector.magnitude();
    if (length >= 1e-5f)
      own->SetPosition(own->position() + _obstacleNavigationVector / length * (MaxSpeed * 0.6f * dt));
    return;
  }
  const Vector3 toTarget = _targetMovePosition - own->position();
  const float distance = toTarget.magnitude();
  if (distance > MoveStopDistance) {
    if (distance > 1e-5f) {
      // The step is capped at the distance left so the robot cannot overshoot: with MaxSpeed 10
      // and dt 0.1 it moves 1, but only 0.4 when the target is 0.4 away.
      own->SetPosition(own->position() + toTarget / distance * std::min(MaxSpeed * dt, distance));
      const float wantedYaw = Mathf::Atan2(toTarget.x, toTarget.z) * Mathf::Rad2Deg;
      Vector3 euler = own->eulerAngles();
      // Turns by a share of the remaining angle, the short way round. From 350 to a wanted 10 the
      // difference is +20, so with RotationSpeed 2 and dt 0.1 the yaw gains 4 degrees.
      euler.y += RotationSpeed * dt * Mathf::DeltaAngle(euler.y, wantedYaw);
      own->SetEulerAngles(euler);
    }
    return;
  }
  // Reset before the callback runs, or a target set inside the callback would be cancelled
  // straight away.
  _isMoving = false;
  // Cleared before it runs: a new target it sets keeps its own callback.
  ArrivedCallback arrived = std::move(_moveArrivedCallback);
  _moveArrivedCallback = ArrivedCallback();
  if (arrived) arrived();
}

void GarbageRobot::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other != nullptr && Tags::IsEnvironment(other->tag())) OnEnvironmentContact();
}

void GarbageRobot::OnEnvironmentContact() {
  const float now = engine::Time::time();
  // Contacts during a dodge are ignored, so touching the same obstacle repeatedly neither restarts
  // the dodge nor raises the count.
  if (now <= _timeToResumeNavigationAroundObstacle) return;
  if (const GarbageManager* garbage = GarbageManager::Instance();
      garbage != nullptr && transform()->position().x <= garbage->GetMinXToEnagageObstacleAvoidance())
    return;
  // A contact soon after a dodge means it did not help. With a dodge time of 1 that ended at 11, a
  // contact before 14 raises the count, and one from 14 on starts again at 0.
  if (now < _timeToResumeNavigationAroundObstacle + 3.0f * TimeToNavigateAroundObstacle)
    ++_stuckCount;
  else
    _stuckCount = 0;
  const engine::Transform* own = transform();
  Vector3 direction;
  bool backOff = true;
  // Repeated contacts try other ways out: up at counts 0, 1, 3, 5 and 8, right at 2, left at 4,
  // and forward at 6 and 7. At 9 it goes up once more and the count starts over.
  switch (_stuckCount) {
    case 2: direction = own->right(); break;
    case 4: direction = -own->right(); break;
    case 6:
    case 7:
      direction = own->forward();
      backOff = false;
      break;
    default:
      direction = own->up();
      if (_stuckCount >= 9) _stuckCount = 0;
      break;
  }
  // Adds a little backward motion to get clear of the obstacle, except when forward is the way
  // being tried. The length does not matter, since moveTowardsTarget normalises the vector.
  if (backOff) direction = direction - own->forward() * 0.2f;
  _obstacleNavigationVector = direction;
  _timeToResumeNavigationAroundObstacle = now + TimeToNavigateAroundObstacle;
}

void GarbageRobot::OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart,
                                      const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                      const Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                                      Character* damageOrigin, DamageSourceType damageSourceType) {
  if (!IsAlive()) return;
  Character::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID, knockbackOnImpact,
                                damageOrigin, damageSourceType);
  // Losing only torso pieces, or nothing at all, is survived with a cry of damage. One lost part
  // of another type is enough to kill.
  const bool lostNonTorso =
      std::any_of(disconnectedBodyParts.begin(), disconnectedBodyParts.end(),
                  [](const BaseBodyPart* p) { return p != nullptr && p->PartType != MechBodyPartType::Torso; });
  if (lostNonTorso) {
    Kill(damageOrigin, damageSourceType, attackID);
  } else if (auto* speaker = GetComponent<EnemySpeaker>()) {
    speaker->PlaySpeech("GarbageRobotDamage");
  }
}

void GarbageRobot::onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) {
  Character::onDeath(killer, damageSourceType, attackID);
  // Only the Rotator component is destroyed, so the propeller stops turning but stays on the body.
  if (Rotator* propeller = PropellerRotator.get()) engine::Destroy(propeller);
  DropAllGarbage(GarbageState::ReadyToCollect);
  stopRotorSound();
  if (auto* speaker = GetComponent<EnemySpeaker>()) speaker->SetEnabled(false);
  // The flag keeps the manager from being told twice about the same robot.
  if (!_toldManagerOfDeath) {
    _toldManagerOfDeath = true;
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->OnRobotKilled();
  }
}

void GarbageRobot::stopRotorSound() {
  if (WorldAudioSource* rotor = _helicopterAudio.get()) rotor->StopPlaying();
  // Forgetting the source makes the call from OnDestroy do nothing when death has already stopped
  // the sound.
  _helicopterAudio = nullptr;
}

// A robot may be removed without having died, and its rotor sound must end then too.
void GarbageRobot::OnDestroy() {
  Character::OnDestroy();
  stopRotorSound();
}
