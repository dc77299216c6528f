/*
 * Translates between the matchmaker's mode strings and GameMode, and derives seat counts and the
 * blocking rule from them. Strings coming in are first cut at the underscore, then compared whole
 * and case-sensitively with the GameModeStrings constants. Public and invite strings lead to the
 * same mode, so whether a game is an invite can be read only from the string and has to be passed
 * along beside the mode.
 */
#include "flow/GameModeExtensions.h"

#include <string>

#include "engine/Log.h"

std::string_view GameModeExtensions::GetGameModeStringWithoutPlatform(std::string_view modeString) {
  // "CoopInvite_X" gives "CoopInvite", and a text starting with '_' gives an empty view. The
  // result points into the caller's characters, so it must not outlive them.
  const std::size_t cut = modeString.find('_');
  return cut == std::string_view::npos ? modeString : modeString.substr(0, cut);
}

std::optional<std::string_view> GameModeExtensions::GetGameModeString(GameMode mode) {
  // Yields the public string only: "CoopInvite" read into EndlessCoop and written back becomes
  // "EndlessCoop", which loses the invite.
  switch (mode) {
    case GameMode::MultiplayerDuel: return GameModeStrings::Normal;
    case GameMode::BattleRoyale: return GameModeStrings::BattleRoyale;
    case GameMode::EndlessCoop: return GameModeStrings::EndlessCoop;
    case GameMode::CoopChallenge: return GameModeStrings::CoopChallenge;
    default: return std::nullopt;
  }
}

std::string GameModeExtensions::GetGameModeStringWithPlatform(GameMode mode) {
  const std::optional<std::string_view> text = GetGameModeString(mode);
  return text ? std::string(*text) : std::string();
}

GameMode GameModeExtensions::GetGameMode(std::string_view modeString) {
  const std::string_view cut = GetGameModeStringWithoutPlatform(modeString);
  if (cut == GameModeStrings::BattleRoyale || cut == GameModeStrings::BattleRoyaleInvite) return GameMode::BattleRoyale;
  if (cut == GameModeStrings::Normal || cut == GameModeStrings::DuelInvite) return GameMode::MultiplayerDuel;
  if (cut == GameModeStrings::EndlessCoop || cut == GameModeStrings::CoopInvite) return GameMode::EndlessCoop;
  if (cut == GameModeStrings::CoopChallenge || cut == GameModeStrings::CoopChallengeInvite)
    return GameMode::CoopChallenge;
  // Both the cut and the full text are logged, so a wrong suffix can be told from a wrong mode
  // name. An empty string ends here too.
  engine::Debug::LogError("Invalid game mode string: " + std::string(cut) + " (unstripped: " + std::string(modeString) +
                          ")");
  return GameMode::None;
}

bool GameModeExtensions::IsGameModeStringInvite(std::string_view modeString) {
  const std::string_view cut = GetGameModeStringWithoutPlatform(modeString);
  return cut == GameModeStrings::BattleRoyaleInvite || cut == GameModeStrings::CoopChallengeInvite ||
         cut == GameModeStrings::CoopInvite || cut == GameModeStrings::DuelInvite;
}

int GameModeExtensions::GetMaxNumberOfPlayers(std::string_view modeString) {
  const GameMode mode = GetGameMode(modeString);
  // Unknown text has already been logged once by GetGameMode; this second error is followed by a
  // single seat, so callers still get a usable count.
  if (mode == GameMode::None) {
    engine::Debug::LogError("Invalid game mode string: " + std::string(modeString));
    return 1;
  }
  return GetMaxNumberOfPlayers(mode, IsGameModeStringInvite(modeString));
}

int GameModeExtensions::GetMaxNumberOfPlayers(GameMode mode, bool isInviteGame) {
  // Without a default case, a number outside the enum drops to the error below. The invite flag
  // matters only for the two co-op modes: "CoopInvite" seats 5, "EndlessCoop" seats 3.
  switch (mode) {
    case GameMode::None:
    case GameMode::Story:
    case GameMode::Endless:
    case GameMode::Twitch:
    case GameMode::Challenge:
    case GameMode::LevelEditor:
    case GameMode::SingleLevelPlaytest:
    case GameMode::Adventure: return 1;
    case GameMode::MultiplayerDuel: return 2;
    case GameMode::BattleRoyale: return 15;
    case GameMode::EndlessCoop:
    case GameMode::CoopChallenge: return isInviteGame ? 5 : 3;
  }
  engine::Debug::LogError("Game mode [" + std::to_string(static_cast<int>(mode)) + "] is not defined in this switch");
  return 1;
}

// Compares strings instead of modes because the mode would no longer tell an invite from a public
// game; "CoopInvite" therefore answers false.
bool GameModeExtensions::IsBlockingEnabledForGameMode(std::string_view modeString) {
  const std::string_view cut = GetGameModeStringWithoutPlatform(modeString);
  return cut == GameModeStrings::CoopChallenge || cut == GameModeStrings::EndlessCoop;
}
