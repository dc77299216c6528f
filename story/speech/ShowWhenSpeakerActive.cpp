/*
 * Listens for the start of a sequence, the start of a sentence and the end of a sequence, and on
 * each compares the current sentence's speaker with ShowForSpeaker. A match shows the object at
 * once; otherwise a visible object gets a delayed hide that checks again before acting.
 */
#include "story/speech/ShowWhenSpeakerActive.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameFlowManager.h"
#include "story/cutscenes/CutSceneManager.h"

namespace {

using Callback = GlobalEventManager::Callback;
using SenderCallback = GlobalEventManager::TypedCallback<engine::GameObject*>;

const SpeechSentence* currentSentence() {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  return speech != nullptr ? speech->GetCurrentSentence() : nullptr;
}

}  // namespace

void ShowWhenSpeakerActive::Start() {
  if (GameFlowManager::IsInEditorMode()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted, SenderCallback::Bind(this, &ShowWhenSpeakerActive::onSequenceStarted));
    for (const char* name : {GlobalEvents::SpeechSentenceStarted, GlobalEvents::SpeechSequenceFinished})
      events->AddEventListener(name, Callback::Bind(this, &ShowWhenSpeakerActive::refreshVisibility));
    _hasAddedListeners = true;
  }
  // Hidden only after the listeners are in place: the events still reach the hidden object through
  // them and can show it again.
  gameObject()->SetActive(false);
}

void ShowWhenSpeakerActive::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Start may have left without listeners, in the editor or with no event manager, and then there
  // is nothing to remove.
  if (!_hasAddedListeners || events == nullptr) return;
  events->RemoveEventListener<engine::GameObject*>(
      GlobalEvents::SpeechSequenceStarted, SenderCallback::Bind(this, &ShowWhenSpeakerActive::onSequenceStarted));
  for (const char* name : {GlobalEvents::SpeechSentenceStarted, GlobalEvents::SpeechSequenceFinished})
    events->RemoveEventListener(name, Callback::Bind(this, &ShowWhenSpeakerActive::refreshVisibility));
}

bool ShowWhenSpeakerActive::shouldShowThis() const {
  const SpeechSentence* sentence = currentSentence();
  return sentence != nullptr && sentence->SpeakerName == ShowForSpeaker;
}

void ShowWhenSpeakerActive::onSequenceStarted(engine::GameObject* /*sender*/) { refreshVisibility(); }

void ShowWhenSpeakerActive::refreshVisibility() {
  if (CutSceneManager::IsInCutscene()) {
    gameObject()->SetActive(false);
    return;
  }
  if (shouldShowThis()) {
    gameObject()->SetActive(true);
  } else if (gameObject()->activeInHierarchy()) {
    // Started only while the object is active, since the routine runs on this behaviour.
    StartRoutine(hideAfterDelay());
  }
}

engine::Routine ShowWhenSpeakerActive::hideAfterDelay() {
  co_await engine::Wait::Seconds(DelayBeforeHiding);
  // Checked again because the speaker may have resumed during the wait: with a delay of 1 second,
  // a new sentence after 0.4 seconds keeps the object visible.
  if (!shouldShowThis()) gameObject()->SetActive(false);
}
