/*
 * Chooses the chapter's music each time an AI controller is enabled, provided chapter 3 combat
 * music is in use and no cutscene runs. Direct calls to PlayChapter3NonElevatorMusic skip both
 * conditions. Start subscribes and OnDestroy unsubscribes, with _listening keeping the two paired.
 */
#include "core/audio/StoryModeMusicMonitor.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"

void StoryModeMusicMonitor::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _listening) return;
  events->AddEventListener(GlobalEvents::AIControllerEnabled,
                           engine::Delegate<void()>::Bind(this, &StoryModeMusicMonitor::onAIControllerEnabled));
  _listening = true;
}

void StoryModeMusicMonitor::OnDestroy() {
  if (_listening) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      // Must bind the same object and method as Start did, since the listener is identified by
      // that pair.
      events->RemoveEventListener(GlobalEvents::AIControllerEnabled,
                                  engine::Delegate<void()>::Bind(this, &StoryModeMusicMonitor::onAIControllerEnabled));
    }
    _listening = false;
  }
}

void StoryModeMusicMonitor::onAIControllerEnabled() {
  if (GameModeManager::UseChapter3CombatMusic() && !CutSceneManager::IsInCutscene()) PlayChapter3NonElevatorMusic();
}

void StoryModeMusicMonitor::PlayChapter3NonElevatorMusic() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // A missing tracker counts as no enemies, so the calm music plays.
  if (tracker != nullptr && tracker->HasLivingEnabledAIAwareEnemies()) {
    audio->PlayCombatMusic();
  } else if (const AudioLibrary* library = AudioLibrary::Instance()) {
    audio->PlayMusicClip(library->Chapter3NonCombatMusic, true, true);
  }
}
