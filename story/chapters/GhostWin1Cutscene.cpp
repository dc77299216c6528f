/*
 * Runs the ghost's speech and the two stages of its victory screen off one event. StartCutscene
 * starts the speech, shows the screen with subtitles only and waits for SpeechSequenceFinished;
 * onSpeechFinished then brings up the buttons. _isWaitingForSpeech is true just while that
 * listener is registered, which keeps it from being added twice and tells OnDestroy whether to
 * remove it.
 */
#include "story/chapters/GhostWin1Cutscene.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "story/chapters/GhostWinUI.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"

namespace {
using Callback = GlobalEventManager::Callback;
}

void GhostWin1Cutscene::StartCutscene() {
  // Activated first, because play skips an animator that isn't active.
  gameObject()->SetActive(true);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
    speech->StopCurrentSequence();
    speech->PlaySequence("GhostVictory1", true, DelayBeforeSpeech, nullptr);
  }
  play("Cutscene");
  if (const GameUIRoot* ui = GameUIRoot::Instance())
    if (GhostWinUI* panel = ui->GhostWinUI.get()) panel->ShowSubtitles();
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && !_isWaitingForSpeech) {
    events->AddEventListenerOnce(GlobalEvents::SpeechSequenceFinished,
                                 Callback::Bind(this, &GhostWin1Cutscene::onSpeechFinished));
    _isWaitingForSpeech = true;
  }
}

void GhostWin1Cutscene::onSpeechFinished() {
  // The listener was added for one event only, so clearing the flag is enough.
  _isWaitingForSpeech = false;
  play("ShowUI");
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    if (GhostWinUI* panel = ui->GhostWinUI.get()) panel->ShowContinue();
    ui->RefreshCursorEnabled();
  }
}

void GhostWin1Cutscene::play(const char* state) {
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play(state, 0, 0.0f);
}

// A speech still running would otherwise call back into a destroyed object.
void GhostWin1Cutscene::OnDestroy() {
  if (!_isWaitingForSpeech) return;
  _isWaitingForSpeech = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::SpeechSequenceFinished,
                                Callback::Bind(this, &GhostWin1Cutscene::onSpeechFinished));
}
