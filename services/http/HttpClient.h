#pragma once
// Web requests for the game's few outside calls (error reports, the store's
// latest-version query). A request runs in the background; the caller keeps
// the returned response and polls done() (a routine waits on it). The client
// in use is process-wide: libcurl by default, the offline client where there
// is no network (every request fails at once, nothing is sent).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

class HttpResponse;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpFields headers;
  std::string contentType;
  std::string body;
  long timeoutSeconds = 0;       // 0: the client's own
  std::size_t maxBodyBytes = 0;  // 0: no bound; a longer answer fails with "the answer is too large"
  // Run by a background client's worker once the answer is in, before the
  // response is done: the caller decodes the answer there rather than on the
  // game's main thread. A client that answers at once may skip it, so the
  // completion still decodes whatever was not decoded here.
  std::function<void(const HttpResponse&)> onArrived;
};

// Filled by the client's worker; read it once done() is true.
class HttpResponse {
 public:
  bool done() const { return _done.load(std::memory_order_acquire); }
  // A transfer that completed with a 2xx status.
  bool succeeded() const { return done() && error.empty() && status >= 200 && status < 300; }

  int status = 0;
  std::string body;
  std::string error;  // transport failure; empty when an answer came

  void Complete() { _done.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> _done{false};
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<HttpResponse> Send(HttpRequest request) = 0;

  // A form post ("application/x-www-form-urlencoded") of the fields in order.
  std::shared_ptr<HttpResponse> PostForm(std::string url, const HttpFields& fields, HttpFields headers = {});
  // A GET of `url` with the query keys and values appended, encoded.
  std::shared_ptr<HttpResponse> Get(std::string url, const HttpFields& query = {}, HttpFields headers = {});

  // Percent-encoding of one value (unreserved characters kept, space as "+").
  static std::string FormEncode(std::string_view text);
  static std::string FormEncode(const HttpFields& fields);

  // The process-wide client; SetDefault(nullptr) restores the libcurl one.
  static HttpClient& Default();
  static void SetDefault(std::shared_ptr<HttpClient> client);
};

// Sends nothing: every request fails at once with "offline".
class OfflineHttpClient final : public HttpClient {
 public:
  std::shared_ptr<HttpResponse> Send(HttpRequest request) override;
};

// Real requests through libcurl, each on a worker thread, kept for the
// requests after it; the client waits for its workers when destroyed. Requests time out after
// `timeoutSeconds`.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(long timeoutSeconds = 20);
  ~CurlHttpClient() override;
  std::shared_ptr<HttpResponse> Send(HttpRequest request) override;

 private:
  struct Workers;
  long _timeoutSeconds;
  std::unique_ptr<Workers> _workers;
};

}  // namespace services
