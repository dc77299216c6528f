/*
 * Moves the controller selection to a panel's default object when the panel is enabled and back
 * when it is disabled, and scrolls a list so that a selected entry stays in view. The first
 * behaviour keeps the earlier target between OnEnable and OnDisable. The second gets its scroll
 * view from Prepare or the public field, and its OnSelect scrolls for joystick and custom
 * controllers alone.
 */
#include "input/SelectOnShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "input/InputManager.h"

// ---- SelectOnShow --------------------------------------------------------------

void SelectOnShow::OnEnable() {
  InputManager* input = InputManager::Instance();
  if (!DefaultSelectObject || engine::EventSystem::current() == nullptr || input == nullptr) return;
  // Read before UnselectControllerTarget below, while the old target is still the selected one.
  if (SelectPreviousOnHide) _previouslySelectedObject = input->GetControllerSelectTarget();
  input->UnselectControllerTarget();
  if (DelaySelectionBy > 0.0f) {
    input->SetControllerSelectTargetDelayedByTime(DefaultSelectObject.get(), DelaySelectionBy);
  } else {
    input->SetControllerSelectTargetDelayed(DefaultSelectObject.get());
  }
}

void SelectOnShow::OnDisable() {
  if (SelectPreviousOnHide && _previouslySelectedObject) {
    InputManager* input = InputManager::Instance();
    if (engine::EventSystem::current() != nullptr && input != nullptr)
      input->SetControllerSelectTargetDelayed(_previouslySelectedObject.get());
  }
  // Cleared on each close, so a later OnEnable that returns early leaves no stale target to
  // restore.
  _previouslySelectedObject = nullptr;
}

// ---- GamePadItemScrollSelect ------------------------------------------------------

void GamePadItemScrollSelect::Prepare(engine::ScrollRect* scrollView, engine::GameObject* scrollBasedOnObject) {
  ParentScrollRect = scrollView;
  _scrollBasedOnObject = scrollBasedOnObject;
}

void GamePadItemScrollSelect::OnSelect(engine::BaseEventData& eventData) {
  const engine::mapping::Player* player = engine::mapping::InputMapping::GetPlayer(0);
  if (player == nullptr) return;
  const engine::mapping::Controller* last = player->controllers.GetLastActiveController();
  if (last == nullptr) return;

  engine::GameObject* item = _scrollBasedOnObject ? _scrollBasedOnObject.get() : eventData.selectedObject();
  if (item == nullptr || !ParentScrollRect) return;
  engine::Transform* parent = item->transform()->parent();
  int count = 0;
  if (parent != nullptr) {
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::GameObject* child = parent->GetChild(i)->gameObject();
      if (child->activeInHierarchy() && child->GetComponent<GamePadItemScrollSelect>() != nullptr) ++count;
    }
    if (parent->childCount() > 0 && !parent->GetChild(0)->gameObject()->activeSelf()) --count;
  }
  _totalNumberOfItems = count;
  const bool byPad = last->type() == engine::mapping::ControllerType::Joystick ||
                     last->type() == engine::mapping::ControllerType::Custom;
  if (!byPad || count < 1) return;

  engine::ScrollRect& scroll = *ParentScrollRect;
  const engine::RectTransform* content = scroll.content();
  const engine::RectTransform* viewport = scroll.viewport() != nullptr ? scroll.viewport() : scroll.rectTransform();
  const auto* itemRect = item->GetComponent<engine::RectTransform>();
  if (content == nullptr || viewport == nullptr || itemRect == nullptr) return;
  const float contentHeight = content->rect().height();
  const float viewHeight = viewport->rect().height();
  if (contentHeight <= viewHeight) return;  // everything is in view
  const float position = scroll.verticalNormalizedPosition();
  const float y = item->transform()->localPosition().y;
  const float h = itemRect->rect().height();
  // Item positions run from 0 at the content's top to -contentHeight at its bottom, and lower is
  // the bottom edge of the visible window. With content 1000, view 400 and position 0.5 it is 600
  // * 0.5 - 1000 = -700, so -700 to -300 is in view.
  const float lower = (contentHeight - viewHeight) * position - contentHeight;
  float target = 0.0f;
  if (y + h / 2 > lower + viewHeight) {
    target = y + h / 2 - viewHeight + h * SCROLL_MARGIN;
  } else if (y - h / 2 < lower) {
    // At position 1 that window is -400 to 0. An item of height 100 at y -500 ends at -550, so
    // target is -580 and the new position 420 / 600 = 0.7.
    target = y - h / 2 - h * SCROLL_MARGIN;
  } else {
    return;
  }
  // Inverts the formula of lower. The early return above keeps the divisor positive, and the clamp
  // stops the margin from scrolling past either end.
  scroll.SetVerticalNormalizedPosition(std::clamp((contentHeight + target) / (contentHeight - viewHeight), 0.0f, 1.0f));
}
