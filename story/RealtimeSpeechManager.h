#pragma once
// Subtitles spoken by robots in the world. What is here so far: the pooled
// subtitle labels that float above a speaking robot, hold the line's text and
// go back to the pool when the line is over.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Character;

// One subtitle above a robot.
class SubtitleLabel : public engine::Behaviour {
 public:
  // Height of the label above the robot's position.
  static constexpr float kHeightAboveCharacter = 2.6f;

  const std::string& Text() const { return _text; }
  Character* Target() const { return _target.get(); }
  void Show(Character* target, const std::string& text);
  // Back to the pool once that many seconds have passed.
  void ReturnToPoolAfter(float seconds);
  void ReturnToPool();

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<Character> _target;
  std::string _text;
  float _returnTime = -1.0f;
};

class RealtimeSpeechManager : public Singleton<RealtimeSpeechManager> {
 public:
  // A label from the pool above the robot, showing the sentence.
  engine::Transform* CreateSubtitleLabel(Character* targetCharacter, const std::string& sentence);
  // The labels shown now.
  std::vector<SubtitleLabel*> GetShownLabels() const;

 private:
  std::vector<engine::Ref<SubtitleLabel>> _pool;
};
