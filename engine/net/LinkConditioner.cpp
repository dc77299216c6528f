/*
 * Draws one message's fate from the seeded generator: lost, or one or two copies with separate
 * arrival times.
 */
#include "engine/net/LinkConditioner.h"

namespace engine::net {

int LinkConditioner::Shape(double now, bool lossy, double (&arriveAt)[kMaxCopies]) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int copies = 1;
  if (lossy) {
    ++_sent;
    if (unit(_random) < _conditions.loss) {
      ++_dropped;
      return 0;
    }
    if (unit(_random) < _conditions.duplication) copies = 2;
  }
  for (int i = 0; i < copies; ++i) {
    // With latency 0.1, jitter 0.02 and a draw of 0.5, a copy arrives after 0.11 s, or after 0.211
    // s when held back.
    arriveAt[i] = now + static_cast<double>(_conditions.latency + unit(_random) * _conditions.jitter);
    if (lossy && unit(_random) < _conditions.reordering)
      arriveAt[i] += static_cast<double>(_conditions.latency) + 0.001;
  }
  return copies;
}

}  // namespace engine::net
