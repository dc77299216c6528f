#pragma once
// Our stand-in of the desktop platform's input-mapping SDK: the records the
// game hands the platform (a map of groups of actions, each with its keys or
// mouse action, contexts that pick the groups the overlay shows) and the
// client that keeps the game's map provider, its remapping listener and the
// current context. The platform's overlay is not here; a remap the player
// would make there is delivered with DeliverRemap.

#include <optional>
#include <string>
#include <vector>

namespace InputSdk {

enum class RemapOption { Enabled, Disabled };

// The platform's mouse actions.
enum MouseAction : int {
  MouseRightClick = 1,
  MouseScrollUp = 5,
  MouseScrollDown = 6,
  MouseMovement = 7,
  MouseLeftClick = 10,
};

// Android key codes and mouse actions of one action.
struct InputControls {
  std::vector<int> AndroidKeycodes;
  std::vector<int> MouseActions;
};

struct InputIdentifier {
  std::string VersionString;
  long long UniqueId = 0;
};

struct InputAction {
  std::string ActionLabel;
  InputIdentifier Identifier;
  InputControls Controls;
  RemapOption Remapping = RemapOption::Enabled;
  // Filled by the platform in a remapped map: the keys the player chose.
  InputControls RemappedControls;
};

struct InputGroup {
  std::string GroupLabel;
  std::vector<InputAction> Actions;
  long long GroupId = 0;
  RemapOption Remapping = RemapOption::Enabled;
};

struct InputContext {
  std::string ContextLabel;
  InputIdentifier Identifier;
  std::vector<InputGroup> Groups;
};

struct MouseSettings {
  bool AllowMouseSensitivityAdjustment = true;
  bool InvertMouseMovement = false;
};

struct InputMap {
  std::vector<InputGroup> Groups;
  MouseSettings Mouse;
  InputIdentifier Identifier;
  RemapOption Remapping = RemapOption::Enabled;
  // Controls the player may not assign to any action.
  std::vector<InputControls> ReservedControls;
};

// ============================================================================
// InputMappingProvider: answers the game's input map when the platform asks.
// ============================================================================
class InputMappingProvider {
 public:
  virtual ~InputMappingProvider() = default;
  virtual InputMap OnProvideInputMap() = 0;
};

// ============================================================================
// InputRemappingListener: told after the player changed keys in the overlay.
// ============================================================================
class InputRemappingListener {
 public:
  virtual ~InputRemappingListener() = default;
  virtual void OnInputMapChanged(const InputMap& inputMap) = 0;
};

// ============================================================================
// InputMappingClient: the platform's client for the game's activity.
// ============================================================================
class InputMappingClient {
 public:
  // The one client of the running game.
  static InputMappingClient& GetInputMappingClient();

  void SetInputMappingProvider(InputMappingProvider* provider) { _provider = provider; }
  void ClearInputMappingProvider() { _provider = nullptr; }
  void RegisterRemappingListener(InputRemappingListener* listener) { _listener = listener; }
  void UnregisterRemappingListener(InputRemappingListener* listener);
  void SetInputContext(const InputContext& context) { _context = context; }

  InputMappingProvider* Provider() const { return _provider; }
  InputRemappingListener* RemappingListener() const { return _listener; }
  const std::optional<InputContext>& CurrentContext() const { return _context; }

  // What the overlay would do after a remap: hands the changed map to the
  // registered listener (nothing without one).
  void DeliverRemap(const InputMap& remapped) const;
  // Forgets provider, listener and context.
  void Reset();

 private:
  InputMappingProvider* _provider = nullptr;
  InputRemappingListener* _listener = nullptr;
  std::optional<InputContext> _context;
};

}  // namespace InputSdk
