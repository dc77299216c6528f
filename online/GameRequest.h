#pragma once
// One request to the matchmaker: the kind of game asked for and, for co-op
// challenges, which challenges may or may not be drawn.
//
// What is here so far: the fields the game flow reads; the rest of the
// request comes with the online-play code.

#include <string>
#include <vector>

#include "online/GameRequestType.h"

// Which platforms' players a match may mix.
enum class MatchExclusivity : int { CrossNetwork = 5 };

struct GameRequest {
  GameRequestType GameType = GameRequestType::RandomDuel;
  // The code of the private match to join; empty for other requests.
  std::string InviteCodeToJoin;
  bool ActuallyStartServer = true;
  MatchExclusivity Exclusivity = MatchExclusivity::CrossNetwork;
  std::vector<std::string> ChallengeIDsToInclude;
  std::vector<std::string> ChallengeIDsToExclude;
};
