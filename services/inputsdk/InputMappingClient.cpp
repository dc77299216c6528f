/*
 * Holds one provider, one listener and one context for the process, and passes a remap on to the
 * listener.
 */
#include "services/inputsdk/InputMappingClient.h"

namespace InputSdk {

InputMappingClient& InputMappingClient::GetInputMappingClient() {
  static InputMappingClient client;
  return client;
}

void InputMappingClient::UnregisterRemappingListener(InputRemappingListener* listener) {
  // A listener that was already replaced leaves its successor registered.
  if (_listener == listener) _listener = nullptr;
}

void InputMappingClient::DeliverRemap(const InputMap& remapped) const {
  if (_listener != nullptr) _listener->OnInputMapChanged(remapped);
}

void InputMappingClient::Reset() {
  _provider = nullptr;
  _listener = nullptr;
  _context.reset();
}

}  // namespace InputSdk
