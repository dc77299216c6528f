#pragma once
// Plugs input into the frame loop: at the start of every frame it refreshes
// the Input facade from its back end. The game creates it with the SDL back
// end; the headless runner and tests with a scripted queue.

#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInputBackend.h"

namespace engine {

class InputModule final : public EngineModule {
 public:
  // Takes the back end and attaches it to Input.
  explicit InputModule(std::unique_ptr<InputBackend> backend);
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  // The SDL back end, or the scripted queue (with the reason logged) when SDL
  // cannot start.
  static std::unique_ptr<InputModule> CreateForDevice();
  // A scripted queue; with a script path, the script is loaded first (false
  // returned through ok with the reason logged when it cannot be read).
  static std::unique_ptr<InputModule> CreateHeadless(const std::string& scriptPath = "", bool* ok = nullptr);

  void OnFrameBegin() override;
  void OnShutdown() override;

  InputBackend& backend() { return *_backend; }
  // The scripted queue when that is the back end, else null.
  ScriptedInputBackend* script() { return dynamic_cast<ScriptedInputBackend*>(_backend.get()); }

 private:
  std::unique_ptr<InputBackend> _backend;
};

}  // namespace engine
