/*
 * Drives a commentator's face from two sides: the mouth routine of ISpeechAnimator reports a
 * sentence's start, loudness values and end, while Update turns the head frame by frame. Awake
 * must find the animator before PlaySpeechAnimation can use it, and Start looks up the enclosing
 * robot, whose speaking flag and death are tied to this face.
 */
#include "story/speech/CommentatorAnimator.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {

// The speaking variants draw from a sequence of their own: a commentator
// speaking mid-fight leaves the game's shared random sequence (and with it
// what the robots do) as it was.
int randomVariant(int count) {
  // The fixed seed gives the same order of variants in every run, and all commentators draw from
  // this one generator.
  static std::minstd_rand variants(0x5eed);
  return std::uniform_int_distribution<int>(1, count)(variants);
}

}  // namespace

void CommentatorAnimator::Awake() {
  _animator = AnimatorOverride ? AnimatorOverride.get() : GetComponent<engine::Animator>();
  if (const engine::Animator* animator = _animator.get())
    _maxSpeechVariants = animator->GetInteger(MAX_SPEACH_VARIANTS_ANIMATOR_ID);
  _isLookAtPlayerEnabled = true;
}

void CommentatorAnimator::Start() {
  _character = GetComponentInParent<Character>();
  if (Character* robot = _character.get())
    robot->AddDeathListener(Character::DeathListener::Bind(this, &CommentatorAnimator::onCharacterDied));
}

void CommentatorAnimator::OnDestroy() {
  if (Character* robot = _character.get())
    robot->RemoveDeathListener(Character::DeathListener::Bind(this, &CommentatorAnimator::onCharacterDied));
}

// Disabling stops Update, and mouthRoutine passes no intensity to a face that is not enabled.
void CommentatorAnimator::onCharacterDied() { SetEnabled(false); }

void CommentatorAnimator::PlaySpeechAnimation(float speechLength) {
  engine::Animator* animator = _animator.get();
  if (animator == nullptr) return;
  animator->SetFloat("SentenceLength", speechLength);
  // Without variants the value is 1; with 3 it is drawn from 1, 2 and 3.
  animator->SetInteger("RandomSpeechValue", _maxSpeechVariants > 0 ? randomVariant(_maxSpeechVariants) : 1);
  animator->Play("Speak", 0, 0.0f);
}

void CommentatorAnimator::SetIntensity(float intensity) {
  if (engine::Material* eyes = EyeGlowMaterial.get())
    eyes->SetFloat("_GlowAmount", EyeGlowBase + EyeGlowMultiplier * intensity);
  // Blends from closed to open over 0.1 seconds: with a range of 0 to 20 degrees, intensity 0.25
  // aims for 5.
  if (CommentatorJawAnimator* jaw = JawAnimator.get())
    jaw->SetTargetPosition(JawStartPos * (1.0f - intensity) + JawOpenPos * intensity,
                           JawRotationRange.Min * (1.0f - intensity) + JawRotationRange.Max * intensity, 0.1f);
}

void CommentatorAnimator::SetRuntimeAnimatorController(std::shared_ptr<const engine::AnimatorController> controller) {
  if (engine::Animator* animator = _animator.get()) animator->SetRuntimeAnimatorController(std::move(controller));
}

void CommentatorAnimator::onStartedSpeaking() {
  ++_startedSpeakingCount;
  if (Character* robot = _character.get()) robot->SetIsSpeaking(true);
}

void CommentatorAnimator::onStoppedSpeaking() {
  --_startedSpeakingCount;
  // Sentences may overlap: after two starts the first stop leaves the count at 1, so the robot
  // keeps speaking until the second.
  if (Character* robot = _character.get(); robot != nullptr && _startedSpeakingCount == 0) robot->SetIsSpeaking(false);
}

void CommentatorAnimator::Update() {
  engine::Transform* head = HeadTransform.get();
  if (head == nullptr) return;
  if (!_isLookAtPlayerEnabled || DontLookAtPlayer) {
    head->SetLocalEulerAngles(engine::Vector3::zero());
    return;
  }
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (player == nullptr) return;
  const engine::Vector3 playerPosition = player->transform()->position();
  engine::Vector3 direction = playerPosition - transform()->position();
  // A player at this very position gives no direction to normalize; with the zero vector the head
  // keeps its heading.
  direction = direction.magnitude() > 1e-5f ? direction.normalized() : engine::Vector3::zero();
  // A tenth of the way each frame.
  const engine::Vector3 forward = direction * 0.1f + head->forward() * 0.9f;
  if (forward.sqrMagnitude() > 0.0f) head->SetForward(forward);
  engine::Vector3 angles = head->localEulerAngles();
  // The cap applies only when the player is more than 5 units below; a tilt of 45 degrees then
  // becomes 30 by default.
  if (angles.x > MaxHeadXRotation && playerPosition.y - transform()->position().y < -5.0f) {
    angles.x = MaxHeadXRotation;
    head->SetLocalEulerAngles(angles);
  }
}
