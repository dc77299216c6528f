/*
 * Gestures that take time: a press and its release are separate events with a wait between them,
 * so the game has frames in which the input is down. The hands are held by reference and must
 * outlive the routine.
 */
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

engine::Routine ClickOnRect(RoadHands& hands, const engine::RectTransform* rect, float across, float up) {
  if (rect == nullptr) co_return;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are opposite: with x from 100 to 300, `across` 0.25 points at 150.
  hands.PointAt(corners[0].x + (corners[2].x - corners[0].x) * across,
                corners[0].y + (corners[2].y - corners[0].y) * up);
  co_await engine::Wait::Seconds(0.1f);
  hands.Click(true);
  co_await engine::Wait::Seconds(0.1f);
  hands.Click(false);
  co_await engine::Wait::Seconds(0.2f);
}

engine::Routine TypeText(RoadHands& hands, std::string text) {
  for (const char c : text) {
    hands.Type(std::string_view(&c, 1));
    co_await engine::Wait::NextFrame();
  }
  co_await engine::Wait::NextFrame();
}

}  // namespace vornak::headless
