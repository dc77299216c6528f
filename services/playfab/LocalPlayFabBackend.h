#pragma once
// A game backend on this machine, for tests and developers: title data from
// a JSON file (one object of string values) and content links into a local
// folder served on the loopback address. Nothing leaves the machine.

#include <string>

#include "services/playfab/PlayFabClientAPI.h"

namespace services {

class LocalPlayFabBackend final : public PlayFabClientAPI::Backend {
 public:
  // `contentBaseUrl` is where the content folder is served, e.g. "http://127.0.0.1:8765/content".
  LocalPlayFabBackend(std::string titleDataFile, std::string contentBaseUrl)
      : _titleDataFile(std::move(titleDataFile)), _contentBaseUrl(std::move(contentBaseUrl)) {}

  void GetTitleData(const std::vector<std::string>& keys, const PlayFabClientAPI::SuccessCallback& onSuccess,
                    const PlayFabClientAPI::ErrorCallback& onError) override;
  void GetContentDownloadUrl(const std::string& key, const PlayFabClientAPI::UrlCallback& onSuccess,
                             const PlayFabClientAPI::ErrorCallback& onError) override;

 private:
  std::string _titleDataFile;
  std::string _contentBaseUrl;
};

}  // namespace services
