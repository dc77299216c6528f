#include "RoadHands.h"

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace vornak::headless {

engine::Routine TapKey(RoadHands& hands, engine::KeyCode key) {
  hands.Key(key, true);
  co_await engine::Wait::Seconds(0.1f);
  hands.Key(key, false);
  co_await engine::Wait::NextFrame();
}

engine::Routine ClickOnRect(RoadHands& hands, const engine::RectTransform* rect) {
  if (rect == nullptr) co_return;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  hands.PointAt(middle.x, middle.y);
  co_await engine::Wait::Seconds(0.1f);
  hands.Click(true);
  co_await engine::Wait::Seconds(0.1f);
  hands.Click(false);
  co_await engine::Wait::Seconds(0.2f);
}

}  // namespace vornak::headless
