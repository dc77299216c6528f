#pragma once
// Plays recorded speech sentences from a level animation's speech-sentence
// keyframes, one sentence per keyframe, and lays a whole recorded sequence
// out on the timeline at once: one keyframe per sentence, spaced as the
// recorded speech runs.

#include <string>

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class PlaySpeechSequence : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool RequireLivingSpeaker = false;
  // When not empty, the languages in which the sentences play.
  std::string OnlyPlayLanguage;

  VORNAK_LEVEL_EDITOR_FIELDS(PlaySpeechSequence)

  // Inspector button: opens the editor's sequence picker when the screen has
  // one; the pick continues in AddSequence.
  void TryAddSequence();
  // Keys every sentence of the sequence from the current frame on.
  void AddSequence(const std::string& sequenceID);
  // A keyframe's "sequence|index" is reached while playing; the next
  // keyframe's value (or none) says whether the sequence goes on after it.
  void PlaySentenceFromKeyframeData(const std::string& speechText, const std::string* upcomingSpeechText);

  // "sequence|index" split; false unless there are exactly two parts.
  static bool SplitSentenceValue(const std::string& value, std::string& sequenceID, std::string& index);
};
