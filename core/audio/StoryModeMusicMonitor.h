#pragma once
// Switches the music of story chapter 3 between combat and calm music as
// enemies become active.

#include "core/Singleton.h"

class StoryModeMusicMonitor : public Singleton<StoryModeMusicMonitor> {
 public:
  // Combat music while an enemy with an active AI fights the player, the
  // chapter's calm music otherwise. Also called by the game flow when the
  // player's robot is made, by the elevator when it arrives and by the
  // chapter-3 intro.
  void PlayChapter3NonElevatorMusic();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onAIControllerEnabled();

  bool _listening = false;
};
