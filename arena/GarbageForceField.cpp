/*
 * Throws back player-team robots that touch a force field, returns arrows to their shooters, and
 * plays the field's shutdown. Hits are decided on the server alone, which then sends an event to
 * everyone with the place and facing of the repulsion. The shutdown is a small timed state
 * machine: one call arms it and Update carries out its two steps.
 */
#include "arena/GarbageForceField.h"

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/events/ForcefieldRepulsionEvent.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// Sent unreliably, so a peer can miss one.
void sendRepulsionEvent(const Vector3& position, const Vector3& facing, bool isArrow) {
  if (ForcefieldRepulsionEvent* event =
          ForcefieldRepulsionEvent::Create(engine::net::GlobalTargets::Everyone, engine::net::Delivery::Unreliable)) {
    event->SetProperties(position, facing, isArrow);
    event->Send();
  }
}

// A line is dropped, not queued, when someone is already speaking.
void playSpeech(const std::string& sequence, float delay, engine::GameObject* sender) {
  if (sequence.empty() || SpeechAudioManager::IsAnyoneSpeaking()) return;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(sequence, false, delay, sender);
}

}  // namespace

void GarbageForceField::ResetForcefield() {
  _isRepulsionDisabled = true;
  // Stage 0 cancels a shutdown still under way; otherwise Update would hide the renderers again
  // after they are shown here.
  _hideStage = 0;
  if (engine::ParticleSystem* disable = ForcefieldDisableVFX.get()) disable->gameObject()->SetActive(false);
  for (const engine::Ref<engine::GameObject>& part : ForcefieldRenderers)
    if (part) part->SetActive(true);
}

// Repulsion ends at once, while the visuals follow later. Called at time 10, the overload step
// runs at 12 and the field disappears at 15.
void GarbageForceField::DisableForcefieldWithAnimation() {
  _isRepulsionDisabled = true;
  _hideStage = 1;
  _hideStageDue = engine::Time::time() + 2.0f;
}

void GarbageForceField::Update() {
  if (_hideStage == 0 || engine::Time::time() < _hideStageDue) return;
  if (_hideStage == 1) {
    hideStepOverload();
    _hideStage = 2;
    // Counted from the frame that ran the overload, so a late first step delays the second as
    // well.
    _hideStageDue = engine::Time::time() + 3.0f;
  } else {
    hideStepGone();
    _hideStage = 0;
  }
}

void GarbageForceField::hideStepOverload() {
  if (engine::ParticleSystem* disable = ForcefieldDisableVFX.get()) {
    disable->gameObject()->SetActive(true);
    disable->Play();
  }
  if (engine::ParticleSystem* repulse = ForcefieldRepulseVFX.get())
    repulse->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.0f));
  if (engine::Animator* animator = FieldAnimator.get()) animator->Play("DisableIntro");
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->ForcefieldOverload);
}

void GarbageForceField::hideStepGone() {
  if (engine::Animator* animator = FieldAnimator.get()) animator->Play("Disable");
  for (const engine::Ref<engine::GameObject>& part : ForcefieldRenderers)
    if (part) part->SetActive(false);
}

Vector3 GarbageForceField::repulsionDirection() const {
  // Read at each hit, so turning the override object turns the push.
  if (const engine::Transform* direction = RepulsionDirectionOverride.get()) return direction->forward();
  return RepulsionDirection;
}

void GarbageForceField::OnTriggerEnter(engine::Collider& other) {
  if (!Network::IsServer() || _isRepulsionDisabled) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  // Arrows are handled before robots and return early. With reflection off, an arrow goes on to
  // the robot lookup like any other body.
  if (ReflectArrowsBack) {
    if (ArrowProjectile* arrow = CacheManager::GetArrowProjectile(body->transform())) {
      DeflectArrow(arrow, true);
      return;
    }
  }
  FirstPersonMover* robot = CacheManager::GetFirstPersonMover(body->transform());
  if (robot == nullptr || !robot->IsPlayerTeam || !robot->IsAlive()) return;
  const float now = engine::Time::time();
  // One robot can enter with several colliders in quick succession, and this lets only the first
  // one throw it. Just the last robot is remembered, so a different one is thrown without waiting.
  if (_lastCharacterRepulsed.get() == robot && now - _timeOfLastRepulsion <= kRepulseSameRobotInterval) return;
  if (RepulseOnlyClones && !robot->IsNeutral) return;
  if (other.GetComponent<MeleeImpactArea>() != nullptr) return;
  // Recorded only after all checks have passed, so an ignored touch, such as by a melee impact
  // area, does not start the interval.
  _lastCharacterRepulsed = robot;
  _timeOfLastRepulsion = now;
  const Vector3 direction = repulsionDirection();
  robot->SendFalling(direction, RepulseMultiplier, 1.0f, 0.5f, nullptr);
  if (!DisableCommentary && robot->IsAliveAndNotAIControlled()) playSpeech(RepulsedSpeech, 3.0f, gameObject());
  // The facing is the push direction reversed, pointing back at the side the field pushes away
  // from.
  sendRepulsionEvent(robot->GetCenterOfChestPosition(), -direction, false);
  if (AchievementEvent != SimpleAchievementEvent::None)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::SimpleAchivementEvent, AchievementEvent);
}

void GarbageForceField::DeflectArrow(ArrowProjectile* arrow, bool sendDeflectEvent) {
  if (!Network::IsServer() || arrow == nullptr || !arrow->IsFlying()) return;
  auto* owner = dynamic_cast<FirstPersonMover*>(arrow->GetOwner());
  // The cast gives null for a missing owner as well as for one of another type; with nobody to fly
  // back to, the arrow keeps its course.
  if (owner == nullptr) return;
  arrow->FlyBackFromNonCharacterDeflection(owner, sendDeflectEvent);
  const float now = engine::Time::time();
  // Repeats the checks of playSpeech on purpose: that function drops a line silently, and the time
  // below must be stamped only when the line can really be played.
  if (now - _timeOfLastArrowRepulsionSpeech > kArrowSpeechInterval && !DisableCommentary &&
      !SpeechAudioManager::IsAnyoneSpeaking() && owner->IsAliveAndNotAIControlled() && !ArrowRepulsedSpeech.empty()) {
    playSpeech(ArrowRepulsedSpeech, 1.0f, gameObject());
    _timeOfLastArrowRepulsionSpeech = now;
  }
  const Vector3 at = arrow->transform()->position();
  const Vector3 toOwner = owner->GetCenterOfChestPosition() - at;
  const float distance = toOwner.magnitude();
  // Dividing by the distance gives a unit vector towards the owner: an offset of (3, 0, 4) becomes
  // (0.6, 0, 0.8). At almost no distance a zero vector is sent, which avoids dividing by zero.
  sendRepulsionEvent(at, distance < 1e-5f ? Vector3::zero() : toOwner / distance, true);
}
