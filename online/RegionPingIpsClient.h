#pragma once
// Asks the backend's cloud function "getRegionPingIps" for the addresses of
// the hosting provider's machines in each region, and turns its answer into
// the addresses to time: only regions asked for, each address a valid IP
// (with an optional port) in canonical form, once per region.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/CustomRegion.h"
#include "online/GameRequestType.h"
#include "online/RegionPing.h"

namespace services {
struct FunctionExecutionResult;
}

struct RegionPingIpsEntry {
  std::string Region;
  std::optional<std::vector<std::string>> Ips;
};

struct GetRegionPingIpsResponse {
  std::optional<std::vector<RegionPingIpsEntry>> RegionPingIpsList;
};

// One address to time, with its region.
struct RegionPingTarget {
  CustomRegion Region = CustomRegion::USEast;
  std::string Ip;
  friend bool operator==(const RegionPingTarget&, const RegionPingTarget&) = default;
};

class RegionPingIpsClient {
 public:
  using SuccessCallback = std::function<void(const GetRegionPingIpsResponse&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  // The entity function for the logged-in player, no play-stream event;
  // exactly one callback runs, on the main thread.
  static void GetRegionPingIps(GameRequestType gameType, SuccessCallback onSuccess, ErrorCallback onError);
  // The function's argument.
  static nlohmann::json MakeRequest(GameRequestType gameType);
  // The answer of a finished call, or nullopt (with a warning) when it gives nothing usable.
  static std::optional<GetRegionPingIpsResponse> ParseResult(const services::FunctionExecutionResult& result);
  static std::vector<RegionPingTarget> GetTargets(const std::optional<GetRegionPingIpsResponse>& response,
                                                  const std::optional<std::vector<CustomRegion>>& requestedRegions);
  // The region keeps its fastest time.
  static void AddLatency(std::vector<RegionPing>& results, CustomRegion region, int milliseconds);
};
