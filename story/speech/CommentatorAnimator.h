#pragma once
// The face of a commentator robot: while one of its sentences plays its eyes
// glow with the loudness, its jaw opens and its animator plays "Speak" (the
// variant picked at random); between sentences the head turns towards the
// player's robot. A commentator that is part of a robot marks the robot
// speaking while a sentence plays and goes still for good when it dies.

#include <memory>

#include "core/util/MinMaxRange.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "story/speech/CommentatorJawAnimator.h"
#include "story/speech/ISpeechAnimator.h"

class Character;

class CommentatorAnimator : public ISpeechAnimator {
 public:
  // The animator parameter that tells how many speaking variants the face has.
  static constexpr int MAX_SPEACH_VARIANTS_ANIMATOR_ID = engine::Animator::StringToHash("MaxSpeechVariants");

  // The head that turns towards the player; none for a commentator that never turns.
  engine::Ref<engine::Transform> HeadTransform;
  // How far (degrees) the head tilts down when the player is far below.
  float MaxHeadXRotation = 30.0f;
  engine::Ref<CommentatorJawAnimator> JawAnimator;
  // The eyes' glow material (shared, not copied): glow = base + multiplier x intensity.
  std::shared_ptr<engine::Material> EyeGlowMaterial;
  float EyeGlowBase = 0.0f;
  float EyeGlowMultiplier = 1.0f;
  // The jaw's x angle closed (Min) and open (Max), degrees, and its local positions.
  MinMaxRange JawRotationRange{0.0f, 0.0f};
  engine::Vector3 JawStartPos = engine::Vector3::zero();
  engine::Vector3 JawOpenPos = engine::Vector3::zero();
  // The animator to drive instead of the object's own.
  engine::Ref<engine::Animator> AnimatorOverride;
  bool DontLookAtPlayer = false;

  // "SentenceLength" and a random "RandomSpeechValue" (1 .. "MaxSpeechVariants")
  // are set and "Speak" plays from its start.
  void PlaySpeechAnimation(float speechLength) override;
  void SetIntensity(float intensity) override;
  void SetLookAtPlayerEnabled(bool enabled) { _isLookAtPlayerEnabled = enabled; }
  bool IsLookAtPlayerEnabled() const { return _isLookAtPlayerEnabled; }
  void SetRuntimeAnimatorController(std::shared_ptr<const engine::AnimatorController> controller);
  int GetStartedSpeakingCount() const { return _startedSpeakingCount; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void onStartedSpeaking() override;
  void onStoppedSpeaking() override;

 private:
  void onCharacterDied();

  engine::Ref<engine::Animator> _animator;
  int _maxSpeechVariants = 0;
  bool _isLookAtPlayerEnabled = true;
  engine::Ref<Character> _character;
  int _startedSpeakingCount = 0;
};
