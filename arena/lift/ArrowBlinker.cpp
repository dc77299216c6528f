/*
 * Steps the glow pattern along the arrows once its timer has run out, and leaves them untouched
 * until then.
 */
#include "arena/lift/ArrowBlinker.h"

#include "arena/lift/GroundArrow.h"
#include "engine/core/Time.h"

void ArrowBlinker::Update() {
  const float now = engine::Time::time();
  if (now <= _timeToChangeGlow) return;
  _timeToChangeGlow = now + TimeToGlowChange;
  // A period below one would divide by zero; one lights every arrow.
  const std::int64_t period = NumNotActiveBetweenActives > 0 ? NumNotActiveBetweenActives : 1;
  for (std::size_t i = 0; i < Arrows.size(); ++i) {
    GroundArrow* arrow = Arrows[i].get();
    if (arrow == nullptr) continue;
    // With period 3 and offset 1, indexes 2, 5 and 8 reach phase 0.
    const std::int64_t phase = (static_cast<std::int64_t>(i) + _glowOffset) % period;
    arrow->SetActiveMaterial(phase == 0);
  }
  ++_glowOffset;
}
