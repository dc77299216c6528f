/*
 * Update compares game time with one stored deadline, and after enough reminders hands the longer
 * speech to the scheduler, which has the lift checked again when the call comes due.
 */
#include "arena/props/ReturnToElevatorManager.h"

#include "arena/ArenaLiftManager.h"
#include "core/DelegateScheduler.h"
#include "engine/core/Time.h"
#include "robots/CharacterTracker.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

constexpr float kWaitBeforeNag = 3.0f;

}  // namespace

// Calling this again while reminders run starts over with a zero count and the full first wait.
void ReturnToElevatorManager::StartReturnSpeechTimer() {
  _elevatorAnnouncementsMade = 0;
  _isInAnnounceMode = true;
  _timeToPlayReturnAudio = engine::Time::time() + StartBetweenElevatorReturnAudio;
}

void ReturnToElevatorManager::Update() {
  if (!_isInAnnounceMode) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr || !tracker->IsAnyPlayerAlive()) {
    // This ends the mode and doesn't just pause it; only StartReturnSpeechTimer turns it on again.
    _isInAnnounceMode = false;
    return;
  }
  const float now = engine::Time::time();
  if (now <= _timeToPlayReturnAudio) return;
  if (!SpeechAudioManager::IsAnyoneSpeaking())
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("HelpReturnToElevator", 0.0f);
  // Counted from now and not from the old deadline, so a long frame can't cause a burst of
  // reminders.
  _timeToPlayReturnAudio = now + WaitBetweenElevatorReturnAudio;
  ++_elevatorAnnouncementsMade;
  // With the default values reminders fall at about 8, 20 and 32 s, and the third schedules the
  // nag for about 35 s.
  if (_elevatorAnnouncementsMade < NumAnnouncementsToStartNagging) return;
  // The nag is not cancelled by StopReturnSpeech: the lift's target then decides.
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &ReturnToElevatorManager::nagIfLiftStillWaits),
                        kWaitBeforeNag);
  _elevatorAnnouncementsMade = 0;
}

void ReturnToElevatorManager::nagIfLiftStillWaits() {
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->GetLiftTarget() != ArenaLiftPosition::Arena) return;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("ReturnToElevator", true, 0.0f, gameObject());
}
