/*
 * Connects the game's input map to the platform's input mapping client and carries the player's
 * remaps back into the key prompts. Initialize registers the listener and the provider on a single
 * shared instance, after which the context setters may switch the overlay. When the client reports
 * a changed map, OnInputMapChanged filters out what cannot be remapped, processAction finds the
 * game's own action with the same id, and UpdateReplacedKeycode passes the old and new key to
 * InputGraphicReplacement. CleanUp undoes the two registrations.
 */
#include "input/InputSDKInitialization.h"

#include "engine/Log.h"
#include "input/AndroidKeycodeToInputMap.h"
#include "input/GoogleInputSDKInputMap.h"
#include "input/InputGraphicReplacement.h"

namespace GoogleInputSDK {

using InputSdk::RemapOption;

// The same map that processAction searches, so the ids sent to the platform are the ids looked up
// when a remap comes back.
InputSdk::InputMap InputSDKMappingProvider::OnProvideInputMap() { return InputMaps::gameInputMap; }

std::string InputSDKRemappingListener::KeyCodesToString(const std::vector<int>& keys) {
  std::string text = "(";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The separator goes before each key but the first, so one key gives "(32)" and an empty list
    // gives "()".
    if (i > 0) text += " + ";
    text += std::to_string(keys[i]);
  }
  return text + ")";
}

void InputSDKRemappingListener::OnInputMapChanged(const InputSdk::InputMap& inputMap) {
  engine::Debug::Log("Received update on remapped controls.");
  // Remapping can be disabled for the whole map, for a group or for a single action; an action is
  // processed only if none of the three disables it.
  if (inputMap.Remapping == RemapOption::Disabled) return;
  for (const InputSdk::InputGroup& group : inputMap.Groups) {
    if (group.Remapping == RemapOption::Disabled) continue;
    for (const InputSdk::InputAction& action : group.Actions)
      if (action.Remapping != RemapOption::Disabled) processAction(action);
  }
}

void InputSDKRemappingListener::processAction(const InputSdk::InputAction& remapped) {
  const std::string& version = remapped.Identifier.VersionString;
  const long long id = remapped.Identifier.UniqueId;
  // An action that carries no version is treated as belonging to the current one and is looked up
  // by id alone.
  if (version.empty() || version == INPUT_MAP_VERSION) {
    for (const InputSdk::InputGroup& group : InputMaps::gameInputMap.Groups) {
      for (const InputSdk::InputAction& own : group.Actions) {
        if (own.Identifier.UniqueId != id) continue;
        // The old keys come from the game's own map and the new ones from the reported action; the
        // first action with a matching id ends the search.
        UpdateReplacedKeycode(remapped.ActionLabel, own.Controls.AndroidKeycodes,
                              remapped.RemappedControls.AndroidKeycodes);
        return;
      }
    }
    // Reached when the version fits or is absent but no action in the game's map has this id.
    engine::Debug::LogError("Input Action with id {} and version {} not found", id,
                            version.empty() ? "UNKNOWN" : version);
    return;
  }
  // A map saved by another version of the game: nothing to mirror, and not a
  // fault of this run.
  engine::Debug::LogWarning("Detected version of used-saved input action defers from current version");
  engine::Debug::LogWarning("Input Action with id {} and version {} not found", id, version);
}

void InputSDKRemappingListener::UpdateReplacedKeycode(const std::string& label, const std::vector<int>& ownKeycodes,
                                                      const std::vector<int>& remappedKeycodes) {
  // A prompt shows one key, so a list is cut down to its first: {32, 62} gives 32 and a warning,
  // {32} gives 32, and an empty list gives -1. The size must be tested before front(), which is
  // undefined on an empty vector.
  const auto oneKey = [&](const std::vector<int>& keys) {
    if (keys.empty()) return -1;
    if (keys.size() > 1)
      engine::Debug::LogWarning("Action " + label + " remapped to a key combination, using the first key only.");
    return keys.front();
  };
  const int ownCode = oneKey(ownKeycodes);
  const int newCode = oneKey(remappedKeycodes);
  const engine::KeyCode oldKey = AndroidKeycodeToInputMap::Convert(ownCode);
  const engine::KeyCode newKey = AndroidKeycodeToInputMap::Convert(newCode);
  // An action of the mouse has no key of its own that a prompt could show.
  if (oldKey == engine::KeyCode::None || newKey == engine::KeyCode::None) return;
  // The first argument is the key from the game's own map, not from an earlier remap, so remapping
  // the same action twice passes the same old key both times.
  InputGraphicReplacement::Instance().Replace(oldKey, newKey);
}

InputSDKInitialization& InputSDKInitialization::Instance() {
  // Built on first use and kept until the program ends, so the addresses of its members that are
  // handed to the client outlive the registration.
  static InputSDKInitialization instance;
  return instance;
}

void InputSDKInitialization::Initialize() { Instance().InternalInitialize(); }

void InputSDKInitialization::InternalInitialize() {
  _inputMappingClient = &InputSdk::InputMappingClient::GetInputMappingClient();
  _inputMappingClient->RegisterRemappingListener(&_remappingListener);
  _inputMappingClient->SetInputMappingProvider(&_inputMapProvider);
  _inputMappingClient->SetInputContext(InputContexts::DefaultInputContext);
  // Set last, because setContext refuses to work until the client, the listener and the provider
  // are in place.
  Initialized = true;
}

void InputSDKInitialization::setContext(const InputSdk::InputContext& context) {
  InputSDKInitialization& self = Instance();
  // Both context setters come through here, so calling them before Initialize logs a warning and
  // changes nothing.
  if (!self.Initialized || self._inputMappingClient == nullptr) {
    // Without a sign-in there is no overlay to switch.
    engine::Debug::LogWarning("Not yet Initialized, you can not use this method");
    return;
  }
  self._inputMappingClient->SetInputContext(context);
}

void InputSDKInitialization::SetDefaultInputContext() { setContext(InputContexts::DefaultInputContext); }
void InputSDKInitialization::SetSpaceshipBattleContext() { setContext(InputContexts::SpaceshipInputContext); }

void InputSDKInitialization::CleanUp() {
  InputSDKInitialization& self = Instance();
  // Without an earlier Initialize nothing was registered, so there is nothing to take back.
  if (self._inputMappingClient == nullptr) return;
  self._inputMappingClient->ClearInputMappingProvider();
  self._inputMappingClient->UnregisterRemappingListener(&self._remappingListener);
}

}  // namespace GoogleInputSDK
