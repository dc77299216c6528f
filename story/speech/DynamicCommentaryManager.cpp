/*
 * Listens for two global events between Start and OnDestroy: a failed blade cut may start a speech
 * sequence, and a spawned level clears the flag that limits it to once.
 */
#include "story/speech/DynamicCommentaryManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "story/speech/SpeechAudioManager.h"

void DynamicCommentaryManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::EnvironmentBladeFailedToCut,
                             GlobalEventManager::Callback::Bind(this, &DynamicCommentaryManager::onBladeFailedToCut));
    events->AddEventListener(GlobalEvents::LevelSpawned,
                             GlobalEventManager::Callback::Bind(this, &DynamicCommentaryManager::onLevelSpawned));
  }
}

void DynamicCommentaryManager::OnDestroy() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // The callbacks are bound to the same object and methods as in Start, so that removal can
    // match them.
    events->RemoveEventListener(
        GlobalEvents::EnvironmentBladeFailedToCut,
        GlobalEventManager::Callback::Bind(this, &DynamicCommentaryManager::onBladeFailedToCut));
    events->RemoveEventListener(GlobalEvents::LevelSpawned,
                                GlobalEventManager::Callback::Bind(this, &DynamicCommentaryManager::onLevelSpawned));
  }
}

void DynamicCommentaryManager::onBladeFailedToCut() {
  // When someone is speaking the flag stays unset, so a later failed cut in the same level can
  // still bring the remark.
  if (SpeechAudioManager::IsAnyoneSpeaking() || _hasCommentedOnSpidertronBeingImmuneToSawBlades) return;
  _hasCommentedOnSpidertronBeingImmuneToSawBlades = true;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("SpidertronIsImmuneToSawblades", true, 0.0f, nullptr);
}
