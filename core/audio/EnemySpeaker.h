#pragma once
// On an enemy robot: says its idle line now and then, when nobody else
// speaks, and other lines on request. A line that cannot start (an unknown
// sequence, or a full sound budget) leaves the speaker idle with a new wait.

#include <string>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "robots/Character.h"
#include "story/speech/ISpeechAnimator.h"

class EnemySpeaker : public engine::Behaviour {
 public:
  float MaxDistanceMultiplier = 1.0f;
  std::string IdleSpeechName;
  MinMaxRange WaitBetweenIdleSpeak{5.0f, 10.0f};
  bool WaitForOtherSpeakersToFinish = true;
  float MinTimeSinceLastGlobalSpeech = -1.0f;
  ISpeechAnimator* SpeechAnimatorOverride = nullptr;

  void PlaySpeech(const std::string& speechName);
  void PlaySpeechIfGoodTime(const std::string& speechName);
  bool IsSpeaking() const { return _isSpeaking; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isGoodTimeToSpeak() const;
  void onSpeechDone();
  void drawNextIdleTime();

  float _nextTimeToSpeakIdle = 0.0f;
  bool _isSpeaking = false;
  engine::Ref<Character> _character;
};
