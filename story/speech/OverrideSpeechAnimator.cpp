/*
 * Registers its face with the speech manager, if one exists, on start.
 */
#include "story/speech/OverrideSpeechAnimator.h"

void OverrideSpeechAnimator::Start() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->SetSpeechAnimator(Speaker, SpeechAnimator.get());
}
