#include "input/InputManager.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

const char* modeName(InterfaceInputMode mode) {
  switch (mode) {
    case InterfaceInputMode::KeyboardMouse: return "KeyboardMouse";
    case InterfaceInputMode::Controller: return "Controller";
    case InterfaceInputMode::TouchControls: return "TouchControls";
  }
  return "KeyboardMouse";
}

bool anyGamepadInput() {
  for (int slot = 0; slot < engine::Input::kMaxGamepads; ++slot) {
    if (!engine::Input::GetGamepad(slot).connected) continue;
    for (int button = 0; button < 16; ++button)
      if (engine::Input::GetGamepadButtonDown(slot, button)) return true;
    for (int axis = 0; axis < 4; ++axis)
      if (std::abs(engine::Input::GetGamepadAxis(slot, axis)) > 0.5f) return true;
  }
  return false;
}

}  // namespace

void InputManager::SetInterfaceMode(InterfaceInputMode mode) {
  if (mode == _interfaceInputMode) return;
  _interfaceInputMode = mode;
  engine::Debug::Log("Input Interface was changed: {}", modeName(mode));
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::InterfaceInputModeChanged);
  }
  if (IsControllerActive()) applySelection();
}

void InputManager::SetCursorEnabled(bool value) {
  const bool changed = value != _cursorEnabled;
  _cursorEnabled = value;
  if (value) {
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
  } else {
    const bool touch = IsTouchControllerActive();
    engine::Cursor::SetVisible(touch);
    engine::Cursor::SetLockState(touch ? engine::CursorLockMode::None : engine::CursorLockMode::Confined);
  }
  if (!changed) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(value ? GlobalEvents::CursorEnabled : GlobalEvents::CursorDisabled);
  }
}

void InputManager::SetControllerSelectTarget(engine::GameObject* target) {
  _currentControllerTarget = target;
  if (IsControllerActive()) applySelection();
}

void InputManager::SetControllerSelectTargetDelayed(engine::GameObject* target) {
  _currentControllerTarget = target;
  if (IsControllerActive()) _delayedSelectFrames = 2;
}

void InputManager::UnselectControllerTarget() {
  if (!_currentControllerTarget) return;
  _currentControllerTarget = nullptr;
  applySelection();
}

engine::GameObject* InputManager::GetNativeControllerSelectTarget() const {
  const engine::EventSystem* events = engine::EventSystem::current();
  return events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

void InputManager::FindSelectableObjectForController() {
  for (engine::Selectable* selectable : engine::Selectable::allSelectables()) {
    if (selectable != nullptr && selectable->IsActive()) {
      SetControllerSelectTarget(selectable->gameObject());
      return;
    }
  }
  engine::Debug::LogWarning("There is no selectable objects on at this time on scene");
}

void InputManager::applySelection() {
  engine::GameObject* target = _currentControllerTarget.get();
  if (target == nullptr || !target->activeInHierarchy()) {
    FindSelectableObjectForController();
    return;
  }
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(target);
}

engine::Selectable* InputManager::FindFirstSelectableInDirection(engine::Vector3 direction) {
  direction = direction.magnitude() < 0.00001f ? engine::Vector3::zero() : direction.normalized();
  const engine::Vector3 origin = direction * -10000000.0f;
  engine::Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (engine::Selectable* selectable : engine::Selectable::allSelectables()) {
    if (selectable == nullptr || !selectable->IsInteractable() ||
        selectable->navigation().mode == engine::Navigation::Mode::None) {
      continue;
    }
    engine::Vector3 position;
    if (const engine::RectTransform* rect = selectable->rectTransform()) {
      const engine::Rect r = rect->rect();
      position = rect->transform()->TransformPoint({r.center().x, r.center().y, 0});
    } else {
      position = selectable->transform()->TransformPoint(engine::Vector3::zero());
    }
    const engine::Vector3 v = position - origin;
    const float d = engine::Vector3::Dot(direction, v);
    if (d <= 0.0f) continue;
    const float score = d / v.sqrMagnitude();
    if (best == nullptr || score > bestScore) {
      best = selectable;
      bestScore = score;
    }
  }
  return best;
}

bool InputManager::GetButtonDown(std::string_view actionName) {
  if (actionName == "Vote Up") return engine::Input::GetKeyDown(engine::KeyCode::PageUp);
  if (actionName == "Vote Down") return engine::Input::GetKeyDown(engine::KeyCode::PageDown);
  return false;
}

void InputManager::Update() {
  if (!_isInitialized) return;
  const float now = engine::Time::realtimeSinceStartup();
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const bool mouseMoved = !GameVersionManager::IsMobileBuild() || GameVersionManager::IsGooglePlayPCBuild()
                              ? (mouse - _lastMouse).magnitude() > 0.2f
                              : false;
  _lastMouse = mouse;
  if (mouseMoved || engine::Input::anyKeyDown()) _stamps[0] = now;
  if (anyGamepadInput()) _stamps[1] = now;
  if (!GameVersionManager::IsGooglePlayPCBuild() && engine::Input::touchCount() > 0) _stamps[2] = now;
  InterfaceInputMode best = InterfaceInputMode::KeyboardMouse;
  float bestStamp = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (_stamps[i] > bestStamp) {
      bestStamp = _stamps[i];
      best = static_cast<InterfaceInputMode>(i);
    }
  }
  SetInterfaceMode(best);
  if (_delayedSelectFrames > 0 && --_delayedSelectFrames == 0 && IsControllerActive()) applySelection();
}

bool InputManager::IsControlOrAppleDown() {
  using engine::Input;
  using engine::KeyCode;
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
         Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
}
