/*
 * Moves a control into the screen's safe area and reads touch layout records from JSON text. The
 * clamp brings the safe area into the space of the control's parent, works out a shift for each
 * axis and adds it to the anchored position. Reading gathers each kind of failure into one warning
 * and a null result, so callers have a single case to handle.
 */
#include "input/touch/TouchControlsLayoutUtility.h"

#include <nlohmann/json.hpp>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// For an area of [0, 100], bounds of [-10, 30] shift by 10 and [80, 130] by -30. Bounds of [0,
// 200] do not fit and shift by (0 + 100 - 0 - 200) / 2 = -50, to [-50, 150], centred on 50. The
// size is tested first, because moving one edge inside would push the other out.
float TouchControlsLayoutUtility::getShift(float boundsMin, float boundsMax, float areaMin, float areaMax) {
  if (boundsMax - boundsMin > areaMax - areaMin) return (areaMin + areaMax - boundsMin - boundsMax) / 2.0f;
  if (boundsMin < areaMin) return areaMin - boundsMin;
  if (boundsMax > areaMax) return areaMax - boundsMax;
  return 0.0f;
}

void TouchControlsLayoutUtility::ClampToSafeArea(engine::RectTransform* element) {
  if (element == nullptr) return;
  const auto* parent = dynamic_cast<const engine::RectTransform*>(element->parent());
  if (parent == nullptr) return;
  const engine::Canvas* nearest = element->GetComponentInParent<engine::Canvas>();
  if (nearest == nullptr) return;
  const engine::Canvas* canvas = nearest->rootCanvas() != nullptr ? nearest->rootCanvas() : nearest;
  const engine::Camera* camera =
      canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
  const engine::Vector2 cornerMin(engine::Input::safeAreaX(), engine::Input::safeAreaY());
  const engine::Vector2 cornerMax(cornerMin.x + engine::Input::safeAreaWidth(),
                                  cornerMin.y + engine::Input::safeAreaHeight());
  engine::Vector2 areaMin, areaMax;
  // The area must be in the parent's space, the one in which the control's local position is
  // given; if a corner cannot be converted the control stays where it is.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, cornerMin, camera, areaMin) ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, cornerMax, camera, areaMax)) {
    return;
  }
  // An edge is the position plus the scaled edge of the rectangle: position 50, scale 2 and xMin
  // -20 put the left edge at 10.
  const engine::Rect r = element->rect();
  const engine::Vector3 p = element->localPosition();
  const engine::Vector3 s = element->localScale();
  const engine::Vector2 shift(getShift(p.x + s.x * r.xMin(), p.x + s.x * r.xMax(), areaMin.x, areaMax.x),
                              getShift(p.y + s.y * r.yMin(), p.y + s.y * r.yMax(), areaMin.y, areaMax.y));
  // Shifts shorter than 0.00001 are rounding noise and would only rewrite the position.
  if (shift.x * shift.x + shift.y * shift.y < 1e-10f) return;
  element->SetAnchoredPosition(element->anchoredPosition() + shift);
}

bool TouchControlsLayoutUtility::IsUsable(const TouchControlsLayoutData* layout) {
  return layout != nullptr && layout->HasUsablePositions();
}

std::shared_ptr<TouchControlsLayoutData> TouchControlsLayoutUtility::ReadLayout(std::string_view json,
                                                                                std::string_view source) {
  try {
    // This first parse checks the root and "Version" before the mapper reads the same text into
    // the record. A missing "Version" is accepted.
    const nlohmann::json root = nlohmann::json::parse(json);
    if (!root.is_object()) throw std::runtime_error("not an object");
    if (root.contains("Version") && !root["Version"].is_number_integer())
      throw std::runtime_error("\"Version\" is not an integer");
    auto layout = std::make_shared<TouchControlsLayoutData>();
    JsonMapping::DeserializeInto(json, *layout, JsonSettings::Untyped());
    if (!layout->HasUsablePositions()) throw std::runtime_error("a position is not a finite number within bounds");
    return layout;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("The touch layout in {} cannot be used ({}); the default layout is used", source,
                              e.what());
    return nullptr;
  }
}
