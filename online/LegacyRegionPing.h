#pragma once
// A region ping to a fixed web endpoint: half the time a GET of its address
// takes to be answered, whatever the answer's status. A request that gets no
// answer at all (refused, timed out) or cannot be sent has not succeeded and
// keeps 9999 ms.

#include <chrono>
#include <memory>
#include <string>

#include "online/IRegionLatencyPing.h"

namespace services {
class HttpResponse;
}

class LegacyRegionPing final : public IRegionLatencyPing {
 public:
  // How long a GET may take before it counts as unanswered.
  static constexpr long TimeoutSeconds = 10;

  explicit LegacyRegionPing(const std::string& url);

  int TimeMs() const override;
  bool IsDone() const override;
  bool Succeeded() const override;
  void Dispose() override { _request.reset(); }

 private:
  void settle() const;

  std::chrono::steady_clock::time_point _timer;
  std::shared_ptr<services::HttpResponse> _request;
  mutable bool _done = false;
  mutable int _milliseconds = 9999;
  mutable bool _succeeded = false;
};
