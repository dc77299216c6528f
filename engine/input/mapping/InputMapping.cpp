/*
 * Turns keyboard, mouse, gamepad and custom-element input into numbered actions that players
 * query. Initialize parses a JSON configuration into actions and default maps, and each player
 * works on its own copies of those maps. A value query such as Player::GetAxis walks the player's
 * enabled maps, finds the controller behind each one and combines what the matching elements read
 * from Input. Update does the per-frame work (custom element history, pads coming and going, last
 * active controller) at most once per frame, and the value queries and custom writes start it
 * themselves. InputMapping owns the players and controllers; a player's joystick list holds plain
 * pointers into that shared state.
 */
#include "engine/input/mapping/InputMapping.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/input/Input.h"

namespace engine::mapping {

namespace {

constexpr float kPadDeadZone = 0.1f;
// Shared limit for an analog value to count as pressed: for pad axes read as buttons, for custom
// elements, and for a pad axis that makes its pad the last active controller.
constexpr float kButtonThreshold = 0.5f;
constexpr int kPadAxes = 6;

// Physical ids put axes and buttons in one number space: an axis is its plain index, a button is
// PhysicalButtonBase plus its index, and -1 means the template element has no control behind it.
struct TemplateElement {
  int physical;
  bool axis;
  const char* name;
};

// Standard pad order of the engine: buttons A B X Y Back Guide Start LS RS LB
// RB Up Down Left Right; axes LX LY RX RY LT RT.
constexpr int B = StandardGamepadTemplate::PhysicalButtonBase;
// The position in this table is the template element id used by configurations, so reordering rows
// changes what existing maps mean. The rows do not follow the physical order: the D-pad runs Up,
// Right, Down, Left here, which is why Right takes button 14 and Down button 12.
constexpr TemplateElement kTemplate[StandardGamepadTemplate::kElementCount] = {
    {0, true, "Left Stick X"},
    {1, true, "Left Stick Y"},
    {2, true, "Right Stick X"},
    {3, true, "Right Stick Y"},
    {B + 0, false, "Action Bottom Row 1"},
    {B + 1, false, "Action Bottom Row 2"},
    {-1, false, "Action Bottom Row 3"},
    {B + 2, false, "Action Top Row 1"},
    {B + 3, false, "Action Top Row 2"},
    {-1, false, "Action Top Row 3"},
    {B + 9, false, "Left Shoulder 1"},
    {4, true, "Left Shoulder 2"},
    {B + 10, false, "Right Shoulder 1"},
    {5, true, "Right Shoulder 2"},
    {B + 4, false, "Center 1"},
    {B + 6, false, "Center 2"},
    {B + 5, false, "Center 3"},
    {B + 7, false, "Left Stick Button"},
    {B + 8, false, "Right Stick Button"},
    {B + 11, false, "D-Pad Up"},
    {B + 14, false, "D-Pad Right"},
    {B + 12, false, "D-Pad Down"},
    {B + 13, false, "D-Pad Left"},
};

// The match is exact and case-sensitive. The exception leaves Initialize with this text as it is,
// since the handler there catches JSON errors only.
ControllerType controllerTypeFromText(const std::string& text) {
  if (text == "keyboard") return ControllerType::Keyboard;
  if (text == "mouse") return ControllerType::Mouse;
  if (text == "joystick") return ControllerType::Joystick;
  if (text == "custom") return ControllerType::Custom;
  throw std::runtime_error("unknown controller \"" + text + "\"");
}

// Converts one configuration entry into a map element whose identifier is in the terms Controller
// reads: a key code, a mouse element, a physical pad element or a custom index. A missing "action"
// or "element", or a value of the wrong type, throws a JSON exception that Initialize rewraps;
// unknown or unusable elements throw a runtime_error.
ActionElementMap readElement(const nlohmann::json& e, ControllerType type) {
  ActionElementMap m;
  m.controllerType = type;
  m.actionId = e.at("action").get<int>();
  // Only the exact text "negative" selects the negative pole; a missing key or other text gives
  // positive.
  m.axisContribution = e.value("contribution", std::string("positive")) == "negative" ? Pole::Negative : Pole::Positive;
  m.invert = e.value("invert", false);
  const nlohmann::json& element = e.at("element");
  switch (type) {
    case ControllerType::Keyboard: {
      const std::optional<KeyCode> key = KeyCodeFromName(element.get<std::string>());
      if (!key) throw std::runtime_error("unknown key \"" + element.get<std::string>() + "\"");
      m.keyCode = *key;
      // The key code doubles as the element id; Controller::buttonEdge casts it back to a KeyCode.
      m.elementIdentifierId = static_cast<int>(*key);
      m.elementIdentifierName = std::string(KeyCodeName(*key));
      m.elementType = ElementType::Button;
      break;
    }
    case ControllerType::Mouse: {
      m.elementIdentifierId = element.get<int>();
      // This check also guards the lookup in names below, which the id indexes directly. A new
      // mouse element needs both a wider range here and a name there.
      if (m.elementIdentifierId < 0 || m.elementIdentifierId > MouseElement::WheelHorizontal)
        throw std::runtime_error("unknown mouse element " + std::to_string(m.elementIdentifierId));
      // The wheel's horizontal element is numbered apart from the other axes, after the buttons,
      // so it has to be tested by itself.
      m.elementType =
          m.elementIdentifierId <= MouseElement::Wheel || m.elementIdentifierId == MouseElement::WheelHorizontal
              ? ElementType::Axis
              : ElementType::Button;
      static constexpr const char* names[] = {"Mouse Horizontal",  "Mouse Vertical",     "Mouse Wheel",
                                              "Left Mouse Button", "Right Mouse Button", "Mouse Button 3",
                                              "Mouse Button 4",    "Mouse Button 5",     "Mouse Wheel Horizontal"};
      m.elementIdentifierName = names[m.elementIdentifierId];
      break;
    }
    case ControllerType::Joystick: {
      // Configurations name pad elements by template id, but the stored id is the physical one.
      // For example, template element 7 becomes PhysicalButtonBase + 2, a button named "Action Top
      // Row 1". The name must still be looked up with the template id.
      const int templateId = element.get<int>();
      bool axis = false;
      const int physical = StandardGamepadTemplate::PhysicalElement(templateId, &axis);
      if (physical < 0)
        throw std::runtime_error("gamepad template element " + std::to_string(templateId) + " drives nothing");
      m.elementIdentifierId = physical;
      m.elementType = axis ? ElementType::Axis : ElementType::Button;
      m.elementIdentifierName = StandardGamepadTemplate::ElementName(templateId);
      // Toggles rather than sets, so a configured "invert" still works relative to the corrected
      // direction. Left Stick Y without "invert" ends up inverted, and a raw -0.7 reads as 0.7 in
      // Player::axisValue; with "invert": true the two cancel and it stays -0.7.
      if (axis && StandardGamepadTemplate::IsInvertedAxis(physical)) m.invert = !m.invert;
      break;
    }
    case ControllerType::Custom: {
      m.elementIdentifierId = element.get<int>();
      if (m.elementIdentifierId < 0 || m.elementIdentifierId >= Controller::kCustomElements)
        throw std::runtime_error("custom element out of range");
      // A custom element has no inherent kind, so the map decides: as an axis its value is used as
      // it is and left unclamped, as a button it adds a full 1 or -1 once past the threshold.
      m.elementType = e.value("axis", false) ? ElementType::Axis : ElementType::Button;
      m.elementIdentifierName = e.value("name", std::string());
      break;
    }
  }
  return m;
}

}  // namespace

const char* ControllerTypeName(ControllerType type) {
  switch (type) {
    case ControllerType::Keyboard: return "Keyboard";
    case ControllerType::Mouse: return "Mouse";
    case ControllerType::Joystick: return "Joystick";
    case ControllerType::Custom: return "Custom";
  }
  return "Keyboard";
}

// ---- template -------------------------------------------------------------

int StandardGamepadTemplate::PhysicalElement(int templateElementId, bool* isAxis) {
  // isAxis is left untouched for an id outside the table, so callers need to initialise it or test
  // for a negative result first.
  if (templateElementId < 0 || templateElementId >= kElementCount) return -1;
  if (isAxis != nullptr) *isAxis = kTemplate[templateElementId].axis;
  return kTemplate[templateElementId].physical;
}

// Reverse lookup from a physical element to its template ids. Buttons must be passed with
// PhysicalButtonBase added, because a bare 2 means the Right Stick X axis and not button X.
// Earlier contents of targets are dropped.
int StandardGamepadTemplate::GetElementTargets(int physicalElementId, std::vector<int>& targets) {
  targets.clear();
  for (int i = 0; i < kElementCount; ++i)
    if (kTemplate[i].physical == physicalElementId) targets.push_back(i);
  return static_cast<int>(targets.size());
}

const char* StandardGamepadTemplate::ElementName(int templateElementId) {
  if (templateElementId < 0 || templateElementId >= kElementCount) return "";
  return kTemplate[templateElementId].name;
}

// Names the two vertical stick axes. The correction is applied once, when readElement builds the
// map; Controller::GetAxisRaw still returns the uncorrected value.
bool StandardGamepadTemplate::IsInvertedAxis(int physicalElementId) {
  return physicalElementId == 1 || physicalElementId == 3;
}

// ---- controllers ----------------------------------------------------------

float Controller::GetAxisRaw(int elementId) const {
  switch (_type) {
    case ControllerType::Keyboard: return GetButton(elementId) ? 1.0f : 0.0f;
    case ControllerType::Mouse: {
      const Vector2 delta = Input::mousePositionDelta();
      const Vector2 scroll = Input::mouseScrollDelta();
      switch (elementId) {
        // Pointer travel is scaled from pixels to axis units, while the wheel values below are
        // passed on as they come.
        case MouseElement::AxisX: return delta.x * MousePixelsToAxis;
        case MouseElement::AxisY: return delta.y * MousePixelsToAxis;
        case MouseElement::Wheel: return scroll.y;
        case MouseElement::WheelHorizontal: return scroll.x;
        default: return GetButton(elementId) ? 1.0f : 0.0f;
      }
    }
    case ControllerType::Joystick: {
      if (!_connected || _slot < 0) return 0.0f;
      // Buttons and axes call into each other: this branch sends button ids to GetButton, and
      // buttonEdge sends axis ids back here. Both must split at PhysicalButtonBase, or the two
      // would call each other without end.
      if (elementId >= StandardGamepadTemplate::PhysicalButtonBase) return GetButton(elementId) ? 1.0f : 0.0f;
      const float v = Input::GetGamepadAxis(_slot, elementId);
      return std::fabs(v) < kPadDeadZone ? 0.0f : v;
    }
    case ControllerType::Custom:
      return elementId >= 0 && elementId < kCustomElements ? _custom[static_cast<std::size_t>(elementId)] : 0.0f;
  }
  return 0.0f;
}

// One element's held state, or its change since the last frame, for every
// controller kind: the three button reads below differ only in the edge.
bool Controller::buttonEdge(int elementId, ButtonEdge edge) const {
  switch (_type) {
    case ControllerType::Keyboard: {
      const KeyCode key = static_cast<KeyCode>(elementId);
      switch (edge) {
        case ButtonEdge::Held: return Input::GetKey(key);
        case ButtonEdge::Down: return Input::GetKeyDown(key);
        case ButtonEdge::Up: return Input::GetKeyUp(key);
      }
      return false;
    }
    case ControllerType::Mouse: {
      // Mouse axes have no pressed state, so their ids answer false to all three edges.
      if (elementId < MouseElement::LeftButton || elementId > MouseElement::Button5) return false;
      const int button = elementId - MouseElement::LeftButton;
      switch (edge) {
        case ButtonEdge::Held: return Input::GetMouseButton(button);
        case ButtonEdge::Down: return Input::GetMouseButtonDown(button);
        case ButtonEdge::Up: return Input::GetMouseButtonUp(button);
      }
      return false;
    }
    case ControllerType::Joystick: {
      if (!_connected || _slot < 0) return false;
      // An axis read as a button is held past the threshold; it reports no edges.
      if (elementId < StandardGamepadTemplate::PhysicalButtonBase)
        return edge == ButtonEdge::Held && GetAxisRaw(elementId) > kButtonThreshold;
      const int button = elementId - StandardGamepadTemplate::PhysicalButtonBase;
      switch (edge) {
        case ButtonEdge::Held: return Input::GetGamepadButton(_slot, button);
        case ButtonEdge::Down: return Input::GetGamepadButtonDown(_slot, button);
        case ButtonEdge::Up: return Input::GetGamepadButtonUp(_slot, button);
      }
      return false;
    }
    case ControllerType::Custom: {
      if (elementId < 0 || elementId >= kCustomElements) return false;
      // Edges come from comparing this frame's value with the one AdvanceCustomFrame saved. Going
      // from 0 to 1 gives Down in the frame of the write; once the next frame has copied the 1,
      // the element is held without an edge.
      const bool now = _custom[static_cast<std::size_t>(elementId)] > kButtonThreshold;
      const bool before = _customPrevious[static_cast<std::size_t>(elementId)] > kButtonThreshold;
      switch (edge) {
        case ButtonEdge::Held: return now;
        case ButtonEdge::Down: return now && !before;
        case ButtonEdge::Up: return !now && before;
      }
      return false;
    }
  }
  return false;
}

bool Controller::GetButton(int elementId) const { return buttonEdge(elementId, ButtonEdge::Held); }
bool Controller::GetButtonDown(int elementId) const { return buttonEdge(elementId, ButtonEdge::Down); }
bool Controller::GetButtonUp(int elementId) const { return buttonEdge(elementId, ButtonEdge::Up); }

void Controller::SetCustomAxis(int elementId, float value) {
  if (elementId < 0 || elementId >= kCustomElements) return;
  // The frame must be advanced before the write. If Update ran afterwards, it would copy the new
  // value into the previous one and the Down or Up edge would be lost.
  InputMapping::Update();
  float& slot = _custom[static_cast<std::size_t>(elementId)];
  // Repeating a value changes nothing, so holding an element steady does not keep claiming the
  // last active controller.
  if (slot == value) return;
  slot = value;
  _customActive = true;
  for (int i = 0; i < InputMapping::playerCount(); ++i)
    if (Player* p = InputMapping::GetPlayer(i)) p->controllers.SetLastActiveController(this);
}

void Controller::SetCustomButton(int elementId, bool value) { SetCustomAxis(elementId, value ? 1.0f : 0.0f); }

// Collects motion within one frame: deltas of 0.2 and 0.3 read as 0.5, and the element starts from
// 0 again on the next frame. Once an element has been fed a delta it stays marked, so a value
// later written with SetCustomAxis is also cleared at the frame change.
void Controller::AddCustomDelta(int elementId, float delta) {
  if (elementId < 0 || elementId >= kCustomElements) return;
  // Needed here although SetCustomAxis updates as well: the sum in the last line reads the old
  // value first, and without this it could still hold the previous frame's motion.
  InputMapping::Update();
  _customIsDelta[static_cast<std::size_t>(elementId)] = true;
  SetCustomAxis(elementId, _custom[static_cast<std::size_t>(elementId)] + delta);
}

void Controller::AdvanceCustomFrame() {
  // The copy has to come before the deltas are cleared, otherwise the previous values would lose
  // the motion that edge detection compares against.
  _customPrevious = _custom;
  _customActive = false;
  for (std::size_t i = 0; i < _custom.size(); ++i)
    if (_customIsDelta[i]) _custom[i] = 0.0f;
}

// ---- player controllers ---------------------------------------------------

int PlayerControllers::joystickCount() const {
  InputMapping::Update();
  return static_cast<int>(_joysticks.size());
}

// Returns the live list, not a snapshot. A later Update can add or remove pads, so a caller should
// not keep iterators into it across frames.
const std::vector<Controller*>& PlayerControllers::Joysticks() const {
  InputMapping::Update();
  return _joysticks;
}

Controller* PlayerControllers::GetLastActiveController() const {
  InputMapping::Update();
  return _lastActive;
}

// Keyboard and mouse are shared devices that a player may use or not by flag, custom controls
// belong to everyone, and joysticks are assigned one by one. Null gives false, which
// Player::controllerFor relies on.
bool PlayerControllers::ContainsController(const Controller* controller) const {
  if (controller == nullptr) return false;
  switch (controller->type()) {
    case ControllerType::Keyboard: return hasKeyboard;
    case ControllerType::Mouse: return hasMouse;
    case ControllerType::Custom: return true;
    case ControllerType::Joystick:
      return std::find(_joysticks.begin(), _joysticks.end(), controller) != _joysticks.end();
  }
  return false;
}

// Takes joysticks only; a pad the player already has is ignored, which keeps its maps from being
// added twice. Without removeFromOtherPlayers, several players can hold the same pad.
void PlayerControllers::AddController(Controller* controller, bool removeFromOtherPlayers) {
  if (controller == nullptr || controller->type() != ControllerType::Joystick || ContainsController(controller)) return;
  if (removeFromOtherPlayers) {
    for (int i = 0; i < InputMapping::playerCount(); ++i) {
      Player* other = InputMapping::GetPlayer(i);
      if (other != nullptr && other != _owner) other->controllers.RemoveController(controller);
    }
  }
  _joysticks.push_back(controller);
  if (_owner != nullptr) _owner->AddJoystickMaps(*controller);
}

// Drops the pad together with its maps, and clears the last active controller if it was this pad
// so that no stale choice remains. The pointer is dereferenced only after it was found in the
// list, so null or an unassigned pad does nothing.
void PlayerControllers::RemoveController(const Controller* controller) {
  const auto it = std::find(_joysticks.begin(), _joysticks.end(), controller);
  if (it == _joysticks.end()) return;
  _joysticks.erase(it);
  if (_owner != nullptr) _owner->RemoveJoystickMaps(*controller);
  if (_lastActive == controller) _lastActive = nullptr;
}

// ---- player ---------------------------------------------------------------

const Controller* Player::controllerFor(const ControllerMap& map) const {
  const Controller* c = InputMapping::GetController(map.controllerType, map.controllerId);
  return controllers.ContainsController(c) ? c : nullptr;
}

// Sums all matching elements, then clamps only the bounded part. Opposite keys give 1 + -1 = 0; a
// stick at 0.8 plus a key gives 1.8, clamped to 1; mouse motion of 2.5 on top of that yields 3.5.
float Player::axisValue(int actionId, bool /*previous*/) const {
  InputMapping::Update();
  float bounded = 0.0f;
  float unbounded = 0.0f;
  for (const ControllerMap& map : _maps) {
    if (!map.enabled) continue;
    const Controller* c = controllerFor(map);
    if (c == nullptr) continue;
    for (const ActionElementMap& e : map.elementMaps) {
      if (e.actionId != actionId || !e.enabled) continue;
      float v = 0.0f;
      if (e.elementType == ElementType::Axis) {
        v = c->GetAxisRaw(e.elementIdentifierId);
        // invert and a negative contribution each flip the sign, so an axis with both keeps its
        // direction. Buttons use the contribution alone.
        if (e.invert) v = -v;
        if (e.axisContribution == Pole::Negative) v = -v;
      } else if (c->GetButton(e.elementIdentifierId)) {
        v = e.axisContribution == Pole::Positive ? 1.0f : -1.0f;
      }
      // Pointer motion (mouse, look pad) is not bounded like a stick.
      if ((c->type() == ControllerType::Mouse || c->type() == ControllerType::Custom) &&
          e.elementType == ElementType::Axis)
        unbounded += v;
      else
        bounded += v;
    }
  }
  return std::clamp(bounded, -1.0f, 1.0f) + unbounded;
}

// edge is 0 for held, 1 for down and 2 for up. Held and down return at the first element that
// matches, but up must look at every element, because the action counts as released only when none
// of them is still held. With two keys bound, letting go of one while holding the other reports
// nothing.
bool Player::buttonValue(int actionId, int edge) const {
  InputMapping::Update();
  bool anyHeld = false;
  bool result = false;
  for (const ControllerMap& map : _maps) {
    if (!map.enabled) continue;
    const Controller* c = controllerFor(map);
    if (c == nullptr) continue;
    for (const ActionElementMap& e : map.elementMaps) {
      if (e.actionId != actionId || !e.enabled) continue;
      const bool held = c->GetButton(e.elementIdentifierId);
      anyHeld = anyHeld || held;
      if (edge == 0 && held) return true;
      if (edge == 1 && c->GetButtonDown(e.elementIdentifierId)) return true;
      if (edge == 2 && c->GetButtonUp(e.elementIdentifierId)) result = true;
    }
  }
  return edge == 2 && result && !anyHeld;
}

bool Player::GetButton(int actionId) const { return buttonValue(actionId, 0); }
bool Player::GetButtonDown(int actionId) const { return buttonValue(actionId, 1); }
bool Player::GetButtonUp(int actionId) const { return buttonValue(actionId, 2); }

// An unknown action name reads as not pressed rather than as an error. The lookup compares names
// one by one on each call; the id overload avoids that.
bool Player::GetButton(std::string_view actionName) const {
  const InputAction* action = InputMapping::GetAction(actionName);
  return action != nullptr && GetButton(action->id);
}

bool Player::GetButtonDown(std::string_view actionName) const {
  const InputAction* action = InputMapping::GetAction(actionName);
  return action != nullptr && GetButtonDown(action->id);
}

// Tells which side of an axis action was pressed, for example a "next" and a "previous" key bound
// to one action. Elements of axis type are skipped, so stick movement does not trigger it.
bool Player::GetPositiveButtonDown(int actionId) const {
  InputMapping::Update();
  for (const ControllerMap& map : _maps) {
    if (!map.enabled) continue;
    const Controller* c = controllerFor(map);
    if (c == nullptr) continue;
    for (const ActionElementMap& e : map.elementMaps) {
      if (e.actionId != actionId || !e.enabled || e.elementType != ElementType::Button) continue;
      if (e.axisContribution == Pole::Positive && c->GetButtonDown(e.elementIdentifierId)) return true;
    }
  }
  return false;
}

bool Player::GetNegativeButtonDown(int actionId) const {
  InputMapping::Update();
  for (const ControllerMap& map : _maps) {
    if (!map.enabled) continue;
    const Controller* c = controllerFor(map);
    if (c == nullptr) continue;
    for (const ActionElementMap& e : map.elementMaps) {
      if (e.actionId != actionId || !e.enabled || e.elementType != ElementType::Button) continue;
      if (e.axisContribution == Pole::Negative && c->GetButtonDown(e.elementIdentifierId)) return true;
    }
  }
  return false;
}

float Player::GetAxis(int actionId) const { return axisValue(actionId, false); }
float Player::GetAxisRaw(int actionId) const { return axisValue(actionId, false); }

// Changes just the maps the player holds now. Maps added later, by LoadDefaultMaps or a newly
// assigned pad, start with the enabled flag from the configuration, so a category switched off has
// to be switched off again.
void Player::SetMapsEnabled(bool enabled, int categoryId) {
  for (ControllerMap& map : _maps)
    if (map.categoryId == categoryId) map.enabled = enabled;
}

void Player::SetMapsEnabled(bool enabled, ControllerType type, int categoryId) {
  for (ControllerMap& map : _maps)
    if (map.categoryId == categoryId && map.controllerType == type) map.enabled = enabled;
}

// One enabled map of this type and category is enough for true; having no such map gives false.
bool Player::AreMapsEnabled(ControllerType type, int categoryId) const {
  for (const ControllerMap& map : _maps)
    if (map.categoryId == categoryId && map.controllerType == type && map.enabled) return true;
  return false;
}

// Replaces the player's maps of one type with fresh copies, which discards any enabling or
// disabling done since. Pointers handed out earlier to elements of the erased maps become invalid.
void Player::LoadDefaultMaps(ControllerType type) {
  std::erase_if(_maps, [type](const ControllerMap& m) { return m.controllerType == type; });
  if (type == ControllerType::Joystick) {
    for (const Controller* joystick : controllers.Joysticks()) AddJoystickMaps(*joystick);
    return;
  }
  for (const ControllerMap& map : InputMapping::DefaultMaps())
    if (map.controllerType == type) _maps.push_back(map);
}

// Default joystick maps are not tied to a particular pad, so each pad gets its own copies stamped
// with its id. Two pads and one default map make two maps, and RemoveJoystickMaps can later drop
// one pad's set alone.
void Player::AddJoystickMaps(const Controller& joystick) {
  for (const ControllerMap& map : InputMapping::DefaultMaps()) {
    if (map.controllerType != ControllerType::Joystick) continue;
    ControllerMap copy = map;
    copy.controllerId = joystick.id();
    _maps.push_back(std::move(copy));
  }
}

void Player::RemoveJoystickMaps(const Controller& joystick) {
  std::erase_if(_maps, [&joystick](const ControllerMap& m) {
    return m.controllerType == ControllerType::Joystick && m.controllerId == joystick.id();
  });
}

// Fills out with pointers into this player's own maps rather than copies. Use them before maps are
// reloaded or a pad is removed; disabled maps and elements are left out.
void Player::GetElementMapsWithAction(const Controller& controller, int actionId,
                                      std::vector<const ActionElementMap*>& out) const {
  out.clear();
  for (const ControllerMap& map : _maps) {
    if (!map.enabled || map.controllerType != controller.type() || map.controllerId != controller.id()) continue;
    for (const ActionElementMap& e : map.elementMaps)
      if (e.actionId == actionId && e.enabled) out.push_back(&e);
  }
}

// The order of the maps, and of the elements within them, decides which one is found. It matches
// by controller type only and does not check that the player has that controller.
const ActionElementMap* Player::FirstElementMap(ControllerType type, int actionId) const {
  for (const ControllerMap& map : _maps) {
    if (!map.enabled || map.controllerType != type) continue;
    for (const ActionElementMap& e : map.elementMaps)
      if (e.actionId == actionId && e.enabled) return &e;
  }
  return nullptr;
}

// ---- the layer ------------------------------------------------------------

void InputMapping::Initialize(std::string_view configurationJson, int playerCount) {
  // Everything is read into locals first, so a configuration that fails to parse throws before
  // Shutdown and leaves the running setup as it was.
  std::vector<InputAction> actions;
  std::vector<ControllerMap> maps;
  try {
    const nlohmann::json root = nlohmann::json::parse(configurationJson);
    for (const nlohmann::json& a : root.at("actions")) {
      InputAction action;
      action.id = a.at("id").get<int>();
      action.name = a.at("name").get<std::string>();
      action.categoryId = a.value("category", 0);
      action.type = a.value("type", std::string("button")) == "axis" ? InputActionType::Axis : InputActionType::Button;
      actions.push_back(std::move(action));
    }
    for (const nlohmann::json& m : root.at("maps")) {
      ControllerMap map;
      map.controllerType = controllerTypeFromText(m.at("controller").get<std::string>());
      map.categoryId = m.value("category", 0);
      map.enabled = m.value("enabled", true);
      for (const nlohmann::json& e : m.at("elements")) map.elementMaps.push_back(readElement(e, map.controllerType));
      maps.push_back(std::move(map));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("the input configuration cannot be read: ") + e.what());
  }
  Shutdown();
  _actions = std::move(actions);
  // The default maps must be in place before the players are created, because LoadDefaultMaps
  // copies from them.
  _defaultMaps = std::move(maps);
  _keyboard = std::make_unique<Controller>(ControllerType::Keyboard, 0, "Keyboard");
  _mouse = std::make_unique<Controller>(ControllerType::Mouse, 0, "Mouse");
  _custom = std::make_unique<Controller>(ControllerType::Custom, 0, "Touch Controls");
  // At least one player is created even for a count of zero or less, so GetPlayer(0) is valid
  // after a successful start.
  for (int i = 0; i < std::max(1, playerCount); ++i) {
    _players.push_back(std::make_unique<Player>(i, "Player" + std::to_string(i)));
    for (ControllerType type : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Custom})
      _players.back()->LoadDefaultMaps(type);
  }
  _ready = true;
  // Marks the current frame as handled, so Update calls made by listeners during the connections
  // below return at once. Pads already plugged in are connected by the loop here instead.
  _frame = Input::state().frame();
  for (int slot = 0; slot < Input::kMaxGamepads; ++slot)
    if (Input::state().gamepad(slot).connected) connectPad(slot);
  _initialized.Invoke();
}

// Players go before the controllers because they keep plain pointers to the pads. Clearing _ready
// first makes Update return early instead of touching the released custom controller. Player,
// action and controller pointers obtained earlier are invalid afterwards.
void InputMapping::Shutdown() {
  _ready = false;
  _players.clear();
  _actions.clear();
  _defaultMaps.clear();
  _joysticks.clear();
  _keyboard.reset();
  _mouse.reset();
  _custom.reset();
  _frame = ~std::uint64_t{0};
}

Player* InputMapping::GetPlayer(int id) {
  return id >= 0 && id < static_cast<int>(_players.size()) ? _players[static_cast<std::size_t>(id)].get() : nullptr;
}

Player* InputMapping::GetPlayer(std::string_view name) {
  for (const auto& p : _players)
    if (p->name() == name) return p.get();
  return nullptr;
}

const InputAction* InputMapping::GetAction(int id) {
  for (const InputAction& a : _actions)
    if (a.id == id) return &a;
  return nullptr;
}

const InputAction* InputMapping::GetAction(std::string_view name) {
  for (const InputAction& a : _actions)
    if (a.name == name) return &a;
  return nullptr;
}

// The id matters for joysticks only; the other types have a single controller each. A pad that was
// unplugged is still found, since its controller stays in the list.
Controller* InputMapping::GetController(ControllerType type, int id) {
  switch (type) {
    case ControllerType::Keyboard: return _keyboard.get();
    case ControllerType::Mouse: return _mouse.get();
    case ControllerType::Custom: return _custom.get();
    case ControllerType::Joystick:
      for (const auto& j : _joysticks)
        if (j->id() == id) return j.get();
      return nullptr;
  }
  return nullptr;
}

void InputMapping::connectPad(int slot) {
  const GamepadRecord& pad = Input::state().gamepad(slot);
  Controller* joystick = nullptr;
  // A disconnected controller of the same slot is reused, so a pad that is plugged in again keeps
  // its id. Entries are not removed before Shutdown, which keeps the list size usable as the next
  // free id.
  for (const auto& j : _joysticks)
    if (j->slot() == slot && !j->isConnected()) joystick = j.get();
  if (joystick == nullptr) {
    _joysticks.push_back(
        std::make_unique<Controller>(ControllerType::Joystick, static_cast<int>(_joysticks.size()), pad.name));
    joystick = _joysticks.back().get();
  }
  joystick->SetSlot(slot);
  joystick->SetHardwareTypeGuid(pad.guid);
  joystick->SetConnected(true);
  // A new pad goes to the first player that has none.
  if (Player* player = GetPlayer(0)) {
    bool owned = false;
    for (const auto& p : _players) owned = owned || p->controllers.ContainsController(joystick);
    if (!owned) player->controllers.AddController(joystick, false);
  }
  // Sent last, so listeners see the pad connected and its maps already in place.
  _connected.Invoke(ControllerStatusChangedEventArgs{ControllerType::Joystick, joystick->id(), joystick->name()});
}

// Listeners of the first event still find the pad connected and assigned, their last chance to use
// it; those of the second see it gone from all players. The controller object itself survives for
// reuse by connectPad.
void InputMapping::disconnectPad(int slot) {
  for (const auto& j : _joysticks) {
    if (j->slot() != slot || !j->isConnected()) continue;
    const ControllerStatusChangedEventArgs args{ControllerType::Joystick, j->id(), j->name()};
    _preDisconnect.Invoke(args);
    j->SetConnected(false);
    for (const auto& p : _players) p->controllers.RemoveController(j.get());
    _disconnected.Invoke(args);
    return;
  }
}

// Later checks overwrite earlier ones, so in one frame the mouse wins over the keyboard, a pad
// wins over both, and the last of several used pads wins. Custom controls are not looked at
// because SetCustomAxis reports them directly.
void InputMapping::refreshLastActive() {
  Controller* active = nullptr;
  const InputState& state = Input::state();
  // Keyboard keys only (mouse and pad buttons answer by key code too); a
  // frame in which no key went down at all needs no look at each one.
  if (state.anyKeyDown())
    for (int k = 1; k < static_cast<int>(KeyCode::Mouse0) && active == nullptr; ++k)
      if (state.GetKeyDown(static_cast<KeyCode>(k))) active = _keyboard.get();
  for (int b = 0; b < kMouseButtonCount; ++b)
    if (Input::GetMouseButtonDown(b)) active = _mouse.get();
  if (state.mouseDeltaX() != 0.0f || state.mouseDeltaY() != 0.0f || state.scrollX() != 0.0f || state.scrollY() != 0.0f)
    active = _mouse.get();
  for (const auto& j : _joysticks) {
    if (!j->isConnected()) continue;
    bool used = false;
    for (int b = 0; b < GamepadRecord::kMaxButtons && !used; ++b) used = state.GetGamepadButtonDown(j->slot(), b);
    for (int a = 0; a < kPadAxes && !used; ++a) used = std::fabs(state.GetGamepadAxis(j->slot(), a)) > kButtonThreshold;
    if (used) active = j.get();
  }
  // An idle frame keeps the previous choice, so the last active controller does not flicker back
  // to nothing between inputs.
  if (active == nullptr) return;
  for (const auto& p : _players)
    if (p->controllers.ContainsController(active)) p->controllers.SetLastActiveController(active);
}

void InputMapping::Update() {
  if (!_ready) return;
  const std::uint64_t frame = Input::state().frame();
  if (frame == _frame) return;
  // Stored before the work starts, so that queries made by connection listeners, which call Update
  // again, return immediately instead of recursing.
  _frame = frame;
  _custom->AdvanceCustomFrame();
  const InputState& state = Input::state();
  for (int slot = 0; slot < Input::kMaxGamepads; ++slot) {
    const bool connected = state.gamepad(slot).connected;
    bool known = false;
    // Compares Input's view of the slot with the controllers kept here; only a difference raises
    // an event. This must precede refreshLastActive, so that a pad used in the frame it appears
    // already belongs to a player and can become active.
    for (const auto& j : _joysticks) known = known || (j->slot() == slot && j->isConnected());
    if (connected && !known) connectPad(slot);
    if (!connected && known) disconnectPad(slot);
  }
  refreshLastActive();
}

}  // namespace engine::mapping
