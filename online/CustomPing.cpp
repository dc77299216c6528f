/*
 * Times a TCP connect that the constructor starts, leaving the caller to poll for the outcome.
 * Both the connect callback and the failure path end by setting the done flag, so a caller waiting
 * on IsDone is also released when the address cannot be parsed.
 */
#include "online/CustomPing.h"

#include <exception>

#include "engine/Log.h"
#include "services/regionping/TcpConnectProbe.h"

CustomPing::CustomPing(const std::string& address)
    : _timer(std::chrono::steady_clock::now()), _result(std::make_shared<Result>()) {
  try {
    const std::optional<services::IpEndpoint> endpoint = services::TcpConnectProbe::ParseEndpoint(address);
    if (!endpoint) throw std::runtime_error("not an IP address: " + address);
    const auto started = _timer;
    _client = std::make_unique<services::TcpConnectProbe>(*endpoint, [result = _result, started](bool connected) {
      if (connected) {
        result->_milliseconds = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
        result->Succeeded = true;
      } else {
        result->_milliseconds = 9999;
      }
      result->_done.store(true, std::memory_order_release);
    });
  } catch (const std::exception& e) {
    // A bad address counts as a finished but failed ping: Succeeded keeps its initial false and
    // TimeMs gives 9999.
    _client.reset();
    _result->_milliseconds = 9999;
    _result->_done.store(true, std::memory_order_release);
  }
}

CustomPing::~CustomPing() { Dispose(); }

int CustomPing::TimeMs() const { return IsDone() ? _result->_milliseconds : 9999; }

bool CustomPing::Succeeded() const { return IsDone() && _result->Succeeded; }

void CustomPing::Dispose() {
  if (_client) _client->Close();
}
