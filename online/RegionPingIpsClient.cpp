/*
 * Turns a cloud function's answer into a list of addresses to time. GetRegionPingIps sends what
 * MakeRequest builds and passes the result through ParseResult, which checks only its shape; the
 * receiver of the response then gives it to GetTargets, which judges regions and addresses.
 * AddLatency comes last, once per successful measurement, and folds the times into one entry per
 * region. The methods are static and share no state, so what one step finds reaches the next only
 * through arguments and results.
 */
#include "online/RegionPingIpsClient.h"

#include <algorithm>
#include <set>

#include "core/GameVersionManager.h"
#include "core/VersionNumberManager.h"
#include "engine/Log.h"
#include "online/MultiplayerLoginManager.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "services/regionping/TcpConnectProbe.h"

using nlohmann::json;

json RegionPingIpsClient::MakeRequest(GameRequestType gameType) {
  std::string version;
  // Without a manager the version goes out as an empty string.
  if (VersionNumberManager* versions = VersionNumberManager::Instance()) version = versions->GetVersionString();
  return json{{"Request",
               {{"GameVersion", version},
                {"GameRequestType", std::string(GameRequestTypeName(gameType))},
                {"MatchmakerClientType", GameVersionManager::IsMobileBuild() ? "Mobile" : "Standard"}}}};
}

void RegionPingIpsClient::GetRegionPingIps(GameRequestType gameType, SuccessCallback onSuccess, ErrorCallback onError) {
  services::PlayFabClientAPI::ExecuteFunction(
      MultiplayerLoginManager::GetPlayFabEntity(), "getRegionPingIps", MakeRequest(gameType), false,
      [onSuccess, onError](const services::FunctionExecutionResult& result) {
        const std::optional<GetRegionPingIpsResponse> response = ParseResult(result);
        // A call that succeeded can still end in onError, when its result has nothing to use.
        if (!response) {
          if (onError) onError("getRegionPingIps did not return usable region entries.");
          return;
        }
        if (onSuccess) onSuccess(*response);
      },
      [onError](const services::PlayFabError& error) {
        if (onError) onError(error.GenerateErrorReport());
      });
}

std::optional<GetRegionPingIpsResponse> RegionPingIpsClient::ParseResult(
    const services::FunctionExecutionResult& result) {
  if (result.Error || result.FunctionResultTooLarge || result.FunctionResult.is_null()) {
    engine::Debug::LogWarning("getRegionPingIps did not return a successful function result.");
    return std::nullopt;
  }
  json value = result.FunctionResult;
  // The result may be the JSON value itself or a string holding it; a string is parsed once and
  // then treated the same way.
  if (value.is_string()) {
    try {
      value = json::parse(value.get<std::string>());
    } catch (const json::exception& e) {
      engine::Debug::LogWarning("getRegionPingIps returned invalid JSON: {}", e.what());
      return std::nullopt;
    }
  }
  GetRegionPingIpsResponse response;
  const auto list = value.is_object() ? value.find("RegionPingIpsList") : value.end();
  if (value.is_object() && list != value.end() && list->is_array()) {
    response.RegionPingIpsList.emplace();
    for (const json& item : *list) {
      // Broken items are passed over instead of failing the whole answer. An object that lacks a
      // field is still kept, with an empty Region or no Ips; GetTargets skips one without Ips.
      if (!item.is_object()) continue;
      RegionPingIpsEntry entry;
      const auto region = item.find("Region");
      if (region != item.end() && region->is_string()) entry.Region = region->get<std::string>();
      const auto ips = item.find("Ips");
      if (ips != item.end() && ips->is_array()) {
        entry.Ips.emplace();
        for (const json& ip : *ips)
          if (ip.is_string()) entry.Ips->push_back(ip.get<std::string>());
      }
      response.RegionPingIpsList->push_back(std::move(entry));
    }
  }
  // A missing list and an empty one fail alike. Entries count here whatever they hold, so an
  // answer without a usable address passes and shows up only as empty targets.
  if (!response.RegionPingIpsList || response.RegionPingIpsList->empty()) {
    engine::Debug::LogWarning("getRegionPingIps returned no region entries.");
    return std::nullopt;
  }
  return response;
}

std::vector<RegionPingTarget> RegionPingIpsClient::GetTargets(
    const std::optional<GetRegionPingIpsResponse>& response,
    const std::optional<std::vector<CustomRegion>>& requestedRegions) {
  std::vector<RegionPingTarget> targets;
  if (!response || !response->RegionPingIpsList || !requestedRegions) {
    engine::Debug::LogWarning("Missing region ping IP list or requested regions.");
    return targets;
  }
  // Keyed by region and address, so the same address may be timed for two regions but not twice
  // for one.
  std::set<std::pair<int, std::string>> seen;
  for (const RegionPingIpsEntry& entry : *response->RegionPingIpsList) {
    const std::optional<CustomRegion> region = ParseCustomRegion(entry.Region);
    if (!region || !entry.Ips ||
        std::find(requestedRegions->begin(), requestedRegions->end(), *region) == requestedRegions->end())
      continue;
    for (const std::string& text : *entry.Ips) {
      const std::optional<services::IpEndpoint> endpoint = services::TcpConnectProbe::ParseEndpoint(text);
      if (!endpoint) continue;
      std::string canonical = endpoint->ToString();
      // Compared in canonical form, so two spellings of one endpoint count once. The set takes a
      // copy, which leaves the string free to be moved below.
      if (!seen.emplace(static_cast<int>(*region), canonical).second) continue;
      targets.push_back(RegionPingTarget{*region, std::move(canonical)});
    }
  }
  if (targets.empty()) engine::Debug::LogWarning("No valid IPs found for the requested regions.");
  return targets;
}

void RegionPingIpsClient::AddLatency(std::vector<RegionPing>& results, CustomRegion region, int milliseconds) {
  for (RegionPing& ping : results) {
    if (ping.Region != region) continue;
    // Times of 80, 45 and 60 ms for one region leave a single entry with 45.
    ping.PingTime = std::min(ping.PingTime, milliseconds);
    return;
  }
  results.push_back(RegionPing{milliseconds, region, false});
}
