#pragma once
// Keeps enemies from talking over each other and over the story's speech:
// counts the enemy speeches that play and remembers when the last began.

#include "core/Singleton.h"

class EnemySpeechManager : public Singleton<EnemySpeechManager> {
 public:
  bool IsGoodTimeToSpeak() const;
  void OnSpeechStarted();
  void OnSpeechEnded();
  float GetTimeSinceLastSpeech() const;

  int _speakerCount = 0;
  float _lastSpeechTime = 0.0f;
};
