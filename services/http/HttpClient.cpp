#include "services/http/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

namespace {

std::mutex& DefaultLock() {
  static std::mutex lock;
  return lock;
}
std::shared_ptr<HttpClient>& DefaultSlot() {
  static std::shared_ptr<HttpClient> client;
  return client;
}

struct BodySink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  if (sink->limit != 0 && sink->body->size() + size * count > sink->limit) {
    sink->overflowed = true;
    return 0;  // stops the transfer
  }
  sink->body->append(data, size * count);
  return size * count;
}

void Perform(const HttpRequest& request, HttpResponse& response, long timeoutSeconds) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "could not start a transfer";
    return;
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  if (!request.contentType.empty())
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds > 0 ? request.timeoutSeconds : timeoutSeconds);
  BodySink sink{&response.body, request.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty() || request.method == "PUT") {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
  }

  const CURLcode result = curl_easy_perform(curl);
  if (sink.overflowed) {
    response.error = "the answer is too large";
    response.body.clear();
  } else if (result != CURLE_OK) {
    response.error = curl_easy_strerror(result);
  } else {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}

}  // namespace

std::string HttpClient::FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '_' || byte == '.' || byte == '~') {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string HttpClient::FormEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += FormEncode(name);
    out += '=';
    out += FormEncode(value);
  }
  return out;
}

std::shared_ptr<HttpResponse> HttpClient::PostForm(std::string url, const HttpFields& fields, HttpFields headers) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.contentType = "application/x-www-form-urlencoded";
  request.body = FormEncode(fields);
  return Send(std::move(request));
}

std::shared_ptr<HttpResponse> HttpClient::Get(std::string url, const HttpFields& query, HttpFields headers) {
  HttpRequest request;
  request.url = std::move(url);
  if (!query.empty()) request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + FormEncode(query);
  request.headers = std::move(headers);
  return Send(std::move(request));
}

HttpClient& HttpClient::Default() {
  std::lock_guard<std::mutex> guard(DefaultLock());
  std::shared_ptr<HttpClient>& slot = DefaultSlot();
  if (!slot) slot = std::make_shared<CurlHttpClient>();
  return *slot;
}

void HttpClient::SetDefault(std::shared_ptr<HttpClient> client) {
  std::lock_guard<std::mutex> guard(DefaultLock());
  DefaultSlot() = std::move(client);
}

std::shared_ptr<HttpResponse> OfflineHttpClient::Send(HttpRequest) {
  auto response = std::make_shared<HttpResponse>();
  response->error = "offline";
  response->Complete();
  return response;
}

// Workers that stay for the next request: a request waits for no other, a
// worker is made only when every one is busy, and a send costs the caller
// no thread's start (nor leaves a finished thread unjoined until the end).
// A worker that has just finished looks for the next request every
// millisecond for a while before it sleeps until woken: calls come in runs
// (a scene's start, a level's end), and waking a sleeping thread is a system
// call that costs the game's main thread tens of microseconds on a virtual
// machine, more than the rest of a send.
struct CurlHttpClient::Workers {
  static constexpr std::chrono::milliseconds kLookEvery{1};
  static constexpr std::chrono::seconds kLookFor{2};

  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  std::size_t sleeping = 0;  // waiting to be woken
  std::size_t looking = 0;   // between two looks; each takes a request without being woken
  bool stopping = false;

  void Work() {
    std::unique_lock<std::mutex> guard(lock);
    auto lastJob = std::chrono::steady_clock::now();
    while (true) {
      if (!jobs.empty()) {
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        guard.unlock();
        job();
        guard.lock();
        lastJob = std::chrono::steady_clock::now();
        continue;
      }
      if (stopping) return;  // and nothing left to do
      if (std::chrono::steady_clock::now() - lastJob < kLookFor) {
        ++looking;
        guard.unlock();
        std::this_thread::sleep_for(kLookEvery);
        guard.lock();
        --looking;
        continue;
      }
      ++sleeping;
      wake.wait(guard, [this] { return !jobs.empty() || stopping; });
      --sleeping;
    }
  }

  // Under the lock, after a request was queued: wakes a sleeping worker or
  // makes one when the looking ones do not cover the queue. True when a
  // sleeping worker has to be woken.
  bool Cover() {
    if (jobs.size() <= looking) return false;
    if (jobs.size() <= looking + sleeping) return true;
    threads.emplace_back([this] { Work(); });
    return false;
  }
};

CurlHttpClient::CurlHttpClient(long timeoutSeconds)
    : _timeoutSeconds(timeoutSeconds), _workers(std::make_unique<Workers>()) {}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard<std::mutex> guard(_workers->lock);
    _workers->stopping = true;
  }
  _workers->wake.notify_all();
  // Every request sent still runs to its end.
  for (std::thread& thread : _workers->threads) {
    if (thread.joinable()) thread.join();
  }
}

std::shared_ptr<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
  auto response = std::make_shared<HttpResponse>();
  const long timeout = _timeoutSeconds;
  Workers& workers = *_workers;
  bool wakeOne = false;
  {
    std::lock_guard<std::mutex> guard(workers.lock);
    workers.jobs.emplace_back([request = std::move(request), response, timeout] {
      Perform(request, *response, timeout);
      if (request.onArrived) request.onArrived(*response);
      response->Complete();
    });
    wakeOne = workers.Cover();
  }
  if (wakeOne) workers.wake.notify_one();
  return response;
}

}  // namespace services
