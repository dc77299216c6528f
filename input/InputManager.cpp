/*
 * Decides which family of input devices is in use and carries that choice to the cursor, the
 * keyboard maps, the selected interface object and the look settings. Update reads the devices,
 * stamps the families it saw used, lets chooseMode take the latest stamp, then adjusts the cursor
 * and the selection. It does nothing until Initialize has run; Start attaches the store of
 * bindings and fills the maps that the icon getters search. The selection methods share
 * _currentControllerTarget, which is kept while the mouse is in use and reaches the EventSystem
 * through applySelection. The icon tables are tab-separated text, parsed by the helpers at the
 * top.
 */
#include "input/InputManager.h"

#include <cmath>
#include <stdexcept>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "input/AndroidPointer.h"
#include "input/PlayerInputController.h"
#include "input/UserDataStoreJSON.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/SelectableUI.h"

using engine::mapping::ControllerType;
using engine::mapping::InputMapping;

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The table's rows after the header, split at tabs and trimmed; empty lines skipped.
template <class F>
void forEachRow(std::string_view table, std::string_view text, F&& row) {
  // Counts skipped lines too, so the number in an error matches the line in the table's text.
  int lineNumber = 0;
  std::vector<std::string> columns;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a final newline, find returns npos; the remainder is then emptied by hand, because
    // npos + 1 wraps to 0 and would read the same line forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (lineNumber == 1 || trim(line).empty()) continue;
    columns.clear();
    // Splits the untrimmed line: tabs count as blanks for trim, so trimming first would drop empty
    // columns at either end and shift the others. "Space\t32\t" gives three columns, the last one
    // empty.
    std::string_view rest = line;
    while (true) {
      const std::size_t tab = rest.find('\t');
      columns.emplace_back(trim(rest.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      rest = rest.substr(tab + 1);
    }
    try {
      row(columns);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(table) + " icon table, line " + std::to_string(lineNumber) + ": " +
                               e.what());
    }
  }
}

void needColumns(const std::vector<std::string>& columns, std::size_t count) {
  if (columns.size() < count)
    throw std::runtime_error("expected " + std::to_string(count) + " columns, found " + std::to_string(columns.size()));
}

// The whole text must be a number that fits an int; a sign is accepted. "12a" fails because stoi
// stops after 2 of 3 characters, while empty or overflowing text makes stoi throw, which sets used
// to 0 and ends in the same error.
int decimal(const std::string& text) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) throw std::runtime_error("\"" + text + "\" is not a decimal integer");
  return value;
}

// Brings a GUID to one spelling, lower case with hyphens, so that equal GUIDs give equal map keys.
// 32 characters are cut into groups of 8, 4, 4, 4 and 12; the result must then have 36 characters,
// with hyphens at 8, 13, 18 and 23 and hexadecimal digits elsewhere. A GUID in braces is refused.
std::string guidText(const std::string& text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 32) {
    lower = lower.substr(0, 8) + "-" + lower.substr(8, 4) + "-" + lower.substr(12, 4) + "-" + lower.substr(16, 4) +
            "-" + lower.substr(20);
  }
  bool ok = lower.size() == 36;
  for (std::size_t i = 0; ok && i < lower.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    ok = hyphen ? lower[i] == '-' : std::isxdigit(static_cast<unsigned char>(lower[i])) != 0;
  }
  if (!ok) throw std::runtime_error("\"" + text + "\" is not a GUID");
  return lower;
}

// May be null, so the callers test it before they dispatch.
GlobalEventManager* events() { return GlobalEventManager::Instance(); }

}  // namespace

const char* InterfaceInputModeName(InterfaceInputMode mode) {
  switch (mode) {
    case InterfaceInputMode::KeyboardMouse: return "KeyboardMouse";
    case InterfaceInputMode::Controller: return "Controller";
    case InterfaceInputMode::TouchControls: return "TouchControls";
  }
  // Reached when the value is none of the enumerators, such as an integer cast to the enum.
  return "KeyboardMouse";
}

InputManager::InputManager() : _inputMapDataStore(std::make_unique<UserDataStoreJSON>()) {
  // The three entries must exist from the start: GetUsageTimeStamp reads them with at(), which
  // throws on a missing key, and it can be called before Start.
  _controllersUsageTimeStamps = {{InterfaceInputMode::KeyboardMouse, 0.0f},
                                 {InterfaceInputMode::Controller, 0.0f},
                                 {InterfaceInputMode::TouchControls, 0.0f}};
}

InputManager::~InputManager() {
  // The mapping layer holds a plain pointer to the store this object owns, so it has to be
  // detached before the store is destroyed. The comparison leaves a store alone that something
  // else has registered since.
  if (InputMapping::userDataStore() == _inputMapDataStore.get()) InputMapping::SetUserDataStore(nullptr);
}

// Can be called repeatedly: once the layer is up it returns at once, and after a failure the next
// call tries again. A missing file and a rejected configuration are both logged and reported as
// false, not thrown.
bool InputManager::EnsureInputMappingReady() {
  if (InputMapping::isReady()) return true;
  const std::optional<std::string> text = engine::Resources::TryLoadText(INPUT_CONFIGURATION_PATH);
  if (!text) {
    engine::Debug::LogError("The input configuration {} is missing; no input reaches the game",
                            INPUT_CONFIGURATION_PATH);
    return false;
  }
  try {
    InputMapping::Initialize(*text);
  } catch (const std::exception& e) {
    engine::Debug::LogError("{}: {}", INPUT_CONFIGURATION_PATH, e.what());
    return false;
  }
  return true;
}

// Does not depend on Initialize having run first, since both bring the mapping layer up when
// needed. Setting the stamps back to zero makes the next choice fall on keyboard and mouse until
// some device is used.
void InputManager::Start() {
  EnsureInputMappingReady();
  InputMapping::SetUserDataStore(_inputMapDataStore.get());
  LoadIconTables();
  _controllersUsageTimeStamps = {{InterfaceInputMode::KeyboardMouse, 0.0f},
                                 {InterfaceInputMode::Controller, 0.0f},
                                 {InterfaceInputMode::TouchControls, 0.0f}};
}

void InputManager::Initialize() {
  EnsureInputMappingReady();
  // Opens the gate in Update. It is set even when the mapping layer failed to start, so mouse and
  // touch are still read directly from the engine.
  _isInitialized = true;
  if (engine::Gyroscope::present()) engine::Gyroscope::SetEnabled(true);
}

bool InputManager::IsControllerActive() const {
  // On a Switch build outside the editor the answer is true whatever the stamps say, so the look
  // settings, cursor and selection follow the gamepad even while _interfaceInputMode holds another
  // value.
  if (GameVersionManager::IsSwitchBuild() && !GameVersionManager::IsEngineEditor()) return true;
  return _interfaceInputMode == InterfaceInputMode::Controller;
}

void InputManager::SetEditorDebug_ForceShowTouchControls(bool value) {
  _editorDebugForceShowTouchControls = value;
  engine::Input::SetSimulateMouseWithTouches(value);
}

// The stamps are not touched, so on an initialized manager the next Update chooses again from them
// and may replace this mode.
void InputManager::SetInterfaceMode(InterfaceInputMode mode) {
  if (mode == _interfaceInputMode) return;
  _interfaceInputMode = mode;
  // Touch counts as gamepad use here: both switch the keyboard maps off.
  SetGamepadInputMode(mode != InterfaceInputMode::KeyboardMouse, 0);
  engine::Debug::Log("Input Interface was changed: {}", InterfaceInputModeName(mode));
  if (GlobalEventManager* e = events()) e->Dispatch(GlobalEvents::InterfaceInputModeChanged);
  if (IsControllerActive()) applySelection();
}

// ---- per frame --------------------------------------------------------------

bool InputManager::mouseMoved() {
  if (GameVersionManager::IsMobileBuild()) return false;
  const engine::Vector2 delta = engine::Input::mousePositionDelta();
  const float x = delta.x * engine::mapping::MousePixelsToAxis;
  const float y = delta.y * engine::mapping::MousePixelsToAxis;
  const bool moved =
      std::fabs(x - _lastMouseX) > MOUSE_MOVE_THRESHOLD || std::fabs(y - _lastMouseY) > MOUSE_MOVE_THRESHOLD;
  _lastMouseX = x;
  _lastMouseY = y;
  return moved;
}

// Returns true when the family differs from the previous one. The map is walked in enum order and
// the comparison is strict, so on equal stamps the earlier family wins: with keyboard and gamepad
// both at 12.5 the result is KeyboardMouse. If all stamps are zero, it is KeyboardMouse as well.
bool InputManager::chooseMode() {
  InterfaceInputMode best = InterfaceInputMode::KeyboardMouse;
  float bestStamp = 0.0f;
  for (const auto& [mode, stamp] : _controllersUsageTimeStamps) {
    if (stamp > bestStamp) {
      bestStamp = stamp;
      best = mode;
    }
  }
  const InterfaceInputMode previous = _interfaceInputMode;
  _interfaceInputMode = best;
  // Runs without a change of family too, so keyboard maps that were switched elsewhere are brought
  // back in line with the mode.
  SetGamepadInputMode(best != InterfaceInputMode::KeyboardMouse, 0);
  if (best == previous) return false;
  engine::Debug::Log("Input Interface was changed: {}", InterfaceInputModeName(best));
  if (GlobalEventManager* e = events()) e->Dispatch(GlobalEvents::InterfaceInputModeChanged);
  return true;
}

void InputManager::Update() {
  if (!_isInitialized) return;
  // The mapping layer is advanced first, so that the player state read below belongs to this
  // frame.
  InputMapping::Update();
  const float now = engine::Time::realtimeSinceStartup();
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);
  bool keyboardOrMouse = mouseMoved();
  if (!keyboardOrMouse && player != nullptr && player->controllers.hasKeyboard) {
    // Stops short of Mouse0 because mouse buttons are read separately below; the touch debug
    // switch needs to know about clicks by themselves. The scan ends at the first key found and is
    // skipped when the mouse already moved.
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Mouse0) && !keyboardOrMouse; ++k)
      keyboardOrMouse = engine::Input::GetKeyDown(static_cast<engine::KeyCode>(k));
  }
  bool mouseClick = false;
  for (int b = 0; b < 3; ++b) mouseClick = mouseClick || engine::Input::GetMouseButtonDown(b);
  if (keyboardOrMouse || mouseClick) _controllersUsageTimeStamps[InterfaceInputMode::KeyboardMouse] = now;
  // On a Google Play PC build raw touches do not select the touch family; a custom controller of
  // the mapping layer still can, further down. With the debug switch on, a click stamps both
  // families with the same time, and the tie goes to keyboard and mouse.
  if (!GameVersionManager::IsGooglePlayPCBuild()) {
    if (engine::Input::touchCount() > 0 || (_editorDebugForceShowTouchControls && mouseClick))
      _controllersUsageTimeStamps[InterfaceInputMode::TouchControls] = now;
  }
  if (player != nullptr) {
    if (const engine::mapping::Controller* last = player->controllers.GetLastActiveController()) {
      switch (last->type()) {
        case ControllerType::Joystick: _controllersUsageTimeStamps[InterfaceInputMode::Controller] = now; break;
        case ControllerType::Custom: _controllersUsageTimeStamps[InterfaceInputMode::TouchControls] = now; break;
        case ControllerType::Keyboard: _controllersUsageTimeStamps[InterfaceInputMode::KeyboardMouse] = now; break;
        // A mouse reported here leaves the stamps alone: mouse use is judged above, by the
        // movement threshold and by clicks.
        case ControllerType::Mouse: break;
      }
    }
  }
  const bool changed = chooseMode();
  if (IsControllerActive()) {
    // Repeated while a gamepad is active, so a cursor shown by SetCursorEnabled in the meantime is
    // hidden again. The early return inside makes the repetition cheap.
    hideAndLockCursor();
    // The selection is applied when the family changes, not in each frame, so the user can move it
    // on from the remembered target.
    if (changed) applySelection();
  } else if (_cursorEnabled && !engine::Cursor::visible()) {
    // Coming back to the pointer drops the gamepad's selection, but not while a text object is
    // selected, where clearing it would take the focus away during typing.
    if (GetKeyMode() != KeyMode::EditingInputField) {
      if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
    }
    showAndUnlockCursor();
  } else if (_interfaceInputMode == InterfaceInputMode::KeyboardMouse && !_cursorEnabled && engine::Cursor::visible()) {
    hideAndLockCursor();
  }
}

// ---- cursor -----------------------------------------------------------------

void InputManager::hideAndLockCursor() {
  if (!engine::Cursor::visible() && engine::Cursor::lockState() != engine::CursorLockMode::None) return;
  if (_editorDebugForceShowTouchControls || _interfaceInputMode == InterfaceInputMode::TouchControls) {
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
  } else {
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
  }
  GoogleInputSDK::AndroidPointer::RefreshPointerState();
}

void InputManager::showAndUnlockCursor() {
  // A visible cursor that is merely confined counts as shown and stays confined; Locked is the
  // state that has to be released.
  if (engine::Cursor::visible() && engine::Cursor::lockState() != engine::CursorLockMode::Locked) return;
  engine::Cursor::SetVisible(true);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  GoogleInputSDK::AndroidPointer::RefreshPointerState();
}

void InputManager::SetCursorEnabled(bool value) {
  const bool changed = value != _cursorEnabled;
  // Stored before the cursor is changed, because Update uses this flag to restore the cursor when
  // a gamepad is no longer active. The cursor state is applied even if the value is the same; the
  // event is sent on a change alone.
  _cursorEnabled = value;
  if (value)
    showAndUnlockCursor();
  else
    hideAndLockCursor();
  if (!changed) return;
  if (GlobalEventManager* e = events()) e->Dispatch(value ? GlobalEvents::CursorEnabled : GlobalEvents::CursorDisabled);
}

// ---- selection --------------------------------------------------------------

void InputManager::SetControllerSelectTarget(engine::GameObject* target) {
  _currentControllerTarget = target;
  if (IsControllerActive()) applySelection();
}

// The routine reads _currentControllerTarget after the two frames instead of carrying its own
// target, so a target set in between is the one that gets selected.
void InputManager::SetControllerSelectTargetDelayed(engine::GameObject* target) {
  _currentControllerTarget = target;
  if (IsControllerActive()) StartRoutine(selectAfterFrames(2));
}

void InputManager::SetControllerSelectTargetDelayedByTime(engine::GameObject* target, float delaySeconds) {
  // Done before the wait, so the old target is not held during the delay. If there was one,
  // applySelection may put the first active selectable in its place until the time is up.
  UnselectControllerTarget();
  if (IsControllerActive()) {
    StartRoutine(selectAfterSeconds(target, delaySeconds));
  } else {
    // Remembered for when a gamepad is used again.
    _currentControllerTarget = target;
  }
}

engine::Routine InputManager::selectAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::Wait::NextFrame();
  applySelection();
}

// Unlike the frame delay, this carries its own target and overwrites whatever was set during the
// wait. The Ref is taken by value, so the coroutine keeps its own copy across the suspension.
engine::Routine InputManager::selectAfterSeconds(engine::Ref<engine::GameObject> target, float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  _currentControllerTarget = target;
  applySelection();
}

void InputManager::UnselectControllerTarget() {
  if (!_currentControllerTarget) return;
  const engine::Ref<engine::GameObject> forgotten = _currentControllerTarget;
  // Must be cleared before applySelection, which would otherwise select the same object again.
  // With no target left, applySelection falls back to the first active selectable, and that one
  // becomes the new remembered target.
  _currentControllerTarget = nullptr;
  applySelection();
  // The forgotten object's themed look leaves its selected state.
  SelectableUI* look = forgotten ? forgotten->GetComponent<SelectableUI>() : nullptr;
  if (look != nullptr) look->RefreshToInitialState();
}

engine::GameObject* InputManager::GetNativeControllerSelectTarget() const {
  const engine::EventSystem* es = engine::EventSystem::current();
  return es != nullptr ? es->currentSelectedGameObject() : nullptr;
}

// Takes the first active entry in the engine's list, with no regard to its position on screen. If
// there is none, the remembered target stays as it was and a warning is logged.
void InputManager::FindSelectableObjectForController() {
  for (engine::Selectable* selectable : engine::Selectable::allSelectables()) {
    if (selectable != nullptr && selectable->IsActive()) {
      SetControllerSelectTarget(selectable->gameObject());
      return;
    }
  }
  engine::Debug::LogWarning("There is no selectable objects on at this time on scene");
}

// Looks at what the EventSystem has selected, which can differ from the remembered target once the
// user has moved the selection.
void InputManager::IfCurrentSelectedInactiveFindNew() {
  const engine::GameObject* selected = GetNativeControllerSelectTarget();
  if (selected == nullptr || !selected->activeInHierarchy()) FindSelectableObjectForController();
}

// Hands the remembered target to the EventSystem. A null or inactive target is first replaced
// through FindSelectableObjectForController, which stores its find and, with a gamepad active,
// calls back here; that second pass does the selecting. The mode is not tested here, so callers
// that care must do it.
void InputManager::applySelection() {
  engine::GameObject* target = _currentControllerTarget.get();
  if (target == nullptr || !target->activeInHierarchy()) {
    FindSelectableObjectForController();
    return;
  }
  if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(target);
}

// Finds the selectable that lies furthest back against the direction, that is, the first one met
// when sweeping along it. Returns null when nothing qualifies.
engine::Selectable* InputManager::FindFirstSelectableInDirection(engine::Vector3 direction) {
  direction = direction.magnitude() < 0.00001f ? engine::Vector3::zero() : direction.normalized();
  // The origin lies so far behind that distance along the direction decides almost alone. Pointing
  // right, objects at x = 100 and x = 500 are about 10000100 and 10000500 away; the score is close
  // to 1 / distance, so the left one wins. A zero direction gives a dot product of 0 for each
  // candidate, and the result is null.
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
      // Uses the centre of the rectangle, since the transform's own origin is the pivot and may
      // sit on an edge.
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

// ---- icons ------------------------------------------------------------------

std::string InputManager::GuidIdentifierTuple(const std::string& guid, int elementIdentifierId) {
  // There is no separator, but the GUIDs in the table have a fixed 36 characters, so the id starts
  // at a known place and two different pairs cannot give the same key.
  return guid + std::to_string(elementIdentifierId);
}

std::map<std::string, ControllerIconEntry> InputManager::ParseControllerIcons(std::string_view text) {
  std::map<std::string, ControllerIconEntry> table;
  forEachRow("Controllers", text, [&](const std::vector<std::string>& c) {
    if (c.empty() || c[0].empty()) return;
    needColumns(c, 7);
    // The columns come in another order than the fields: editor name, controller name, GUID,
    // element id, element name, element type, path. A change to the struct's field order has to be
    // matched here, because the initializer goes by position.
    ControllerIconEntry e{guidText(c[2]), decimal(c[3]), c[4], c[1], c[0], decimal(c[5]), c[6]};
    // Built before the entry is moved into the map; afterwards its GUID string can no longer be
    // relied on.
    const std::string key = GuidIdentifierTuple(e.ControllerGuid, e.ElementIdentifierId);
    if (!table.emplace(key, std::move(e)).second) throw std::runtime_error("the key " + key + " is already present");
  });
  return table;
}

std::map<engine::KeyCode, KeyboardIconEntry> InputManager::ParseKeyboardIcons(std::string_view text) {
  std::map<engine::KeyCode, KeyboardIconEntry> table;
  forEachRow("Keyboard", text, [&](const std::vector<std::string>& c) {
    // A row without a name, or with an empty third column, has no icon to offer and is skipped
    // before its number is parsed. A named row with fewer than three columns is an error instead:
    // "Space\t32" throws, while "Space\t32\t" is passed over.
    if (c.empty() || c[0].empty() || c.size() < 3 || c[2].empty()) {
      if (!c.empty() && !c[0].empty() && c.size() < 3) needColumns(c, 3);
      return;
    }
    KeyboardIconEntry e{c[0], static_cast<engine::KeyCode>(decimal(c[1])), c[2]};
    const engine::KeyCode key = e.KeyCode;
    if (!table.emplace(key, std::move(e)).second)
      throw std::runtime_error("the key " + std::to_string(static_cast<int>(key)) + " is already present");
  });
  return table;
}

std::map<int, MouseIconEntry> InputManager::ParseMouseIcons(std::string_view text) {
  std::map<int, MouseIconEntry> table;
  forEachRow("Mouse", text, [&](const std::vector<std::string>& c) {
    if (c.empty() || c[0].empty() || c.size() < 3 || c[2].empty()) {
      if (!c.empty() && !c[0].empty() && c.size() < 3) needColumns(c, 3);
      return;
    }
    MouseIconEntry e{c[0], decimal(c[1]), c[2]};
    const int key = e.ElementIdentifierId;
    // A repeated id is refused instead of letting one row silently hide another.
    if (!table.emplace(key, std::move(e)).second)
      throw std::runtime_error("the key " + std::to_string(key) + " is already present");
  });
  return table;
}

void InputManager::LoadIconTables() {
  _controllerButtonToIcons.clear();
  _keyboardKeysToIcons.clear();
  _mouseButtonsToIcons.clear();
  // The tables are read in turn, and a map is assigned only after its text has parsed completely.
  // An error is logged here and ends the loading: a bad keyboard table leaves the keyboard and
  // mouse maps empty but keeps the controller icons. A missing table just leaves its map empty,
  // without a message.
  try {
    if (auto text = engine::Resources::TryLoadText(CONTROLLERS_ICONS_PATH))
      _controllerButtonToIcons = ParseControllerIcons(*text);
    if (auto text = engine::Resources::TryLoadText(KEYBOARD_ICONS_PATH))
      _keyboardKeysToIcons = ParseKeyboardIcons(*text);
    if (auto text = engine::Resources::TryLoadText(MOUSE_ICONS_PATH)) _mouseButtonsToIcons = ParseMouseIcons(*text);
  } catch (const std::exception& e) {
    engine::Debug::LogError("{}", e.what());
  }
}

std::shared_ptr<engine::Sprite> InputManager::TextureToSprite(std::string path) {
  // The search restarts from the beginning after each removal, so every ".png" goes, wherever it
  // stands: "Icons/a.png" is loaded as "Icons/a".
  for (std::size_t at = path.find(".png"); at != std::string::npos; at = path.find(".png")) path.erase(at, 4);
  const std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::TryLoadBytes(path);
  if (!bytes) return nullptr;
  // Each successful call decodes the image into a new texture; nothing is cached here, so callers
  // that need an icon often should keep the sprite.
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  std::string error;
  if (!texture->LoadImage(*bytes, path, error)) return nullptr;
  texture->SetName(path);
  return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> InputManager::GetControllerIcon(const std::string& hardwareGuid,
                                                                int elementIdentifierId, int /*axisRange*/) const {
  // The GUID is not normalised on lookup. It must already be in the form guidText produces, lower
  // case with hyphens, or the icon is not found and null is returned.
  const auto it = _controllerButtonToIcons.find(GuidIdentifierTuple(hardwareGuid, elementIdentifierId));
  return it != _controllerButtonToIcons.end() ? TextureToSprite(it->second.PathUnderResources) : nullptr;
}

std::shared_ptr<engine::Sprite> InputManager::GetKeyboardIcon(engine::KeyCode key) const {
  const auto it = _keyboardKeysToIcons.find(key);
  return it != _keyboardKeysToIcons.end() ? TextureToSprite(it->second.PathUnderResources) : nullptr;
}

std::shared_ptr<engine::Sprite> InputManager::GetMouseIcon(int elementIdentifierId) const {
  const auto it = _mouseButtonsToIcons.find(elementIdentifierId);
  return it != _mouseButtonsToIcons.end() ? TextureToSprite(it->second.PathUnderResources) : nullptr;
}

std::shared_ptr<engine::Sprite> InputManager::GetTouchControlsIcon(const std::string& elementId) const {
  const auto it = _touchControlsToIcons.find(elementId);
  return it != _touchControlsToIcons.end() ? TextureToSprite(it->second.PathUnderResources) : nullptr;
}

// ---- look settings ----------------------------------------------------------

float InputManager::GetCurrentLookSensitivity() const {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr) return 1.0f;
  // Tested before the platform, so a gamepad used on a phone gets the controller sensitivity and
  // not the touch one. Without a settings manager the factor is a neutral 1.
  if (IsControllerActive()) return settings->GetControllerSensitivity();
  if (GameVersionManager::IsMobileBuild()) return settings->GetTouchScreenSensitivity();
  return settings->GetMouseSensitivity();
}

bool InputManager::GetCurrentLookInvert() const {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr) return false;
  // Touch has no setting of its own here and follows the mouse's.
  return IsControllerActive() ? settings->GetInvertController() : settings->GetInvertMouse();
}

bool InputManager::IsGyroInverted() const {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr && settings->IsGyroInverted();
}

float InputManager::GetGyroSensitivity() const {
  // Zero switches the gyroscope's effect off for keyboard and mouse; a missing settings manager
  // gives the same result.
  if (_interfaceInputMode == InterfaceInputMode::KeyboardMouse) return 0.0f;
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetGyroSensitivity() : 0.0f;
}

// ---- keyboard helpers -------------------------------------------------------

KeyMode InputManager::GetKeyMode() {
  KeyMode mode = KeyMode::GeneralCommands;
  if (const engine::EventSystem* es = engine::EventSystem::current()) {
    if (const engine::GameObject* selected = es->currentSelectedGameObject()) {
      // A selected object with a plain Text component counts as editing too, which also turns
      // HotKeysEnabled off.
      if (selected->GetComponent<engine::InputField>() != nullptr || selected->GetComponent<engine::Text>() != nullptr)
        mode = KeyMode::EditingInputField;
    }
  }
  // The mode is computed afresh from the current selection on each call and works without a
  // manager; the manager's field merely records the latest result.
  if (InputManager* manager = Instance()) manager->_keyMode = mode;
  return mode;
}

bool InputManager::IsControlOrAppleDown() {
  using engine::Input;
  using engine::KeyCode;
  return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
         Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
}

bool InputManager::IsAltKeyDown() { return engine::Input::GetKey(engine::KeyCode::LeftAlt); }

bool InputManager::IsHoldingMultiSelectKey() {
  using engine::Input;
  using engine::KeyCode;
  return Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::LeftControl) ||
         Input::GetKey(KeyCode::LeftShift);
}

bool InputManager::GetButtonDown(std::string_view actionName) {
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);
  return player != nullptr && player->GetButtonDown(actionName);
}

// ---- bindings ---------------------------------------------------------------

void InputManager::LoadControllerSettings() {
  if (!InputMapping::isReady()) return;
  _inputMapDataStore->Load();
}

// Judges the bindings as they stand now, so saved ones have to be loaded beforehand. If the action
// has neither a mouse nor a keyboard binding, the defaults replace the bindings of gamepads too,
// and the result is saved.
void InputManager::MigrateInputMappings() {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return;
  if (!HasMouseOrKeyboardBindingFor("Ship Fire Laser")) {
    ResetAllKeyBindings();
    engine::Debug::Log("Ship controls not bound! Resetting all input mapping.");
  }
}

void InputManager::ResetAllKeyBindings() {
  for (int i = 0; i < InputMapping::playerCount(); ++i) {
    engine::mapping::Player* player = InputMapping::GetPlayer(i);
    player->LoadDefaultMaps(ControllerType::Joystick);
    player->LoadDefaultMaps(ControllerType::Keyboard);
    player->LoadDefaultMaps(ControllerType::Mouse);
  }
  // Saved once, after the last player, so the stored bindings are overwritten with the defaults
  // and the reset survives a restart.
  _inputMapDataStore->Save();
}

bool InputManager::HasMouseOrKeyboardBindingFor(std::string_view /*actionName*/) const {
  const engine::mapping::InputAction* action = InputMapping::GetAction("Ship Fire Laser");
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);
  if (action == nullptr || player == nullptr) return false;
  return player->FirstElementMap(ControllerType::Mouse, action->id) != nullptr ||
         player->FirstElementMap(ControllerType::Keyboard, action->id) != nullptr;
}

void InputManager::SetGamepadInputMode(bool useGamepad, int playerId) {
  if (!InputMapping::isReady()) return;
  engine::mapping::Player* player = InputMapping::GetPlayer(playerId);
  if (player == nullptr) return;
  constexpr int category = PlayerInputController::InputMapCustomActions::MapCategory_Default;
  // Every frame: only a change touches the maps.
  if (player->AreMapsEnabled(ControllerType::Keyboard, category) == !useGamepad) return;
  player->SetMapsEnabled(!useGamepad, ControllerType::Keyboard, category);
}
