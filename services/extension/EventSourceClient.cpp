/*
 * Reads a server-sent event stream through libcurl on a worker thread and queues the parsed events
 * for the owner. Open starts the thread, the write callback feeds received bytes to the parser and
 * pushes finished events under a lock, and Poll empties that queue. Worker and client share one
 * state object; Close raises a flag in it that both libcurl callbacks check, then joins the
 * thread. The client's own members have no lock, so Open, Poll and Close belong on one thread.
 */
#include "services/extension/EventSourceClient.h"

#include <curl/curl.h>

namespace services::extension {

// ---- the stream's text

bool EventStreamParser::Feed(const char* bytes, std::size_t size, std::vector<StreamEvent>& out) {
  if (_overflowed) return false;
  // Bytes arrive in arbitrary chunks, so an unfinished line waits here for the next call. After
  // "data: a\r\nda", the line "data: a" is handled and "da" stays pending.
  _pending.append(bytes, size);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = _pending.find('\n', start);
    if (end == std::string::npos) break;
    std::string_view text(_pending.data() + start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line(text, out);
    start = end + 1;
    if (_overflowed) return false;
  }
  _pending.erase(0, start);
  // Counting the unfinished line together with the collected data also stops a stream that sends
  // no line end at all.
  if (_pending.size() + _data.size() > MaxEventBytes) _overflowed = true;
  return !_overflowed;
}

void EventStreamParser::line(std::string_view text, std::vector<StreamEvent>& out) {
  if (text.empty()) {
    // A blank line ends the event. One that had no data line is dropped, and its name is cleared
    // so it cannot leak into the next event.
    if (_hasData) out.push_back({StreamEvent::Kind::Message, _name.empty() ? "message" : _name, _data});
    _name.clear();
    _data.clear();
    _hasData = false;
    return;
  }
  if (text.front() == ':') return;
  const std::size_t colon = text.find(':');
  // Without a colon, substr takes the whole line as the field and the value is empty, so a bare
  // "data" counts as an empty data line.
  const std::string_view field = text.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  // Just one leading space belongs to the syntax; "data:  x" with two keeps the second.
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (field == "event") {
    _name.assign(value);
  } else if (field == "data") {
    // The flag, not the text's length, tells whether a data line came before: "data:" followed by
    // "data: x" gives "\nx".
    if (_hasData) _data += '\n';
    _data.append(value);
    _hasData = true;
    if (_data.size() > MaxEventBytes) _overflowed = true;
  }
}

// ---- the worker

struct EventSourceClient::Shared {
  std::mutex Lock;
  std::vector<StreamEvent> Events;
  std::atomic<bool> Closing{false};
  EventStreamParser Parser;
  // Set and read on the worker thread alone, since libcurl runs the write callback inside
  // curl_easy_perform; it needs no lock.
  bool Failed = false;

  void Push(StreamEvent event) {
    std::lock_guard<std::mutex> guard(Lock);
    if (!Closing) Events.push_back(std::move(event));
  }
};

EventSourceClient::EventSourceClient() = default;

EventSourceClient::~EventSourceClient() { Close(); }

void EventSourceClient::Open(const std::string& url, const std::string& proxy) {
  Close();
  _url = url;
  _open = true;
  _shared = std::make_shared<Shared>();
  std::shared_ptr<Shared> shared = _shared;
  _worker = std::thread([shared, url, proxy] {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
      shared->Push({StreamEvent::Kind::Error, "", "could not start a transfer"});
      return;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/event-stream");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Limits connecting only. No limit is set on the whole transfer, because a stream may stay
    // open indefinitely.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // A redirect is not followed; its 3xx status ends up as an error event below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    if (!proxy.empty()) curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t size, std::size_t count, void* user) -> std::size_t {
          auto* state = static_cast<Shared*>(user);
          // Returning fewer bytes than were received makes libcurl abort the transfer.
          if (state->Closing) return 0;
          std::vector<StreamEvent> events;
          const bool readable = state->Parser.Feed(bytes, size * count, events);
          // Events completed before an overflow in the same chunk are still delivered, ahead of
          // the error.
          for (StreamEvent& event : events) state->Push(std::move(event));
          if (!readable) {
            state->Failed = true;
            state->Push({StreamEvent::Kind::Error, "", "an event is larger than 1 MiB"});
            return 0;
          }
          return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, shared.get());
    // libcurl calls the progress callback only with this switched off. That callback lets Close
    // end a quiet stream, where no bytes arrive to trigger the write callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(
        curl, CURLOPT_XFERINFOFUNCTION, +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
          return static_cast<Shared*>(user)->Closing ? 1 : 0;
        });
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, shared.get());
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An abort requested by Close needs no event, and an overflow has already reported its own;
    // without this test it would add a second error for the aborted write.
    if (shared->Closing || shared->Failed) return;
    if (result != CURLE_OK) {
      shared->Push({StreamEvent::Kind::Error, "", curl_easy_strerror(result)});
    } else if (status < 200 || status >= 300) {
      shared->Push({StreamEvent::Kind::Error, "", "the server answered " + std::to_string(status)});
    } else {
      shared->Push({StreamEvent::Kind::Closed, "", ""});
    }
  });
}

void EventSourceClient::Close() {
  // The flag must be raised before the join, or the join would wait until the server ended the
  // stream. Events not yet polled are discarded with the shared state.
  if (_shared) _shared->Closing = true;
  if (_worker.joinable()) _worker.join();
  _shared.reset();
  _open = false;
}

void EventSourceClient::Poll(std::vector<StreamEvent>& out) {
  if (!_shared) return;
  std::lock_guard<std::mutex> guard(_shared->Lock);
  // Appends to the caller's list without clearing it.
  for (StreamEvent& event : _shared->Events) out.push_back(std::move(event));
  _shared->Events.clear();
}

}  // namespace services::extension
