/*
 * Feeds the input state from SDL's event queue. Poll drains the queue in batches and Translate
 * turns each SDL event it knows into an InputEvent, which goes to InputState::Apply at once. Two
 * tables map SDL's identifiers to small slot numbers: _pads for open joysticks and _fingers for
 * touches; events from a pad or finger without a slot are dropped. SDL measures y downward from
 * the top, so positions and vertical motion are flipped here to the bottom-left origin used by the
 * game.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Maps an SDL key to a key code, or to None, which Translate then ignores.
KeyCode FromSdlKey(SDL_Keycode sym) {
  // In 1..127 SDL key codes are ASCII, and the cast relies on KeyCode using the same numbers. The
  // name lookup filters out values that are no named key. Letters come as lower case whether or
  // not Shift is held, because SDL reports the key and not the typed character.
  if (sym > 0 && sym < 128) {
    const auto key = static_cast<KeyCode>(sym);
    return KeyCodeName(key).empty() ? KeyCode::None : key;
  }
  switch (sym) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_1: return KeyCode::Keypad1;
    case SDLK_KP_2: return KeyCode::Keypad2;
    case SDLK_KP_3: return KeyCode::Keypad3;
    case SDLK_KP_4: return KeyCode::Keypad4;
    case SDLK_KP_5: return KeyCode::Keypad5;
    case SDLK_KP_6: return KeyCode::Keypad6;
    case SDLK_KP_7: return KeyCode::Keypad7;
    case SDLK_KP_8: return KeyCode::Keypad8;
    case SDLK_KP_9: return KeyCode::Keypad9;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F4: return KeyCode::F4;
    case SDLK_F5: return KeyCode::F5;
    case SDLK_F6: return KeyCode::F6;
    case SDLK_F7: return KeyCode::F7;
    case SDLK_F8: return KeyCode::F8;
    case SDLK_F9: return KeyCode::F9;
    case SDLK_F10: return KeyCode::F10;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    case SDLK_F13: return KeyCode::F13;
    case SDLK_F14: return KeyCode::F14;
    case SDLK_F15: return KeyCode::F15;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_MODE: return KeyCode::AltGr;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_CLEAR: return KeyCode::Clear;
    default: return KeyCode::None;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the game wants right as 1 and middle as
// 2. The first three therefore need their own cases and cannot just subtract one.
int FromSdlMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return button - 1;  // X1 -> 3, X2 -> 4
  }
}

// Height used to flip mouse y. If the event's window no longer exists, the last known screen
// height stands in.
float WindowHeight(Uint32 windowId, const InputState& state) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (window == nullptr) return static_cast<float>(state.screenHeight());
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return static_cast<float>(h);
}

// Sends the size and the safe area together, so the safe area does not keep the measures of an
// earlier window size.
void ApplyScreen(InputState& state, int width, int height) {
  InputEvent size;
  size.type = InputEventType::ScreenSize;
  size.x = static_cast<float>(width);
  size.y = static_cast<float>(height);
  state.Apply(size);
  // SDL reports no display cut-outs on the desktop: the whole window is safe.
  InputEvent safe;
  safe.type = InputEventType::SafeArea;
  safe.dx = size.x;
  safe.dy = size.y;
  state.Apply(safe);
}

}  // namespace

std::unique_ptr<SdlInputBackend> SdlInputBackend::Create(std::string& error) {
  // Pads keep reporting while the window is unfocused (and with no window).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // SDL counts these starts per subsystem, so this works beside other code that has started them
  // too. The destructor gives the count back with the same flags.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0) {
    error = std::string("SDL input could not start: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlInputBackend>(new SdlInputBackend());
}

SdlInputBackend::~SdlInputBackend() {
  for (Pad& pad : _pads) {
    // Joysticks must be closed while the subsystem still runs, hence before the quit call below.
    if (pad.joystick != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(pad.joystick));
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
}

// Finds the slot of an open joystick, or -1. Slots without a joystick are skipped whatever id they
// hold, so a leftover id cannot match.
int SdlInputBackend::SlotOfInstance(std::int32_t instanceId) const {
  for (int i = 0; i < InputState::kMaxGamepads; ++i) {
    if (_pads[static_cast<std::size_t>(i)].joystick != nullptr &&
        _pads[static_cast<std::size_t>(i)].instanceId == instanceId) {
      return i;
    }
  }
  return -1;
}

// Gives a finger a small id that stays the same while it is down. A finger is known by its touch
// device and finger id together, as two devices may use the same finger id.
int SdlInputBackend::FingerId(std::int64_t touchId, std::int64_t fingerId, bool create) {
  for (int i = 0; i < InputState::kMaxTouches; ++i) {
    const Finger& f = _fingers[static_cast<std::size_t>(i)];
    if (f.used && f.touchId == touchId && f.fingerId == fingerId) return i;
  }
  // Only a finger going down may take a slot. One that found the table full therefore stays
  // ignored for its moves and its release, even if a slot becomes free meanwhile.
  if (!create) return -1;
  for (int i = 0; i < InputState::kMaxTouches; ++i) {
    Finger& f = _fingers[static_cast<std::size_t>(i)];
    if (!f.used) {
      f = Finger{true, touchId, fingerId};
      return i;
    }
  }
  return -1;
}

void SdlInputBackend::ReleaseFinger(int id) {
  // Clearing used is enough, as FingerId checks it before the ids. A negative id is ignored.
  if (id >= 0) _fingers[static_cast<std::size_t>(id)].used = false;
}

void SdlInputBackend::Poll(InputState& state) {
  // Repeated each poll until a window is current on this thread's GL context. After that, size
  // changes arrive as window events.
  if (!_screenKnown) {
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      ApplyScreen(state, w, h);
      _screenKnown = true;
    }
  }
  // SDL_PeepEvents does not gather new events itself, so without this call the loop would see only
  // what is already queued.
  SDL_PumpEvents();
  SDL_Event batch[64];
  for (;;) {
    // The two ranges together cover everything except SDL_QUIT, which stays in the queue for other
    // code to read. All other events are removed here, so nothing else polling SDL afterwards will
    // see them. The loop ends when both ranges are empty or SDL reports an error.
    int n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_QUIT - 1);
    if (n <= 0) n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_QUIT + 1, SDL_LASTEVENT);
    if (n <= 0) break;
    for (int i = 0; i < n; ++i) Translate(&batch[i], state);
  }
}

// sdlEvent must point to an SDL_Event. Types without a case are dropped.
void SdlInputBackend::Translate(const void* sdlEvent, InputState& state) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  InputEvent e;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      e.key = FromSdlKey(ev.key.keysym.sym);
      // Marks a key press that SDL repeats because the key is held down.
      e.code = ev.key.repeat != 0 ? 1 : 0;
      if (e.key != KeyCode::None) state.Apply(e);
      break;
    case SDL_TEXTINPUT:
      e.type = InputEventType::Text;
      e.SetText(ev.text.text);
      state.Apply(e);
      break;
    case SDL_MOUSEMOTION: {
      // SDL also sends made-up mouse events for touches. They are skipped unless _touchesAsMouse
      // is set, since the finger events below already report the same contact.
      if (ev.motion.which == SDL_TOUCH_MOUSEID && !_touchesAsMouse) break;
      const float height = WindowHeight(ev.motion.windowID, state);
      e.type = InputEventType::MouseMove;
      e.x = static_cast<float>(ev.motion.x);
      // In a window 720 high, SDL's y 100 becomes 620. The motion changes sign as well, so moving
      // down gives a negative dy.
      e.y = height - static_cast<float>(ev.motion.y);
      e.dx = static_cast<float>(ev.motion.xrel);
      e.dy = -static_cast<float>(ev.motion.yrel);
      state.Apply(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID && !_touchesAsMouse) break;
      e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
      e.code = FromSdlMouseButton(ev.button.button);
      state.Apply(e);
      break;
    case SDL_MOUSEWHEEL: {
      // On a flipped ("natural") wheel SDL reports reversed values; the factor turns them back so
      // that scrolling has one direction on all systems.
      const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      e.type = InputEventType::MouseWheel;
      e.dx = ev.wheel.preciseX * flip;
      e.dy = ev.wheel.preciseY * flip;
      state.Apply(e);
      break;
    }
    case SDL_JOYDEVICEADDED: {
      // Here which is a device index, unlike the removed, button and axis events, where it is the
      // instance id. The id can be read only once the joystick is open.
      SDL_Joystick* joystick = SDL_JoystickOpen(ev.jdevice.which);
      if (joystick == nullptr) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
      if (SlotOfInstance(id) >= 0) {  // already open (a repeated added event)
        // Opening a joystick twice adds a reference to the same object, so this close undoes only
        // the open above and the pad stays usable.
        SDL_JoystickClose(joystick);
        break;
      }
      const auto free = std::find_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.joystick == nullptr; });
      // With all slots taken the pad is closed again, and its events find no slot later.
      if (free == _pads.end()) {
        SDL_JoystickClose(joystick);
        break;
      }
      free->joystick = joystick;
      free->instanceId = id;
      char guid[InputEvent::kGuidSize] = {};
      SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
      const char* name = SDL_JoystickName(joystick);
      e.type = InputEventType::GamepadConnected;
      e.device = static_cast<int>(free - _pads.begin());
      e.code = SDL_JoystickNumButtons(joystick);
      e.axisCount = SDL_JoystickNumAxes(joystick);
      // SDL may have no name for a joystick and return null.
      e.SetText(name != nullptr ? name : "");
      e.SetGuid(guid);
      state.Apply(e);
      break;
    }
    case SDL_JOYDEVICEREMOVED: {
      const int slot = SlotOfInstance(ev.jdevice.which);
      if (slot < 0) break;
      Pad& pad = _pads[static_cast<std::size_t>(slot)];
      // Close first: resetting the slot on the next line drops the only pointer to the joystick.
      // The slot is then free for the next pad.
      SDL_JoystickClose(static_cast<SDL_Joystick*>(pad.joystick));
      pad = Pad{};
      e.type = InputEventType::GamepadDisconnected;
      e.device = slot;
      state.Apply(e);
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      e.device = SlotOfInstance(ev.jbutton.which);
      if (e.device < 0) break;
      e.type = ev.type == SDL_JOYBUTTONDOWN ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
      e.code = ev.jbutton.button;
      state.Apply(e);
      break;
    case SDL_JOYAXISMOTION:
      e.device = SlotOfInstance(ev.jaxis.which);
      if (e.device < 0) break;
      e.type = InputEventType::GamepadAxis;
      e.code = ev.jaxis.axis;
      // SDL axes run from -32768 to 32767. The lowest value divides to slightly below -1, and the
      // clamp brings it back to -1.
      e.x = std::clamp(static_cast<float>(ev.jaxis.value) / 32767.0f, -1.0f, 1.0f);
      state.Apply(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = ev.type == SDL_FINGERDOWN;
      const int id = FingerId(ev.tfinger.touchId, ev.tfinger.fingerId, down);
      if (id < 0) break;
      e.type = down                      ? InputEventType::TouchDown
               : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                         : InputEventType::TouchMove;
      e.code = id;
      // Finger positions are fractions of the window from its top-left corner: y 0.25 on a screen
      // 720 high gives 540. The size comes from the state, so it must have been set before touches
      // arrive.
      e.x = ev.tfinger.x * static_cast<float>(state.screenWidth());
      e.y = (1.0f - ev.tfinger.y) * static_cast<float>(state.screenHeight());
      state.Apply(e);
      // From here on, the id can go to the next finger that lands.
      if (ev.type == SDL_FINGERUP) ReleaseFinger(id);
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        ApplyScreen(state, ev.window.data1, ev.window.data2);
        // The size is now known from the event, so Poll no longer has to ask the window.
        _screenKnown = true;
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.ReleaseAll();  // keys released while unfocused never report
      }
      break;
    default: break;
  }
}

// Sets relative mode and window grab on each call, so going from Locked to Confined switches the
// first off and the second on. With no current GL window the grab is left as it was.
void SdlInputBackend::SetCursor(bool visible, CursorLockMode lockMode) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  SDL_SetRelativeMouseMode(lockMode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
    SDL_SetWindowGrab(window, lockMode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  }
}

// SDL sends SDL_TEXTINPUT only while text input is on, so this decides whether Translate produces
// Text events.
void SdlInputBackend::SetTextInput(bool enabled) {
  if (enabled) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Returns true only if SDL accepts the request; an empty slot or a pad without rumble gives false.
bool SdlInputBackend::Rumble(int slot, float low, float high, int milliseconds) {
  if (slot < 0 || slot >= InputState::kMaxGamepads) return false;
  auto* joystick = static_cast<SDL_Joystick*>(_pads[static_cast<std::size_t>(slot)].joystick);
  if (joystick == nullptr) return false;
  // Scales 0..1 to SDL's 16-bit range, cutting off the fraction: 0.5 becomes 32767. The clamp is
  // needed because converting a float that does not fit Uint16 is undefined.
  const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  return SDL_JoystickRumble(joystick, strength(low), strength(high), static_cast<Uint32>(std::max(milliseconds, 0))) ==
         0;
}

}  // namespace engine
