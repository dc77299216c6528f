/*
 * Sends one GET on construction and works out the result lazily: each getter calls settle(), which
 * fixes outcome and time once.
 */
#include "online/LegacyRegionPing.h"

#include <exception>

#include "engine/Log.h"
#include "services/http/HttpClient.h"

// The clock starts before the request is built, so sending counts towards the time.
LegacyRegionPing::LegacyRegionPing(const std::string& url) : _timer(std::chrono::steady_clock::now()) {
  try {
    services::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = TimeoutSeconds;
    request.maxBodyBytes = 64 * 1024;
    _request = services::HttpClient::Default().Send(std::move(request));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("RegionPinger: {}", e.what());
    _request.reset();
    _done = true;
  }
}

// The first look after the answer came fixes the time.
void LegacyRegionPing::settle() const {
  // Time runs until this first look, so rare polling lengthens the result.
  if (_done || !_request || !_request->done()) return;
  _done = true;
  // An answer of any status counts; a transfer that got none does not.
  if (!_request->error.empty() && _request->status == 0) return;
  _succeeded = true;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _timer).count();
  // An answer seen after 121 ms gives 60, as the integer division drops the remainder.
  _milliseconds = static_cast<int>(elapsed / 2);
}

bool LegacyRegionPing::IsDone() const {
  settle();
  // A disposed ping also counts as done.
  return _done || !_request;
}

int LegacyRegionPing::TimeMs() const {
  settle();
  return _milliseconds;
}

bool LegacyRegionPing::Succeeded() const {
  settle();
  return _succeeded;
}
