#pragma once
// A server-sent event stream (the "text/event-stream" answer of a GET), read
// on a worker thread of its own through libcurl and handed to the game on its
// main thread: Poll moves the events that arrived into the caller's list.
// The stream reports an error event when it cannot connect (10 s), gets an
// error answer, sends an event over 1 MiB or a line it cannot read, and a
// closed event when the server ends it; Close stops it from the caller's side.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services::extension {

struct StreamEvent {
  enum class Kind { Message, Error, Closed };
  Kind Type = Kind::Message;
  std::string Name;  // the "event:" field ("message" when the event named none)
  std::string Data;  // the "data:" lines joined with "\n"; the error text for an error
};

// Reads the text of a stream: feed it bytes as they come, it completes events
// at blank lines. Comments (":") and unknown fields are skipped.
class EventStreamParser {
 public:
  static constexpr std::size_t MaxEventBytes = 1 << 20;

  // False once an event grew past the limit (nothing more is read).
  bool Feed(const char* bytes, std::size_t size, std::vector<StreamEvent>& out);

 private:
  void line(std::string_view text, std::vector<StreamEvent>& out);
  std::string _pending;
  std::string _name;
  std::string _data;
  bool _hasData = false;
  bool _overflowed = false;
};

class EventSourceClient {
 public:
  EventSourceClient();
  ~EventSourceClient();
  EventSourceClient(const EventSourceClient&) = delete;
  EventSourceClient& operator=(const EventSourceClient&) = delete;

  // Opens the stream at `url`; `proxy` (empty: none) routes it through a debugging proxy.
  void Open(const std::string& url, const std::string& proxy = {});
  // Ends the stream; no event arrives after it.
  void Close();
  bool IsOpen() const { return _open; }
  const std::string& Url() const { return _url; }
  // Moves the events that arrived since the last call into `out`.
  void Poll(std::vector<StreamEvent>& out);

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
  std::thread _worker;
  std::string _url;
  bool _open = false;
};

}  // namespace services::extension
