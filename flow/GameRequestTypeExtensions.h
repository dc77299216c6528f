#pragma once
// What a kind of matchmaking request means: its mode, whether it joins or
// creates a private match, and the mode string the matchmaker is asked with.

#include <optional>
#include <string_view>

#include "flow/GameMode.h"
#include "online/GameRequest.h"
#include "online/GameRequestType.h"

// Which kinds of request a caller wants a mode string for.
enum class GameRequestCategory : int { None = 0, Default = 1, CodeJoin = 2, CodeCreate = 4, Any = 7 };

class GameRequestTypeExtensions {
 public:
  static bool IsJoiningMatch(GameRequestType type);
  static bool IsCreatingMatch(GameRequestType type);
  static bool IsPrivateMatch(GameRequestType type) { return IsJoiningMatch(type) || IsCreatingMatch(type); }
  static std::optional<std::string_view> GetGameModeStringFromGameRequest(const GameRequest& request,
                                                                          GameRequestCategory category) {
    return GetGameModeStringFromGameRequest(request.GameType, category);
  }
  // The public string for a public kind when the category holds Default, the
  // invite string for a join kind (CodeJoin) or a create kind (CodeCreate);
  // otherwise none.
  static std::optional<std::string_view> GetGameModeStringFromGameRequest(GameRequestType type,
                                                                          GameRequestCategory category);
  // Throws std::invalid_argument for a value outside the kinds.
  static GameMode GetGameMode(GameRequestType type);
  // The public kind of a public mode string; throws std::invalid_argument for any other.
  static GameRequestType GetGameRequestTypeFromGameModeString(std::string_view modeString);
};
