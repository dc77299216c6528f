#pragma once
// Which family of input devices the player is using now (keyboard and mouse,
// a gamepad, or touch): every frame each family is stamped with the real time
// of its last use and the latest stamp wins; a change is logged and announced
// with "InterfaceInputModeChanged". Around that choice it keeps the mouse
// cursor the interface asks for, the controller selection of interface
// objects (the button a gamepad user has selected, remembered across screens
// and applied when a gamepad is in use), the button-icon tables, the look
// settings of the active device, the editor's modifier keys and the saved
// input bindings with their one migration. Devices are read through the
// input-mapping layer, whose player 0 is the local player.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {
class Selectable;
class Sprite;
}  // namespace engine

class UserDataStoreJSON;

enum class InterfaceInputMode { KeyboardMouse = 0, Controller = 1, TouchControls = 2 };
enum class KeyMode { GeneralCommands = 0, EditingInputField = 1 };

const char* InterfaceInputModeName(InterfaceInputMode mode);

// One row of the gamepad icon table.
struct ControllerIconEntry {
  std::string ControllerGuid;
  int ElementIdentifierId = 0;
  std::string ElementIdentifierName;
  std::string ControllerName;
  std::string EditorControllerName;
  int ElementIdentifierType = 0;
  std::string PathUnderResources;
};
// One row of the keyboard icon table.
struct KeyboardIconEntry {
  std::string KeyName;
  engine::KeyCode KeyCode = engine::KeyCode::None;
  std::string PathUnderResources;
};
// One row of the mouse icon table.
struct MouseIconEntry {
  std::string ButtonName;
  int ElementIdentifierId = 0;
  std::string PathUnderResources;
};
// One row of the touch icon table (declared; nothing loads it).
struct TouchIconEntry {
  std::string Name;
  std::string Id;
  std::string PathUnderResources;
};

class InputManager : public Singleton<InputManager> {
 public:
  static constexpr float NORMALIZE_CONTROLLER_LOOK_TO_FPS = 60.0f;
  static constexpr float HORIZONTAL_LOOK_RATIO_COMPONENT = 4.0f;
  static constexpr float VERTICAL_LOOK_RATIO_COMPONENT = 1.4f;
  static constexpr float MOUSE_MOVE_THRESHOLD = 0.2f;
  static constexpr const char* CONTROLLERS_ICONS_PATH = "Data/ControllerIcons/Controllers";
  static constexpr const char* KEYBOARD_ICONS_PATH = "Data/ControllerIcons/Keyboard";
  static constexpr const char* MOUSE_ICONS_PATH = "Data/ControllerIcons/Mouse";
  static constexpr const char* TOUCH_ICONS_PATH = "Data/ControllerIcons/Touch";
  // The input-mapping layer's configuration of actions and default maps.
  static constexpr const char* INPUT_CONFIGURATION_PATH = "input/InputConfiguration.json";

  InputManager();
  ~InputManager() override;

  // The store of saved bindings (made with the manager).
  UserDataStoreJSON* InputMapDataStore() const { return _inputMapDataStore.get(); }

  // Brings the input-mapping layer up from the game's configuration when it is
  // not yet (an unreadable configuration is an error; the layer stays down).
  static bool EnsureInputMappingReady();

  // ---- mode and state
  InterfaceInputMode _interfaceInputMode = InterfaceInputMode::KeyboardMouse;
  bool _cursorEnabled = false;

  void Initialize();
  bool IsInitialized() const { return _isInitialized; }
  InterfaceInputMode GetInterfaceMode() const { return _interfaceInputMode; }
  bool IsControllerActive() const;
  bool IsTouchControllerActive() const { return _interfaceInputMode == InterfaceInputMode::TouchControls; }
  // Switches the family at once, as the frame's choice would (tests and tools).
  void SetInterfaceMode(InterfaceInputMode mode);
  // The interface input mode of the scene's manager (keyboard and mouse without one).
  static InterfaceInputMode CurrentInterfaceMode() {
    const InputManager* manager = Instance();
    return manager != nullptr ? manager->_interfaceInputMode : InterfaceInputMode::KeyboardMouse;
  }
  // Debug switch: mouse clicks count as touches and the cursor stays visible.
  static bool EditorDebug_ForceShowTouchControls() { return _editorDebugForceShowTouchControls; }
  static void SetEditorDebug_ForceShowTouchControls(bool value);
  // The stamp of a family (real seconds), for tools and tests.
  float GetUsageTimeStamp(InterfaceInputMode mode) const { return _controllersUsageTimeStamps.at(mode); }

  // ---- cursor
  bool IsCursorEnabled() const { return _cursorEnabled; }
  // Shows and frees, or hides and locks, the pointer at once; announces a
  // change with "CursorEnabled" or "CursorDisabled".
  void SetCursorEnabled(bool value);

  // ---- controller selection
  void SetControllerSelectTarget(engine::GameObject* target);
  void SetControllerSelectTargetDelayed(engine::GameObject* target);
  void SetControllerSelectTargetDelayedByTime(engine::GameObject* target, float delaySeconds);
  void UnselectControllerTarget();
  engine::GameObject* GetCurrentControllerTarget() const { return _currentControllerTarget.get(); }
  engine::GameObject* GetControllerSelectTarget() const { return GetNativeControllerSelectTarget(); }
  engine::GameObject* GetNativeControllerSelectTarget() const;
  void FindSelectableObjectForController();
  void IfCurrentSelectedInactiveFindNew();
  static engine::Selectable* FindFirstSelectableInDirection(engine::Vector3 direction);

  // ---- icons
  std::shared_ptr<engine::Sprite> GetControllerIcon(const std::string& hardwareGuid, int elementIdentifierId,
                                                    int axisRange = 0) const;
  std::shared_ptr<engine::Sprite> GetKeyboardIcon(engine::KeyCode key) const;
  std::shared_ptr<engine::Sprite> GetMouseIcon(int elementIdentifierId) const;
  std::shared_ptr<engine::Sprite> GetTouchControlsIcon(const std::string& elementId) const;
  static std::shared_ptr<engine::Sprite> TextureToSprite(std::string path);
  static std::string GuidIdentifierTuple(const std::string& guid, int elementIdentifierId);
  // Reads the three icon tables (controllers, keyboard, mouse) over empty
  // maps; a malformed row or a repeated key throws std::runtime_error naming
  // the table and line.
  void LoadIconTables();
  static std::map<std::string, ControllerIconEntry> ParseControllerIcons(std::string_view text);
  static std::map<engine::KeyCode, KeyboardIconEntry> ParseKeyboardIcons(std::string_view text);
  static std::map<int, MouseIconEntry> ParseMouseIcons(std::string_view text);

  // ---- look settings
  float GetCurrentLookSensitivity() const;
  bool GetCurrentLookInvert() const;
  bool IsGyroInverted() const;
  float GetGyroSensitivity() const;

  // ---- keyboard helpers
  static KeyMode GetKeyMode();
  static bool HotKeysEnabled() { return GetKeyMode() == KeyMode::GeneralCommands; }
  static bool IsControlOrAppleDown();
  static bool IsAltKeyDown();
  static bool IsHoldingMultiSelectKey();
  // Player 0 pressed the named action this frame ("Vote Up", "Vote Down").
  static bool GetButtonDown(std::string_view actionName);

  // ---- bindings
  void LoadControllerSettings();
  void MigrateInputMappings();
  void ResetAllKeyBindings();
  // Whether "Ship Fire Laser" has an enabled mouse or keyboard binding (the argument is not read).
  bool HasMouseOrKeyboardBindingFor(std::string_view actionName) const;
  // Keyboard maps of the default category on (false) or off (true).
  static void SetGamepadInputMode(bool useGamepad, int playerId);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool mouseMoved();
  bool chooseMode();
  void applySelection();
  void hideAndLockCursor();
  void showAndUnlockCursor();
  engine::Routine selectAfterFrames(int frames);
  engine::Routine selectAfterSeconds(engine::Ref<engine::GameObject> target, float seconds);

  static inline bool _editorDebugForceShowTouchControls = false;
  std::unique_ptr<UserDataStoreJSON> _inputMapDataStore;
  KeyMode _keyMode = KeyMode::GeneralCommands;
  engine::Ref<engine::GameObject> _currentControllerTarget;
  std::map<InterfaceInputMode, float> _controllersUsageTimeStamps;
  bool _isInitialized = false;
  float _lastMouseX = 0.0f;
  float _lastMouseY = 0.0f;
  std::map<std::string, ControllerIconEntry> _controllerButtonToIcons;
  std::map<engine::KeyCode, KeyboardIconEntry> _keyboardKeysToIcons;
  std::map<int, MouseIconEntry> _mouseButtonsToIcons;
  std::map<std::string, TouchIconEntry> _touchControlsToIcons;
};
