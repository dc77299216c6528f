/*
 * Owns a back end and lends it to Input for as long as the module runs. The factories choose
 * between the device and a scripted queue, and each frame start passes the real time on to
 * Input::BeginFrame.
 */
#include "engine/input/InputModule.h"

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"

namespace engine {

InputModule::InputModule(std::unique_ptr<InputBackend> backend) : _backend(std::move(backend)) {
  // Keeps _backend non-null, which backend() relies on when it dereferences it.
  if (!_backend) _backend = std::make_unique<ScriptedInputBackend>();
  Input::SetBackend(_backend.get());
}

InputModule::~InputModule() { OnShutdown(); }

std::unique_ptr<InputModule> InputModule::CreateForDevice() {
  std::string error;
  std::unique_ptr<InputBackend> backend = SdlInputBackend::Create(error);
  if (!backend) {
    Debug::LogWarning("{}; reading no input devices", error);
    backend = std::make_unique<ScriptedInputBackend>();
  }
  return std::make_unique<InputModule>(std::move(backend));
}

std::unique_ptr<InputModule> InputModule::CreateHeadless(const std::string& scriptPath, bool* ok) {
  auto script = std::make_unique<ScriptedInputBackend>();
  bool loaded = true;
  if (!scriptPath.empty()) {
    std::string error;
    loaded = script->LoadFile(scriptPath, &error);
    if (!loaded) Debug::LogError(error);
  }
  // A failed load still yields a working module, so only this flag tells the caller.
  if (ok) *ok = loaded;
  return std::make_unique<InputModule>(std::move(script));
}

void InputModule::OnFrameBegin() { Input::BeginFrame(Time::realtimeSinceStartupAsDouble()); }

void InputModule::OnShutdown() {
  // Detaches only its own back end, so a module attached later keeps working when this one is
  // destroyed. It also makes the destructor's repeat call do nothing.
  if (Input::backend() == _backend.get()) Input::SetBackend(nullptr);
}

}  // namespace engine
