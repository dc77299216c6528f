#pragma once
// A region ping to one of the hosting provider's addresses: the time a TCP
// connect to it takes (port 443 unless the address names one). The connect
// completes on a worker thread, which writes the time and the outcome and
// then the done flag (release); the main thread reads the flag (acquire)
// before the time. 9999 ms until measured or when the connect failed.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "online/IRegionLatencyPing.h"

namespace services {
class TcpConnectProbe;
}

class CustomPing final : public IRegionLatencyPing {
 public:
  explicit CustomPing(const std::string& address);
  ~CustomPing() override;

  int TimeMs() const override;
  bool IsDone() const override { return _result->_done.load(std::memory_order_acquire); }
  bool Succeeded() const override;
  void Dispose() override;

 private:
  // What the worker writes; shared so that a late completion finds it alive.
  struct Result {
    std::atomic<bool> _done{false};
    int _milliseconds = 9999;
    bool Succeeded = false;
  };
  std::chrono::steady_clock::time_point _timer;
  std::shared_ptr<Result> _result;
  std::unique_ptr<services::TcpConnectProbe> _client;
};
