/*
 * Translates matchmaking request kinds into game modes and mode strings, and public mode strings
 * back into request kinds. A request for a string is range-checked, mapped to its mode by
 * GetGameMode, then sorted into joining, creating or public. The caller's category decides whether
 * that group may answer. The string lookup logs and returns nothing for a bad kind, whereas the
 * two conversions throw.
 */
#include "flow/GameRequestTypeExtensions.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "flow/GameModeExtensions.h"

namespace {

// Tests for a shared bit, so None matches nothing and Any (7 = 1 + 2 + 4) matches each flag. The
// casts are needed because a scoped enum has no built-in bitwise operators.
bool holds(GameRequestCategory category, GameRequestCategory flag) {
  return (static_cast<int>(category) & static_cast<int>(flag)) != 0;
}

// The invite string of a mode's private matches.
std::string_view inviteString(GameMode mode) {
  switch (mode) {
    case GameMode::MultiplayerDuel: return GameModeStrings::DuelInvite;
    case GameMode::BattleRoyale: return GameModeStrings::BattleRoyaleInvite;
    case GameMode::EndlessCoop: return GameModeStrings::CoopInvite;
    // Stands for CoopChallenge, the one mode left over from the join and create kinds; other modes
    // must not be passed in.
    default: return GameModeStrings::CoopChallengeInvite;
  }
}

}  // namespace

bool GameRequestTypeExtensions::IsJoiningMatch(GameRequestType type) {
  switch (type) {
    case GameRequestType::DuelInviteCodeJoin:
    case GameRequestType::BattleRoyaleInviteCodeJoin:
    case GameRequestType::CoopInviteCodeJoin:
    case GameRequestType::CoopChallengeInviteJoin: return true;
    default: return false;
  }
}

// Shares no kind with IsJoiningMatch; a kind in neither list counts as public.
bool GameRequestTypeExtensions::IsCreatingMatch(GameRequestType type) {
  switch (type) {
    case GameRequestType::DuelInviteCodeCreate:
    case GameRequestType::BattleRoyaleInviteCodeCreate:
    case GameRequestType::CoopInviteCodeCreate:
    case GameRequestType::CoopChallengeInviteCreate: return true;
    default: return false;
  }
}

std::optional<std::string_view> GameRequestTypeExtensions::GetGameModeStringFromGameRequest(
    GameRequestType type, GameRequestCategory category) {
  const int value = static_cast<int>(type);
  // RandomAnyQuickMatch is an exclusive upper bound: it names no single mode, so it has no string.
  // Without this check it would pass through GetGameMode as None.
  if (value < 0 || value >= static_cast<int>(GameRequestType::RandomAnyQuickMatch)) {
    engine::Debug::LogError("Invalid GameRequestType: " + std::to_string(value));
    return std::nullopt;
  }
  const GameMode mode = GetGameMode(type);
  // Private kinds are settled before the public case. With category 5 (Default and CodeCreate), a
  // join kind gives 5 & 2 = 0 and so no string, even though Default is set.
  if (IsJoiningMatch(type))
    return holds(category, GameRequestCategory::CodeJoin) ? std::optional(inviteString(mode)) : std::nullopt;
  if (IsCreatingMatch(type))
    return holds(category, GameRequestCategory::CodeCreate) ? std::optional(inviteString(mode)) : std::nullopt;
  return holds(category, GameRequestCategory::Default) ? GameModeExtensions::GetGameModeString(mode) : std::nullopt;
}

GameMode GameRequestTypeExtensions::GetGameMode(GameRequestType type) {
  switch (type) {
    case GameRequestType::RandomDuel:
    case GameRequestType::DuelInviteCodeJoin:
    case GameRequestType::DuelInviteCodeCreate: return GameMode::MultiplayerDuel;
    case GameRequestType::RandomBattleRoyale:
    case GameRequestType::BattleRoyaleInviteCodeJoin:
    case GameRequestType::BattleRoyaleInviteCodeCreate: return GameMode::BattleRoyale;
    case GameRequestType::RandomEndlessCoop:
    case GameRequestType::CoopInviteCodeJoin:
    case GameRequestType::CoopInviteCodeCreate: return GameMode::EndlessCoop;
    case GameRequestType::RandomCoopChallenge:
    case GameRequestType::CoopChallengeInviteJoin:
    case GameRequestType::CoopChallengeInviteCreate: return GameMode::CoopChallenge;
    case GameRequestType::RandomAnyQuickMatch: return GameMode::None;
  }
  // Reached only by a value matching no case, such as an integer cast to the enum.
  throw std::invalid_argument("Unknown current game type");
}

GameRequestType GameRequestTypeExtensions::GetGameRequestTypeFromGameModeString(std::string_view modeString) {
  // The comparisons below are against bare mode names, so the platform part has to come off first.
  const std::string_view cut = GameModeExtensions::GetGameModeStringWithoutPlatform(modeString);
  // Normal is the public string for duels, despite its general name.
  if (cut == GameModeStrings::Normal) return GameRequestType::RandomDuel;
  if (cut == GameModeStrings::BattleRoyale) return GameRequestType::RandomBattleRoyale;
  if (cut == GameModeStrings::EndlessCoop) return GameRequestType::RandomEndlessCoop;
  if (cut == GameModeStrings::CoopChallenge) return GameRequestType::RandomCoopChallenge;
  throw std::invalid_argument("GetPublicGameRequestType called for unknown game type: " + std::string(cut));
}
