#pragma once
// The server's punishment of a player caught speed-hacking: his connection
// closes 2 s later, his clones are taken so he cannot respawn, his robot's
// head burns with the ban fire, and the backend bans his account for
// `SpeedHackBanHours` with a ban record as the reason text.

#include <string>

#include "core/Singleton.h"

class Character;

class PlayFabBanManager : public Singleton<PlayFabBanManager> {
 public:
  int SpeedHackBanHours = 24;

  // Server only. Works with or without a manager in the scene (then 24 hours).
  static void KillPlayerAndBanForSpeedHacking(Character* player);
  // The ban's reason: a BanOrWarningMessage for a one-day speed-hacking ban in the current mode.
  static std::string SpeedHackBanReason();
};

// The backend's log manager; it has no behaviour.
class PlayFabLogManager : public Singleton<PlayFabLogManager> {};
