#pragma once
// Where the answers of the outside services' calls come back to the game:
// a call's completion runs on the main thread, at the start of the first
// frame after its transfer ended (or in Pump, where no frame loop runs, as in
// tests and tools). The calls wait in the order they were made.

#include <functional>
#include <memory>

#include "services/http/HttpClient.h"

namespace services {

class PendingCalls {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  // `onDone` runs once, on the main thread, after `response` is done.
  static void Add(std::shared_ptr<HttpResponse> response, Completion onDone);
  // Runs the completions of every finished call; answers how many ran.
  static int Pump();
  static bool Empty();
  // Drops every waiting call without running it (a test's clean slate).
  static void Clear();
};

}  // namespace services
