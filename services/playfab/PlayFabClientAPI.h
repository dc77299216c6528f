#pragma once
// The game backend's client calls: the title-data and title-news requests and
// the content store's download link, answered by the installed backend; with
// none installed (no network) every request fails with "ServiceUnavailable".

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

class PlayFabClientAPI {
 public:
  using TitleData = std::map<std::string, std::string>;
  using SuccessCallback = std::function<void(const TitleData&)>;
  using ErrorCallback = std::function<void(const std::string& errorReport)>;
  // One item of the title news; its body holds the address the item opens.
  struct TitleNewsItem {
    std::string Title;
    std::string Body;
    std::chrono::system_clock::time_point Timestamp;
  };
  using NewsCallback = std::function<void(const std::vector<TitleNewsItem>&)>;
  using UrlCallback = std::function<void(const std::string& url)>;

  // The backend that answers title-data requests (tests and the online layer
  // install one).
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void GetTitleData(const std::vector<std::string>& keys, const SuccessCallback& onSuccess,
                              const ErrorCallback& onError) = 0;
    // At most `count` news items, in the backend's order.
    virtual void GetTitleNews(int count, const NewsCallback& onSuccess, const ErrorCallback& onError) {
      (void)count;
      (void)onSuccess;
      onError("NotImplemented: this backend has no title news");
    }
    // The link from which the content stored under `key` is downloaded.
    virtual void GetContentDownloadUrl(const std::string& key, const UrlCallback& onSuccess,
                                       const ErrorCallback& onError) {
      (void)onSuccess;
      onError("ContentNotFound: this backend serves no content (" + key + ")");
    }
  };

  static void SetBackend(std::shared_ptr<Backend> backend) { backend_() = std::move(backend); }

  static void GetTitleData(const std::vector<std::string>& keys, const SuccessCallback& onSuccess,
                           const ErrorCallback& onError) {
    if (const std::shared_ptr<Backend> backend = backend_()) {
      backend->GetTitleData(keys, onSuccess, onError);
      return;
    }
    onError("ServiceUnavailable: no game backend is reachable");
  }

  static void GetTitleNews(int count, const NewsCallback& onSuccess, const ErrorCallback& onError) {
    if (const std::shared_ptr<Backend> backend = backend_()) {
      backend->GetTitleNews(count, onSuccess, onError);
      return;
    }
    onError("ServiceUnavailable: no game backend is reachable");
  }

  static void GetContentDownloadUrl(const std::string& key, const UrlCallback& onSuccess,
                                    const ErrorCallback& onError) {
    if (const std::shared_ptr<Backend> backend = backend_()) {
      backend->GetContentDownloadUrl(key, onSuccess, onError);
      return;
    }
    onError("ServiceUnavailable: no game backend is reachable");
  }

 private:
  static std::shared_ptr<Backend>& backend_() {
    static std::shared_ptr<Backend> backend;
    return backend;
  }
};

}  // namespace services
