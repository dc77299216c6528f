#pragma once
// The kinds of game a player asks the matchmaker for; the values travel in
// the connect token and must not be renumbered.

#include <optional>
#include <string_view>

enum class GameRequestType : int {
  RandomDuel = 0,
  DuelInviteCodeJoin = 1,
  DuelInviteCodeCreate = 2,
  RandomBattleRoyale = 3,
  BattleRoyaleInviteCodeJoin = 4,
  BattleRoyaleInviteCodeCreate = 5,
  RandomEndlessCoop = 6,
  CoopInviteCodeJoin = 7,
  CoopInviteCodeCreate = 8,
  RandomCoopChallenge = 9,
  CoopChallengeInviteJoin = 10,
  CoopChallengeInviteCreate = 11,
  RandomAnyQuickMatch = 12,
};

// The kind's name as requests write it ("RandomDuel"); "" for other values.
constexpr std::string_view GameRequestTypeName(GameRequestType type) {
  constexpr std::string_view names[] = {
      "RandomDuel",          "DuelInviteCodeJoin",         "DuelInviteCodeCreate",
      "RandomBattleRoyale",  "BattleRoyaleInviteCodeJoin", "BattleRoyaleInviteCodeCreate",
      "RandomEndlessCoop",   "CoopInviteCodeJoin",         "CoopInviteCodeCreate",
      "RandomCoopChallenge", "CoopChallengeInviteJoin",    "CoopChallengeInviteCreate",
      "RandomAnyQuickMatch"};
  const int value = static_cast<int>(type);
  return value >= 0 && value <= 12 ? names[value] : std::string_view();
}
