#pragma once
// One latency measurement in flight: its time in milliseconds once done,
// whether it is done, whether it succeeded; disposal stops it.

class IRegionLatencyPing {
 public:
  virtual ~IRegionLatencyPing() = default;
  virtual int TimeMs() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool Succeeded() const = 0;
  virtual void Dispose() = 0;
};
