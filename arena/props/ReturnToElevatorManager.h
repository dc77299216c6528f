#pragma once
// The commentators' reminder to get back into the lift after a won round:
// a one-off "HelpReturnToElevator" line after a first wait and then at each
// interval while any player lives (a line skipped because someone was
// talking still counts), and every few reminders, if the lift is still
// waiting for the arena, the longer "ReturnToElevator" nag 3 s later. The
// game flow starts it after the victory celebration and stops it when
// anyone stands in a waiting lift, at level clean-up and at the next level.

#include "core/Singleton.h"

class ReturnToElevatorManager : public Singleton<ReturnToElevatorManager> {
 public:
  float StartBetweenElevatorReturnAudio = 8.0f;
  float WaitBetweenElevatorReturnAudio = 12.0f;
  int NumAnnouncementsToStartNagging = 3;

  void StartReturnSpeechTimer();
  void StopReturnSpeech() { _isInAnnounceMode = false; }
  bool IsInAnnounceMode() const { return _isInAnnounceMode; }

 protected:
  void Update() override;

 private:
  void nagIfLiftStillWaits();

  float _timeToPlayReturnAudio = -1.0f;
  int _elevatorAnnouncementsMade = 0;
  bool _isInAnnounceMode = false;
};
