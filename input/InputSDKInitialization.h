#pragma once
// Hands the game's keyboard and mouse map to the desktop platform after
// sign-in, switches the overlay between the robot's and the space ship's
// controls, and mirrors the player's remaps in the keyboard prompts.

#include <string>
#include <vector>

#include "input/GoogleInputSDKInputMap.h"
#include "services/inputsdk/InputMappingClient.h"

namespace GoogleInputSDK {

// ============================================================================
// InputSDKMappingProvider: answers the game's input map.
// ============================================================================
class InputSDKMappingProvider : public InputSdk::InputMappingProvider {
 public:
  static constexpr const char* INPUT_MAP_VERSION = GoogleInputSDK::INPUT_MAP_VERSION;
  InputSdk::InputMap OnProvideInputMap() override;
};

// ============================================================================
// InputSDKRemappingListener: records each remapped key for the prompts.
// ============================================================================
class InputSDKRemappingListener : public InputSdk::InputRemappingListener {
 public:
  void OnInputMapChanged(const InputSdk::InputMap& inputMap) override;
  // "(32 + 62)": a debugging aid.
  static std::string KeyCodesToString(const std::vector<int>& keys);

 private:
  static void processAction(const InputSdk::InputAction& remapped);
  static void UpdateReplacedKeycode(const std::string& label, const std::vector<int>& ownKeycodes,
                                    const std::vector<int>& remappedKeycodes);
};

// One rebinding, as a record (nothing fills it yet).
struct RebindAction {
  std::string actionLabel;
  int originalInputMapKeycode = 0;
  std::vector<int> originalKeycodes;
  std::vector<int> remappedKeycodes;
};

// ============================================================================
// InputSDKInitialization: set-up and the overlay's context switches.
// ============================================================================
class InputSDKInitialization {
 public:
  static InputSDKInitialization& Instance();

  // Registers the listener and the provider with the platform's client and
  // shows the robot's controls.
  static void Initialize();
  static void SetDefaultInputContext();
  static void SetSpaceshipBattleContext();
  // Takes the provider and the listener back from the client.
  static void CleanUp();

  bool Initialized = false;

 private:
  void InternalInitialize();
  static void setContext(const InputSdk::InputContext& context);

  InputSDKMappingProvider _inputMapProvider;
  InputSDKRemappingListener _remappingListener;
  InputSdk::InputMappingClient* _inputMappingClient = nullptr;
};

}  // namespace GoogleInputSDK
