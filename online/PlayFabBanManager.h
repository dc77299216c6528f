#pragma once
// The server's punishments of players the backend records.
//
// What is here so far: the speed-hack punishment as far as the match
// server itself carries it out (the robot dies and, 2 s later, the
// player's connection is closed); the backend ban record and the clone
// count come with the online-play code.

#include "core/Singleton.h"

class Character;

class PlayFabBanManager : public Singleton<PlayFabBanManager> {
 public:
  int SpeedHackBanHours = 24;

  // Server: the player's robot is killed and its connection closed 2 s later.
  // Works with or without a manager in the scene.
  static void KillPlayerAndBanForSpeedHacking(Character* player);
};
