#pragma once
// The face of a commentator robot: while one of its sentences plays its eyes
// glow with the loudness and its animator plays "Speak" (the variant picked
// at random); between sentences the head turns towards the player's robot.
// A commentator that is part of a robot goes still for good when the robot
// dies.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "story/ISpeechAnimator.h"

class Character;

class CommentatorAnimator : public engine::Behaviour, public ISpeechAnimator {
 public:
  // The head that turns towards the player; none for a commentator that never turns.
  engine::Ref<engine::Transform> HeadTransform;
  // How far (degrees) the head tilts down when the player is far below.
  float MaxHeadXRotation = 30.0f;
  // The eyes' glow material (shared, not copied): glow = base + multiplier x intensity.
  std::shared_ptr<engine::Material> EyeGlowMaterial;
  float EyeGlowBase = 0.0f;
  float EyeGlowMultiplier = 1.0f;
  // The animator to drive instead of the object's own.
  engine::Ref<engine::Animator> AnimatorOverride;
  bool DontLookAtPlayer = false;

  // A sentence of `speechLength` seconds starts: "SentenceLength" and a random
  // "RandomSpeechValue" (1 .. "MaxSpeechVariants") are set and "Speak" plays
  // from its start.
  void PlaySpeechAnimation(float speechLength);
  // Mouth opening or loudness, 0 (closed) to 1.
  void SetIntensity(float intensity);
  void SetLookAtPlayerEnabled(bool enabled) { _isLookAtPlayerEnabled = enabled; }
  bool IsLookAtPlayerEnabled() const { return _isLookAtPlayerEnabled; }

  bool IsActiveInScene() const override { return isActiveAndEnabled(); }
  void StartSpeaking(float seconds) override { PlaySpeechAnimation(seconds); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onCharacterDied();

  engine::Ref<engine::Animator> _animator;
  int _maxSpeechVariants = 0;
  bool _isLookAtPlayerEnabled = true;
  engine::Ref<Character> _character;
};
