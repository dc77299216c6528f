/*
 * Answers title data and content links from local settings, with the callbacks run before each
 * method returns. GetTitleData reads the file anew on each call, so edits show at once;
 * GetContentDownloadUrl only joins strings and checks no file.
 */
#include "services/playfab/LocalPlayFabBackend.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace services {

void LocalPlayFabBackend::GetTitleData(const std::vector<std::string>& keys,
                                       const PlayFabClientAPI::SuccessCallback& onSuccess,
                                       const PlayFabClientAPI::ErrorCallback& onError) {
  std::ifstream file(_titleDataFile, std::ios::binary);
  if (!file) {
    onError("ServiceUnavailable: no title data at " + _titleDataFile);
    return;
  }
  std::stringstream text;
  text << file.rdbuf();
  try {
    const nlohmann::json values = nlohmann::json::parse(text.str());
    PlayFabClientAPI::TitleData result;
    for (const std::string& key : keys) {
      const auto found = values.find(key);
      // A key that is missing or not a string is left out of the result rather than failing the
      // call.
      if (found != values.end() && found->is_string()) result[key] = found->get<std::string>();
    }
    onSuccess(result);
  } catch (const std::exception& e) {
    onError(std::string("InvalidTitleData: ") + e.what());
  }
}

void LocalPlayFabBackend::GetContentDownloadUrl(const std::string& key, const PlayFabClientAPI::UrlCallback& onSuccess,
                                                const PlayFabClientAPI::ErrorCallback&) {
  onSuccess(_contentBaseUrl + "/" + key);
}

}  // namespace services
