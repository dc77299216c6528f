#pragma once
// One request to the matchmaker: the kind of game asked for, the invite code
// to join, which platforms may share the match, the measured regions and
// their green and yellow lists, the region the settings force, and for co-op
// challenges which challenges may or may not be drawn. Written to the cloud
// matchmaker as JSON with every field under its own name and enumerations by
// name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/CustomRegion.h"
#include "online/GameRequestType.h"
#include "online/RegionPing.h"

// Which platforms' players a match may mix (no value 0).
enum class Exclusivity : int { XboxOnly = 1, PS4Only = 2, SwitchOnly = 3, PcOnly = 4, CrossNetwork = 5 };

constexpr std::string_view ExclusivityName(Exclusivity exclusivity) {
  switch (exclusivity) {
    case Exclusivity::XboxOnly: return "XboxOnly";
    case Exclusivity::PS4Only: return "PS4Only";
    case Exclusivity::SwitchOnly: return "SwitchOnly";
    case Exclusivity::PcOnly: return "PcOnly";
    case Exclusivity::CrossNetwork: return "CrossNetwork";
  }
  return "";
}

struct GameRequest {
  GameRequestType GameType = GameRequestType::RandomDuel;
  // The code of the private match to join; empty for other requests.
  std::string InviteCodeToJoin;
  bool ActuallyStartServer = true;
  ::Exclusivity Exclusivity = ::Exclusivity::CrossNetwork;
  std::vector<RegionPing> RegionPings;
  std::optional<CustomRegion> ForceRegion;
  std::vector<RegionPing> GreenRegions;
  std::vector<RegionPing> YellowRegions;
  std::vector<std::string> ChallengeIDsToInclude;
  std::vector<std::string> ChallengeIDsToExclude;

  // The request as the matchmaker reads it; a missing ForceRegion is null.
  nlohmann::json ToJson() const {
    const auto pings = [](const std::vector<RegionPing>& list) {
      nlohmann::json out = nlohmann::json::array();
      for (const RegionPing& ping : list)
        out.push_back({{"PingTime", ping.PingTime},
                       {"Region", std::string(CustomRegionName(ping.Region))},
                       {"IsOverride", ping.IsOverride}});
      return out;
    };
    nlohmann::json out = nlohmann::json::object();
    out["GameType"] = std::string(GameRequestTypeName(GameType));
    out["InviteCodeToJoin"] = InviteCodeToJoin;
    out["ActuallyStartServer"] = ActuallyStartServer;
    out["Exclusivity"] = std::string(ExclusivityName(Exclusivity));
    out["RegionPings"] = pings(RegionPings);
    out["ForceRegion"] = ForceRegion ? nlohmann::json(std::string(CustomRegionName(*ForceRegion))) : nlohmann::json();
    out["GreenRegions"] = pings(GreenRegions);
    out["YellowRegions"] = pings(YellowRegions);
    out["ChallengeIDsToInclude"] = ChallengeIDsToInclude;
    out["ChallengeIDsToExclude"] = ChallengeIDsToExclude;
    return out;
  }
};
