/*
 * Launches robots and loose garbage that enter a pad's trigger and passes robot launches on to
 * clients. On a multiplayer server the trigger leads to SendCharacterFlying, which sends a
 * JumpPadEvent; the client's ProcessJumpPadEvent then re-applies its own robot's launch or shows
 * the effect. Both ends name the pad by _uniqueSceneIndex, set in Start, so peers have to arrive
 * at the same number. Garbage is flung directly, without an event.
 */
#include "arena/JumpPad.h"

#include <cmath>
#include <cstdint>

#include "ai/controllers/AIController.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "net/schema/events/JumpPadEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;
using engine::net::Network;

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    JumpPad, void, ({VORNAK_FIELD(JumpPad, VelocityMagnitude, IncludeInLevelEditor::Range(1.0f, 100.0f))}),
    ({VORNAK_INSPECTOR_METHOD(JumpPad, SpawnTestBall, IncludeInLevelEditor::Plain())}))

namespace {

// A pad placed without a level object still needs an id every peer agrees on:
// one derived from where it stands (to the centimetre), negative so it never
// meets a level object's index.
int placementDerivedIndex(const Vector3& position) {
  // An FNV-1a hash over the eight bytes of each axis, lowest byte first. Changing the order of
  // axes or bytes changes the ids, so all peers must run the same steps.
  std::uint32_t hash = 2166136261u;
  for (const float axis : {position.x, position.y, position.z}) {
    // Rounding hides tiny differences between peers: 1.231 and 1.234 both become 123.
    const auto centimetres = static_cast<std::int64_t>(std::llround(static_cast<double>(axis) * 100.0));
    for (int shift = 0; shift < 64; shift += 8) {
      hash ^= static_cast<std::uint32_t>((centimetres >> shift) & 0xff);
      hash *= 16777619u;
    }
  }
  // The mask keeps 30 bits, so the subtraction cannot overflow: a masked hash of 0 gives -1 and
  // the largest gives -1073741824.
  return -1 - static_cast<int>(hash & 0x3fffffffu);
}

}  // namespace

void JumpPad::Start() {
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->TrackJumpPad(this);
    // Remembers that the pad really was registered, so OnDestroy does not untrack one whose Start
    // never ran or found no manager.
    _isTracked = true;
  }
  const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) placed = GetComponentInParent<ObjectPlacedInLevel>();
  // Fixed here once; a pad that moves later keeps the id of its starting place.
  _uniqueSceneIndex = placed != nullptr ? placed->GetUniqueIndex() : placementDerivedIndex(transform()->position());
}

void JumpPad::OnDestroy() {
  if (!_isTracked) return;
  if (LevelManager* levels = LevelManager::Instance()) levels->UnTrackJumpPad(this);
  _isTracked = false;
}

void JumpPad::playEffect() const {
  const engine::Transform* effect = RepulseVFXPosition ? RepulseVFXPosition.get() : transform();
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateJumpPadVFX(effect->position(), effect->eulerAngles(), IsRepulseVFXForward);
}

void JumpPad::SendCharacterFlying(Character* character, bool createVFX) {
  if (character == nullptr) return;
  const Vector3 velocity = GetLaunchDirection() * VelocityMagnitude;
  const engine::Transform* effect = RepulseVFXPosition ? RepulseVFXPosition.get() : transform();
  // A multiplayer server puts the effect into the event and ignores createVFX; the flag counts
  // only in the other branch.
  if (Network::IsServer() && !Network::IsSinglePlayer()) {
    if (JumpPadEvent* jumpEvent = JumpPadEvent::Create(engine::net::GlobalTargets::AllClients)) {
      jumpEvent->SetProperties(character->GetNetworkID(), effect->position(), effect->eulerAngles(), velocity,
                               IsRepulseVFXForward, _uniqueSceneIndex);
      jumpEvent->Send();
    }
  } else if (createVFX) {
    playEffect();
  }
  // Other kinds of character do not jump, but their AI is still told.
  if (auto* robot = dynamic_cast<FirstPersonMover*>(character)) robot->TriggerJump(velocity);
  if (AIController* ai = character->GetComponent<AIController>()) ai->OnJumpedOnJumpPad();
}

void JumpPad::OnTriggerEnter(engine::Collider& other) {
  if (other.GetComponent<IgnoreAsPlayerTrigger>() != nullptr) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;

  FirstPersonMover* robot = CacheManager::GetFirstPersonMover(body->transform());
  // Only the server launches from the trigger. The recent-activation check keeps a robot with
  // several colliders from being launched again by each one that enters. A robot that fails this
  // test falls through to the garbage branch.
  if (robot != nullptr && robot->IsAlive() && Network::IsServer() &&
      !robot->HasActivatedJumpPadRecently(_uniqueSceneIndex)) {
    // Deeply nested colliders that are no body part's (held weapons, attached
    // props) do not launch the robot.
    const engine::Transform* parent = other.transform()->parent();
    const engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
    const engine::Transform* greatGrandparent = grandparent != nullptr ? grandparent->parent() : nullptr;
    // A collider with fewer than three ancestors passes; a deeper one passes only if its third
    // ancestor carries a MechBodyPart.
    if (greatGrandparent != nullptr && greatGrandparent->gameObject()->GetComponent<MechBodyPart>() == nullptr) return;
    SendCharacterFlying(robot, true);
    return;
  }

  GarbageTarget* garbage = CacheManager::GetGarbageTarget(body->transform());
  if (garbage == nullptr || body->isKinematic()) return;
  if (garbage->State != GarbageState::ReadyToCollect && garbage->State != GarbageState::DestroyWhenOutOfSight) return;
  // The spread is added before scaling, so it grows with the pad's speed: at a VelocityMagnitude
  // of 20 each axis shifts by up to 4.
  const float rx = engine::Random::Range(-0.2f, 0.2f);
  const float ry = engine::Random::Range(-0.2f, 0.2f);
  const float rz = engine::Random::Range(-0.2f, 0.2f);
  body->SetVelocity((GetLaunchDirection() + Vector3(rx, ry, rz)) * VelocityMagnitude);
  // A stream of garbage shows the effect; a lone piece does not.
  const float now = engine::Time::time();
  // Pieces at 10.0, 10.6 and 12.0 seconds show the effect for the second only, as the gaps before
  // the others are a second or more. The time is stored for each flung piece, shown or not.
  if (now - _lastTimeRepulsedGarbage < 1.0f) playEffect();
  _lastTimeRepulsedGarbage = now;
}

void JumpPad::SpawnTestBall() {
  // At most one test ball is kept per pad; the old one goes even when there is no template for a
  // new one.
  if (engine::GameObject* previous = _currentTestBall.get()) engine::Destroy(previous);
  _currentTestBall = nullptr;
  playEffect();
  if (TestBallTemplate == nullptr) return;
  const Vector3 direction = GetLaunchDirection();
  // Starts one unit along the launch direction, off the pad's own position.
  engine::GameObject* ball = engine::Instantiate(*TestBallTemplate, nullptr, transform()->position() + direction,
                                                 engine::Quaternion::identity());
  if (ball == nullptr) return;
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * VelocityMagnitude);
  _currentTestBall = ball;
}

JumpPad* JumpPad::findPad(int uniqueSceneIndex) {
  for (JumpPad* pad : engine::FindObjectsOfType<JumpPad>())
    if (pad != nullptr && pad->_uniqueSceneIndex == uniqueSceneIndex) return pad;
  return nullptr;
}

bool JumpPad::ProcessJumpPadEvent(const JumpPadEvent& jumpEvent) {
  // Only the server launches robots; a client's copy of the message is dropped.
  const engine::net::NetConnection* sender = jumpEvent.raisedBy();
  if (jumpEvent.FromSelf() || sender == nullptr || !Network::IsClient()) return false;
  if (Network::session() == nullptr || sender != Network::session()->server()) return false;
  Character* character = CharacterTracker::GetCharacterWithNetworkID(jumpEvent.PlayerID());
  auto* robot = dynamic_cast<FirstPersonMover*>(character);
  const int padIndex = jumpEvent.JumpPadUniqueIndex();
  // Meant for a robot this client controls and has already launched from the same pad. If any of
  // these conditions fails, the message only shows the effect.
  if (robot != nullptr && robot->entity() != nullptr && robot->entity()->HasControl() &&
      robot->HasActivatedJumpPadRecently(padIndex)) {
    Vector3 velocity = jumpEvent.NewPlayerVelocity();
    // Never faster than the pad itself launches.
    const JumpPad* pad = findPad(padIndex);
    // A pad that is not found gives a limit of 0, which turns the launch velocity into zero.
    const float limit = pad != nullptr ? pad->VelocityMagnitude : 0.0f;
    // Has to come before the clamp: a NaN length compares false with the limit and would slip
    // through.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return false;
    // Keeps the direction and cuts the length: with a limit of 20, (0, 50, 0) becomes (0, 20, 0).
    if (velocity.magnitude() > limit) velocity = limit > 0.0f ? velocity.normalized() * limit : Vector3::zero();
    robot->TriggerJump(velocity);
    return true;
  }
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateJumpPadVFX(jumpEvent.VFXPosition(), jumpEvent.VFXEulerAngles(), jumpEvent.IsVFXForward());
  return true;
}

// ---- spawner and hazard marker ---------------------------------------------------------------------

void JumpPadSpawner::OnTemplateInstantiated(engine::GameObject& instance) {
  JumpPad* pad = instance.GetComponent<JumpPad>();
  if (pad == nullptr) pad = instance.GetComponentInChildren<JumpPad>();
  if (pad == nullptr) return;
  // The spawner's values replace whatever the template set, so its defaults also count: a speed of
  // 0, and -1 for seeking from any distance.
  pad->VelocityMagnitude = VelocityMagnitude;
  pad->AIMaxSeekDistance = AIMaxSeekDistance;
}

void LevelHazard::Start() {
  if (LevelManager* levels = LevelManager::Instance()) levels->TrackLevelHazard(this);
}

void LevelHazard::OnDestroy() {
  if (LevelManager* levels = LevelManager::Instance()) levels->UnTrackLevelHazard(this);
}
