/*
 * Asks the online matchmaker for a match and turns its reply into one of two callbacks. FindMatch
 * hands the request to a substitute backend if one is set; otherwise it picks the function's name
 * and the service by feature flags and sends the parameter object. The reply goes through
 * HandleResult, which reads it into a FindMatchResponse and reports either the match's connection
 * data or an error type. Failures of the call itself skip that reading and count as
 * ErrorMatchmaking.
 */
#include "online/CustomMatchmakerClientAPI.h"

#include "core/GameVersionManager.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/FeatureFlag.h"
#include "core/persistence/FeatureFlagManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "online/MultiplayerLoginManager.h"
#include "services/playfab/PlayFabClientAPI.h"

using nlohmann::json;

namespace {

bool flagOn(const FeatureFlag& flag) {
  const FeatureFlagManager* flags = FeatureFlagManager::Instance();
  // Before the flag manager exists the flag's built-in default decides.
  return flags != nullptr ? flags->IsFeatureEnabled(flag) : flag.DefaultValue();
}

}  // namespace

std::string CustomMatchmakerClientAPI::FunctionName(bool useNewMatchmaker, bool useDevMatchmaker, bool mobileBuild) {
  // Mobile builds on the old matchmaker have a function of their own, and the dev flag does not
  // touch it. In the other cases the flag adds "-dev" to the common name.
  if (!useNewMatchmaker && mobileBuild) return "customMatchmakerFindMatchForGameVersionV2";
  std::string name = "customMatchmakerFindMatchForGameVersion";
  if (useDevMatchmaker) name += "-dev";
  return name;
}

json CustomMatchmakerClientAPI::MakeParameter(const GameRequest& request) {
  std::string version;
  // The version stays an empty string when there is no version manager.
  if (VersionNumberManager* versions = VersionNumberManager::Instance()) version = versions->GetVersionString();
  json parameter = json::object();
  parameter["GameRequest"] = request.ToJson();
  parameter["GameVersion"] = version;
  parameter["PlatformName"] = GameVersionManager::GetPlatformName();
  parameter["IsMobileBuild"] = GameVersionManager::IsMobileBuild();
  parameter["ApplicationIdentifier"] = engine::Device::applicationIdentifier();
  return parameter;
}

std::optional<FindMatchResponse> FindMatchResponse::Read(const json& answer) {
  if (!answer.is_object()) return std::nullopt;
  // A member that is absent or not a string reads as empty text, so a partly filled reply does not
  // throw.
  const auto text = [](const json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  FindMatchResponse response;
  if (const auto data = answer.find("MatchConnectData"); data != answer.end() && data->is_object())
    response.MatchConnectData = ConnectData{text(*data, "PhotonSessionID"), text(*data, "PhotonRegionCode"),
                                            text(*data, "TicketID"), text(*data, "ServerID")};
  if (const auto invite = answer.find("InviteData"); invite != answer.end() && invite->is_object())
    response.InviteData = Invite{text(*invite, "InviteCode")};
  // An error of another type than string still counts as an error, but with empty text, which
  // ErrorTypeForName turns into ErrorMatchmaking. A null error means there was none.
  if (const auto error = answer.find("ErrorResponse"); error != answer.end() && !error->is_null())
    response.ErrorResponse = error->is_string() ? error->get<std::string>() : std::string();
  return response;
}

CustomMatchmakerErrorType CustomMatchmakerClientAPI::ErrorTypeForName(std::string_view name) {
  if (name == "INVITE_CODE_NOT_FOUND") return CustomMatchmakerErrorType::InviteCodeNotFound;
  if (name == "INVITE_MATCH_FULL") return CustomMatchmakerErrorType::InviteMatchFull;
  if (name == "WRONG_PLATFORM_EXCLUSIVITY") return CustomMatchmakerErrorType::WrongPlatformExclusivity;
  if (name == "NO_SUITABLE_REGION") return CustomMatchmakerErrorType::NoSuitableRegion;
  if (name == "DIFFERENT_GAME_VERSION_FROM_MATCH") return CustomMatchmakerErrorType::DifferentGameVersionFromMatch;
  // Names not listed above end as the general error, so a new server error still reaches the
  // caller.
  return CustomMatchmakerErrorType::ErrorMatchmaking;
}

void CustomMatchmakerClientAPI::HandleResult(const services::FunctionExecutionResult& result,
                                             const ResultCallback& onResultFound,
                                             const ErrorCallback& onMatchmakeError) {
  const auto fail = [&onMatchmakeError](CustomMatchmakerErrorType type) {
    if (onMatchmakeError) onMatchmakeError(CustomMatchmakerError{type});
  };
  if (result.Error) {
    // The service's details go to the log only; the caller gets just the error type.
    engine::Debug::LogWarning("{} | {} | {}", result.Error->Error, result.Error->Message, result.Error->StackTrace);
    return fail(CustomMatchmakerErrorType::ErrorMatchmaking);
  }
  if (result.FunctionResult.is_null()) return fail(CustomMatchmakerErrorType::ErrorMatchmaking);
  json answer = result.FunctionResult;
  const std::string text = answer.is_string() ? answer.get<std::string>() : answer.dump();
  engine::Debug::Log("{}", text);
  if (answer.is_string()) {
    // The function may answer with JSON packed in a string. Parsing with exceptions off gives a
    // discarded value for bad text, which is not an object, so Read returns nothing and the
    // general error follows.
    answer = json::parse(text, nullptr, false);
  }
  const std::optional<FindMatchResponse> response = FindMatchResponse::Read(answer);
  if (!response) return fail(CustomMatchmakerErrorType::ErrorMatchmaking);
  // Tested before the connection data, so a reply carrying both is a failure.
  if (response->ErrorResponse) return fail(ErrorTypeForName(*response->ErrorResponse));
  if (!response->MatchConnectData) return fail(CustomMatchmakerErrorType::ErrorMatchmaking);
  const FindMatchResponse::ConnectData& data = *response->MatchConnectData;
  if (onResultFound) onResultFound(CustomMatchmakeResult{data.TicketID, data.PhotonSessionID, data.PhotonRegionCode});
}

void CustomMatchmakerClientAPI::FindMatch(const CustomMatchmakeRequest& request, const ResultCallback& onResultFound,
                                          const ErrorCallback& onMatchmakeError) {
  // A backend takes over the whole request: neither the flags nor the online service are
  // consulted.
  if (const std::shared_ptr<Backend> backend = backend_()) {
    backend->FindMatch(request, onResultFound, onMatchmakeError);
    return;
  }
  const bool useNew = flagOn(FeatureFlag::UseNewMatchmaker());
  const std::string name =
      FunctionName(useNew, flagOn(FeatureFlag::UseDevMatchmaker()), GameVersionManager::IsMobileBuild());
  const json parameter = MakeParameter(request.Request);
  // The callbacks are captured by value because the reply can arrive after FindMatch has returned
  // and its reference parameters are gone.
  const auto handle = [onResultFound, onMatchmakeError](const services::FunctionExecutionResult& result) {
    HandleResult(result, onResultFound, onMatchmakeError);
  };
  const auto failed = [onMatchmakeError](const services::PlayFabError&) {
    if (onMatchmakeError) onMatchmakeError(CustomMatchmakerError{CustomMatchmakerErrorType::ErrorMatchmaking});
  };
  // The same flag that shaped the name picks the service: the new matchmaker is called as a
  // function under the player's entity, the old one as a cloud script. Both share the handlers
  // above.
  if (useNew) {
    services::PlayFabClientAPI::ExecuteFunction(MultiplayerLoginManager::GetPlayFabEntity(), name, parameter, true,
                                                handle, failed);
  } else {
    services::PlayFabClientAPI::ExecuteCloudScript(name, parameter, true, handle, failed);
  }
}
