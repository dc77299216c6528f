#pragma once
// The input-mapping layer: the game reads actions, never devices. An action
// (an id and a name in a map category) is driven by element maps: a keyboard
// key, a mouse button or axis, a gamepad element or an element of the
// on-screen controls. Each player owns controllers (the keyboard, the mouse,
// gamepads, the custom on-screen controller) and, per controller, one map per
// category that can be switched on and off. Everything is evaluated from the
// engine's input state of the current frame; a steady frame allocates nothing.
//
//   engine::mapping::InputMapping::Initialize(configurationJson);
//   engine::mapping::Player* p = engine::mapping::InputMapping::GetPlayer(0);
//   if (p->GetButtonDown(49)) Swing();
//
// The configuration is JSON: "actions" ([{"id", "name", "category",
// "type": "button"|"axis"}]) and "maps" ([{"controller": "keyboard"|"mouse"|
// "joystick"|"custom", "category", "elements": [{"action", "element",
// "contribution": "positive"|"negative", "invert"}]}]); keyboard elements are
// key names ("W", "LeftShift"), mouse elements the ids of MouseElement,
// joystick elements ids of the standard gamepad template, custom elements the
// ids the on-screen controls write.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"

namespace engine::mapping {

enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };
const char* ControllerTypeName(ControllerType type);

enum class InputActionType { Axis = 0, Button = 1 };
enum class Pole { Positive = 0, Negative = 1 };
enum class AxisRange { Full = 0, Positive = 1, Negative = 2 };
enum class ElementType { Axis = 0, Button = 1 };

// Mouse element ids.
namespace MouseElement {
inline constexpr int AxisX = 0, AxisY = 1, Wheel = 2, LeftButton = 3, RightButton = 4, MiddleButton = 5, Button4 = 6,
                     Button5 = 7, WheelHorizontal = 8;
}
// Mouse axes move by this much per pixel.
inline constexpr float MousePixelsToAxis = 0.1f;

struct InputAction {
  int id = 0;
  std::string name;
  int categoryId = 0;
  InputActionType type = InputActionType::Button;
};

// One element driving one action.
struct ActionElementMap {
  int actionId = 0;
  ControllerType controllerType = ControllerType::Keyboard;
  int elementIdentifierId = 0;  // key code, mouse element, physical pad element or custom element
  std::string elementIdentifierName;
  ElementType elementType = ElementType::Button;
  Pole axisContribution = Pole::Positive;  // a button on an axis action pushes this way
  bool invert = false;
  bool enabled = true;
  KeyCode keyCode = KeyCode::None;
};

class Player;

// The maps of one controller in one category.
struct ControllerMap {
  ControllerType controllerType = ControllerType::Keyboard;
  int controllerId = 0;
  int categoryId = 0;
  bool enabled = true;
  std::vector<ActionElementMap> elementMaps;
};

// A device the player can use. Joysticks carry the engine pad slot, a
// hardware GUID and a name; the custom controller holds what the on-screen
// controls write.
class Controller {
 public:
  Controller(ControllerType type, int id, std::string name) : _type(type), _id(id), _name(std::move(name)) {}
  ControllerType type() const { return _type; }
  int id() const { return _id; }
  const std::string& name() const { return _name; }
  const std::string& hardwareName() const { return _name; }
  const std::string& hardwareTypeGuid() const { return _guid; }
  void SetHardwareTypeGuid(std::string guid) { _guid = std::move(guid); }
  int slot() const { return _slot; }
  void SetSlot(int slot) { _slot = slot; }
  bool isConnected() const { return _connected; }
  void SetConnected(bool connected) { _connected = connected; }
  // Whether the standard gamepad template applies (every pad here).
  bool hasStandardGamepadTemplate() const { return _type == ControllerType::Joystick; }
  // Controller-model extras such as motion sensors (none here).
  bool hasExtension() const { return false; }

  // Element state this frame.
  float GetAxisRaw(int elementId) const;
  bool GetButton(int elementId) const;
  bool GetButtonDown(int elementId) const;
  bool GetButtonUp(int elementId) const;

  // Custom controller: written by the on-screen controls.
  static constexpr int kCustomElements = 64;
  void SetCustomAxis(int elementId, float value);
  void SetCustomButton(int elementId, bool value);
  // Custom controller: motion of this frame (adds up; back to 0 on the next frame).
  void AddCustomDelta(int elementId, float delta);
  // Custom controller: values become last frame's.
  void AdvanceCustomFrame();
  // Custom controller: something was written this frame.
  bool customActiveThisFrame() const { return _customActive; }

 private:
  ControllerType _type;
  int _id;
  std::string _name;
  std::string _guid;
  int _slot = -1;
  bool _connected = true;
  std::array<float, kCustomElements> _custom{};
  std::array<float, kCustomElements> _customPrevious{};
  std::array<bool, kCustomElements> _customIsDelta{};
  bool _customActive = false;

  enum class ButtonEdge { Held, Down, Up };
  bool buttonEdge(int elementId, ButtonEdge edge) const;
};

// The standard gamepad template: element ids of a common pad layout over the
// engine's raw pad elements (physical ids: axes 0.., buttons PhysicalButtonBase..).
class StandardGamepadTemplate {
 public:
  static constexpr int PhysicalButtonBase = 16;
  static constexpr int kElementCount = 23;
  // The physical element a template element reads, -1 for none; whether it is an axis.
  static int PhysicalElement(int templateElementId, bool* isAxis = nullptr);
  // The template elements a physical element drives, into targets (cleared first); their count.
  static int GetElementTargets(int physicalElementId, std::vector<int>& targets);
  static const char* ElementName(int templateElementId);
  // Raw stick axes grow downwards; the template's grow upwards.
  static bool IsInvertedAxis(int physicalElementId);
};

struct ControllerStatusChangedEventArgs {
  ControllerType controllerType = ControllerType::Joystick;
  int controllerId = 0;
  std::string name;
};

// The player's controllers.
class PlayerControllers {
 public:
  bool hasKeyboard = true;
  bool hasMouse = true;
  int joystickCount() const;
  const std::vector<Controller*>& Joysticks() const;
  bool ContainsController(const Controller* controller) const;
  void AddController(Controller* controller, bool removeFromOtherPlayers);
  void RemoveController(const Controller* controller);
  Controller* GetLastActiveController() const;
  void SetLastActiveController(Controller* controller) { _lastActive = controller; }

 private:
  friend class Player;
  std::vector<Controller*> _joysticks;
  Controller* _lastActive = nullptr;
  Player* _owner = nullptr;
};

// The key-value store of saved bindings: every map of every player is kept
// under a key of its own as text. Subclasses say where the pairs live.
class UserDataStore {
 public:
  virtual ~UserDataStore() = default;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void CommitSave() = 0;

  // Reads every saved map over the players' maps; a value that cannot be read
  // is skipped with a warning. Returns the number of maps read.
  int Load();
  // Writes every player's maps, then commits.
  void Save();
  static std::string MapKey(const Player& player, ControllerType type, const std::string& controllerKey,
                            int categoryId);
};

class Player {
 public:
  Player(int id, std::string name) : _id(id), _name(std::move(name)) { controllers._owner = this; }
  int id() const { return _id; }
  const std::string& name() const { return _name; }

  PlayerControllers controllers;

  // Actions by id or name; unknown actions read false / 0.
  bool GetButton(int actionId) const;
  bool GetButtonDown(int actionId) const;
  bool GetButtonUp(int actionId) const;
  bool GetButton(std::string_view actionName) const;
  bool GetButtonDown(std::string_view actionName) const;
  // An axis action pushed past half way in that direction this frame (not last).
  bool GetPositiveButtonDown(int actionId) const;
  bool GetNegativeButtonDown(int actionId) const;
  float GetAxis(int actionId) const;
  float GetAxisRaw(int actionId) const;

  // ---- maps
  std::vector<ControllerMap>& maps() { return _maps; }
  const std::vector<ControllerMap>& maps() const { return _maps; }
  void SetMapsEnabled(bool enabled, int categoryId);
  void SetMapsEnabled(bool enabled, ControllerType type, int categoryId);
  // Whether any map of that controller type and category is enabled.
  bool AreMapsEnabled(ControllerType type, int categoryId) const;
  // The maps of the configuration for every controller of that type.
  void LoadDefaultMaps(ControllerType type);
  // Element maps for an action on one controller, enabled maps only, in map order.
  void GetElementMapsWithAction(const Controller& controller, int actionId,
                                std::vector<const ActionElementMap*>& out) const;
  // The first enabled element map of a controller type for the action, or none.
  const ActionElementMap* FirstElementMap(ControllerType type, int actionId) const;

  // The joystick's maps were made (on its assignment).
  void AddJoystickMaps(const Controller& joystick);
  void RemoveJoystickMaps(const Controller& joystick);

 private:
  float axisValue(int actionId, bool previous) const;
  bool buttonValue(int actionId, int edge) const;  // 0 held, 1 down, 2 up
  const Controller* controllerFor(const ControllerMap& map) const;

  int _id;
  std::string _name;
  std::vector<ControllerMap> _maps;
};

class InputMapping {
 public:
  // Reads the configuration; throws std::runtime_error naming the problem.
  // Makes the players "Player0" and "System", the keyboard, mouse and custom
  // controllers, takes the connected pads and raises Initialized.
  static void Initialize(std::string_view configurationJson, int playerCount = 1);
  static void Shutdown();
  static bool isReady() { return _ready; }

  static int playerCount() { return static_cast<int>(_players.size()); }
  static Player* GetPlayer(int id);
  static Player* GetPlayer(std::string_view name);
  static const InputAction* GetAction(int id);
  static const InputAction* GetAction(std::string_view name);
  static const std::vector<InputAction>& actions() { return _actions; }

  static Controller* keyboard() { return _keyboard.get(); }
  static Controller* mouse() { return _mouse.get(); }
  static Controller* custom() { return _custom.get(); }
  // Every pad ever connected, connected or not.
  static const std::vector<std::unique_ptr<Controller>>& joysticks() { return _joysticks; }
  static Controller* GetController(ControllerType type, int id);

  // The default maps of the configuration for a controller type.
  static const std::vector<ControllerMap>& DefaultMaps() { return _defaultMaps; }

  // Brings the layer up to the engine's current frame (every query does this itself).
  static void Update();

  static Event<>& Initialized() { return _initialized; }
  static Event<const ControllerStatusChangedEventArgs&>& ControllerConnectedEvent() { return _connected; }
  static Event<const ControllerStatusChangedEventArgs&>& ControllerPreDisconnectEvent() { return _preDisconnect; }
  static Event<const ControllerStatusChangedEventArgs&>& ControllerDisconnectedEvent() { return _disconnected; }

  static void SetUserDataStore(UserDataStore* store) { _userDataStore = store; }
  static UserDataStore* userDataStore() { return _userDataStore; }

 private:
  static void connectPad(int slot);
  static void disconnectPad(int slot);
  static void refreshLastActive();

  static inline bool _ready = false;
  static inline std::uint64_t _frame = ~std::uint64_t{0};
  static inline std::vector<InputAction> _actions;
  static inline std::vector<ControllerMap> _defaultMaps;
  static inline std::vector<std::unique_ptr<Player>> _players;
  static inline std::unique_ptr<Controller> _keyboard;
  static inline std::unique_ptr<Controller> _mouse;
  static inline std::unique_ptr<Controller> _custom;
  static inline std::vector<std::unique_ptr<Controller>> _joysticks;
  static inline UserDataStore* _userDataStore = nullptr;
  static inline Event<> _initialized;
  static inline Event<const ControllerStatusChangedEventArgs&> _connected;
  static inline Event<const ControllerStatusChangedEventArgs&> _preDisconnect;
  static inline Event<const ControllerStatusChangedEventArgs&> _disconnected;
};

}  // namespace engine::mapping
