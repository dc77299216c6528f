#pragma once
// The local player's data on the backend. What is here so far: the ban or
// warning notice found at login (none offline); reading the player data comes
// with the online-play code.

#include <optional>

#include "online/BanOrWarningMessage.h"

class PlayFabPlayerDataManager {
 public:
  static inline std::optional<BanOrWarningMessage> _banOrWarningMessage;
};
