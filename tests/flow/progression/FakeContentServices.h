#pragma once
// Stand-ins for the content services in tests: a backend whose title data a
// test sets and whose content links point at a fake web, and that web,
// answering at once from a table of pages.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/http/HttpClient.h"
#include "services/playfab/PlayFabClientAPI.h"

namespace flowtest {

// Title data the test sets; content links point at the fake web below.
class FakeBackend : public services::PlayFabClientAPI::Backend {
 public:
  void GetTitleData(const std::vector<std::string>&, const services::PlayFabClientAPI::SuccessCallback& onSuccess,
                    const services::PlayFabClientAPI::ErrorCallback& onError) override {
    if (failTitleData) return onError("TitleDataError");
    onSuccess(data);
  }
  void GetContentDownloadUrl(const std::string& key, const services::PlayFabClientAPI::UrlCallback& onSuccess,
                             const services::PlayFabClientAPI::ErrorCallback& onError) override {
    ++linkRequests;
    if (failLinks) return onError("ContentLinkError");
    onSuccess(baseUrl + key);
  }
  services::PlayFabClientAPI::TitleData data;
  std::string baseUrl = "https://content.example/";
  bool failTitleData = false;
  bool failLinks = false;
  int linkRequests = 0;
};

// Answers at once from a table of links; anything else is a 404.
class FakeWeb : public services::HttpClient {
 public:
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    requested.push_back(request.url);
    auto response = std::make_shared<services::HttpResponse>();
    const auto found = pages.find(request.url);
    response->status = found != pages.end() ? found->second.first : 404;
    response->body = found != pages.end() ? found->second.second : "Not Found";
    response->Complete();
    return response;
  }
  std::map<std::string, std::pair<int, std::string>> pages;
  std::vector<std::string> requested;
};

}  // namespace flowtest
