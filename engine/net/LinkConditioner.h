#pragma once
// What a bad link does to each datagram: loses it, delays it, sends it twice
// or holds it back behind later ones, drawn from a seeded generator so a run
// plays the same link every time. Shared by the in-process transport and by
// ConditionedTransport, which puts the same link under any other transport.

#include <cstdint>
#include <random>

namespace engine::net {

struct LinkConditions {
  float loss = 0.0f;         // 0..1, chance a datagram is dropped
  float latency = 0.0f;      // seconds, one way
  float jitter = 0.0f;       // seconds, extra delay drawn from 0..jitter
  float duplication = 0.0f;  // 0..1, chance a datagram arrives twice
  float reordering = 0.0f;   // 0..1, chance a datagram is held back one latency more
};

class LinkConditioner {
 public:
  static constexpr int kMaxCopies = 2;

  explicit LinkConditioner(std::uint32_t seed = 1) : _random(seed) {}

  void SetConditions(const LinkConditions& conditions) { _conditions = conditions; }
  const LinkConditions& conditions() const { return _conditions; }

  // The fate of one message sent at `now`: how many copies arrive (0 when it
  // is lost) and, in `arriveAt`, when each does. A message that is not
  // `lossy` (linking and unlinking) is only delayed, and is not counted.
  int Shape(double now, bool lossy, double (&arriveAt)[kMaxCopies]);

  std::uint64_t datagramsSent() const { return _sent; }
  std::uint64_t datagramsDropped() const { return _dropped; }

 private:
  LinkConditions _conditions;
  std::mt19937 _random;
  std::uint64_t _sent = 0;
  std::uint64_t _dropped = 0;
};

}  // namespace engine::net
