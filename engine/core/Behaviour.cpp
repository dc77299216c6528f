/*
 * Passes a component's enabled changes and routines on to the engine, and hands messages to the
 * handlers registered under their name.
 */
#include "engine/core/Behaviour.h"

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is already set here, so the engine sees the new value; a destroyed component changes
  // it without telling the engine.
  if (!_destroyed) Engine::Current().EnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!alive() || _destroyed) return {};
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Routine couldn't be started because the game object '{}' is inactive!", name());
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), *this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { Engine::Current().routines().StopAllOf(*this); }

bool Behaviour::ReceiveMessage(std::string_view name, const std::any& argument) {
  bool received = false;
  // Goes by index and reads the size each time, because a handler that registers more messages can
  // move the vector's storage. Handlers added under the same name also run in this pass.
  for (std::size_t i = 0; i < _messages.size(); ++i) {
    if (_messages[i].name != name) continue;
    received = true;
    // Copy: the handler may register more messages.
    const auto handler = _messages[i].handler;
    LifecycleAccess::Guarded([&] { handler(*this, argument); });
    // A handler may end this component's life, and then no further handler may run.
    if (!alive()) break;
  }
  return received;
}

bool Behaviour::HasMessage(std::string_view name) const {
  for (const Message& message : _messages) {
    if (message.name == name) return true;
  }
  return false;
}

}  // namespace engine
