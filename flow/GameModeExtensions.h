#pragma once
// The matchmaker's mode strings and what they mean to the game: which mode a
// string names, whether it is an invite, how many players it seats. A string
// that comes back from the matchmaker may carry a platform suffix behind an
// underscore; every operation here looks only at the text before it.

#include <optional>
#include <string>
#include <string_view>

#include "flow/GameMode.h"

namespace GameModeStrings {
inline constexpr std::string_view Normal = "Normal";
inline constexpr std::string_view DuelInvite = "DuelInvite";
inline constexpr std::string_view BattleRoyale = "BattleRoyale";
inline constexpr std::string_view BattleRoyaleInvite = "BattleRoyaleInvite";
inline constexpr std::string_view EndlessCoop = "EndlessCoop";
inline constexpr std::string_view CoopInvite = "CoopInvite";
inline constexpr std::string_view CoopChallenge = "CoopChallenge";
inline constexpr std::string_view CoopChallengeInvite = "CoopChallengeInvite";
}  // namespace GameModeStrings

class GameModeExtensions {
 public:
  // The text before the first '_' (all of it without one).
  static std::string_view GetGameModeStringWithoutPlatform(std::string_view modeString);
  // The public string of an online mode; none for every other mode.
  static std::optional<std::string_view> GetGameModeString(GameMode mode);
  // The same string (no suffix is added), or "" where there is none.
  static std::string GetGameModeStringWithPlatform(GameMode mode);
  // The mode a string names; None (with an error logged) for any other text.
  static GameMode GetGameMode(std::string_view modeString);
  static bool IsGameModeStringInvite(std::string_view modeString);
  static int GetMaxNumberOfPlayers(std::string_view modeString);
  static int GetMaxNumberOfPlayers(GameMode mode, bool isInviteGame);
  // Only the public co-op strings turn blocking on.
  static bool IsBlockingEnabledForGameMode(std::string_view modeString);
};
