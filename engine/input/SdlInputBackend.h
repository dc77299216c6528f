#pragma once
// Input from SDL2: keyboard and text, mouse, joysticks and gamepads (also SDL's
// virtual joysticks), fingers and window size. It reads every queued SDL event
// except the quit request, which the window watches. Joysticks are read
// through SDL's joystick layer, so any pad gives its raw buttons and axes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/InputBackend.h"

namespace engine {

class SdlInputBackend final : public InputBackend {
 public:
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  // Starts SDL's event and joystick layers; null with the reason in error when
  // SDL cannot start them.
  static std::unique_ptr<SdlInputBackend> Create(std::string& error);

  void Poll(InputState& state) override;
  void SetCursor(bool visible, CursorLockMode lockMode) override;
  void SetTextInput(bool enabled) override;
  void SetSimulateMouseWithTouches(bool simulate) override { _touchesAsMouse = simulate; }
  bool Rumble(int slot, float low, float high, int milliseconds) override;

  // Translates one SDL event (an SDL_Event*) into the state; for callers that
  // pump SDL themselves.
  void Translate(const void* sdlEvent, InputState& state);

 private:
  SdlInputBackend() = default;
  int SlotOfInstance(std::int32_t instanceId) const;
  int FingerId(std::int64_t touchId, std::int64_t fingerId, bool create);
  void ReleaseFinger(int id);

  struct Pad {
    void* joystick = nullptr;  // SDL_Joystick
    std::int32_t instanceId = -1;
  };
  struct Finger {
    bool used = false;
    std::int64_t touchId = 0;
    std::int64_t fingerId = 0;
  };
  std::array<Pad, InputState::kMaxGamepads> _pads{};
  std::array<Finger, InputState::kMaxTouches> _fingers{};
  bool _screenKnown = false;
  bool _touchesAsMouse = true;  // SDL's mouse reports made from touches are kept
};

}  // namespace engine
