#pragma once
// The kinds of game a player asks the matchmaker for; the values travel in
// the connect token and must not be renumbered.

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
