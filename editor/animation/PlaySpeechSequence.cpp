/*
 * Turns speech-sentence keyframes into recorded speech, and a recorded sequence into such
 * keyframes. Both directions share the text form "sequence|index": AddSequence writes it with
 * offsets from the current frame, and PlaySentenceFromKeyframeData splits it again when a keyframe
 * is reached. TryAddSequence only opens the picker, whose choice comes back through AddSequence.
 */
#include "editor/animation/PlaySpeechSequence.h"

#include <charconv>

#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/dialogs/SpeechSequenceSelectorUI.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/text/LocalizationManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    PlaySpeechSequence, void,
    ({VORNAK_FIELD(PlaySpeechSequence, RequireLivingSpeaker, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlaySpeechSequence, OnlyPlayLanguage, IncludeInLevelEditor::Plain(false, true))}),
    ({VORNAK_INSPECTOR_METHOD(PlaySpeechSequence, TryAddSequence, IncludeInLevelEditor::Plain())}))

bool PlaySpeechSequence::SplitSentenceValue(const std::string& value, std::string& sequenceID, std::string& index) {
  const std::size_t bar = value.find('|');
  // "intro|2" gives "intro" and "2"; "intro" and "a|b|c" are refused and leave both outputs
  // untouched.
  if (bar == std::string::npos || value.find('|', bar + 1) != std::string::npos) return false;
  sequenceID = value.substr(0, bar);
  index = value.substr(bar + 1);
  return true;
}

void PlaySpeechSequence::TryAddSequence() {
  if (SpeechSequenceSelectorUI* selector = SpeechSequenceSelectorUI::Current())
    selector->Show(SpeechSequenceSelectorUI::SelectedCallback::Bind(this, &PlaySpeechSequence::AddSequence));
}

void PlaySpeechSequence::AddSequence(const std::string& sequenceID) {
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const SpeechSequence* sequence = speech != nullptr ? speech->GetSequence(sequenceID) : nullptr;
  if (sequence == nullptr) return;
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  float offset = 0.0f;
  for (std::size_t i = 0; i < sequence->Sentences.size(); ++i) {
    const int index = static_cast<int>(i);
    LevelEditorAnimationManager::AddOrUpdateStringKeyframe(placed, sequenceID + "|" + std::to_string(index),
                                                           AnimatedPropertyType::PlaySpeechSentence, offset);
    // The next keyframe waits for the sentence and the pause after it: with lengths of 2 and 3
    // seconds and pauses of 0.5 and 1, the first three sentences are keyed at 0, 2.5 and 6.5.
    offset += speech->GetPlayTimeOfSentence(sequenceID, index) + sequence->Sentences[i].DelayBeforeNext;
  }
}

void PlaySpeechSequence::PlaySentenceFromKeyframeData(const std::string& speechText,
                                                      const std::string* upcomingSpeechText) {
  const LocalizationManager* localization = LocalizationManager::Instance();
  // An empty restriction, or no localization manager, lets the sentence play.
  if (!OnlyPlayLanguage.empty() && localization != nullptr &&
      localization->IsCurrentSpokenLanguageIncompatibleWithLevelEditorRestriction(OnlyPlayLanguage))
    return;
  std::string sequenceID, indexText;
  if (!SplitSentenceValue(speechText, sequenceID, indexText)) return;
  int sentenceIndex = 0;
  const auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), sentenceIndex);
  // from_chars stops at the first character that isn't part of the number, so the end is compared
  // too: "2x" and an empty index are both skipped.
  if (error != std::errc() || end != indexText.data() + indexText.size()) {
    engine::Debug::LogWarning("[PlaySpeechSequence] \"{}\" does not name a sentence; it is skipped", speechText);
    return;
  }
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return;
  if (RequireLivingSpeaker && !speech->HasSpeakerFor(sequenceID, sentenceIndex)) return;
  std::string nextID, nextIndex;
  // Only the sequence is compared, not the index. "intro|0" followed by "intro|1" goes on; a next
  // value that is missing, empty, malformed or from another sequence makes this sentence the last,
  // which the negated final argument reports.
  const bool goesOn = upcomingSpeechText != nullptr && !upcomingSpeechText->empty() &&
                      SplitSentenceValue(*upcomingSpeechText, nextID, nextIndex) && nextID == sequenceID;
  speech->PlaySequenceFromAnimation(sequenceID, sentenceIndex, !goesOn);
}
