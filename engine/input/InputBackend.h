#pragma once
// Where input comes from: a device layer (SDL) or a scripted queue. Once a
// frame the input module starts the state's frame and asks the back end to
// apply what happened since the last poll. Output calls (cursor, text entry,
// rumble) go back to the device; back ends without one ignore them.

#include "engine/input/InputState.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class InputBackend {
 public:
  virtual ~InputBackend() = default;

  // Applies the events that arrived since the last poll to the state.
  virtual void Poll(InputState& state) = 0;

  virtual void SetCursor(bool /*visible*/, CursorLockMode /*lockMode*/) {}
  virtual void SetTextInput(bool /*enabled*/) {}
  // Whether the device's own mouse reports of touches are passed on.
  virtual void SetSimulateMouseWithTouches(bool /*simulate*/) {}
  // Strength of the low- and high-frequency motors in [0, 1] for the given
  // time; false when the pad cannot rumble.
  virtual bool Rumble(int /*slot*/, float /*low*/, float /*high*/, int /*milliseconds*/) { return false; }
};

}  // namespace engine
