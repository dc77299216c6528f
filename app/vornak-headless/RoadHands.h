#pragma once
// The player's hands of the scripted roads: keys, the mouse and its buttons,
// pressed through the scripted input queue, and the two gestures every road
// makes, a key tapped and a click on an interface rectangle.

#include <cmath>
#include <string>
#include <string_view>

#include "NetRoad.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"

namespace engine {
class RectTransform;
}

namespace vornak::headless {

// The player's hands on the keyboard and mouse: every touch is an event in
// the scripted input queue, read by the game as a device's would be. With the
// player's seat on a client, what is meant for the robot goes to the client's
// keys instead; clicks on this game's menus stay here.
class RoadHands {
 public:
  static engine::ScriptedInputBackend* keys() {
    return dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend());
  }

  void Hold(engine::KeyCode key, bool down, bool& held) {
    if (held == down) return;
    held = down;
    push(down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp, key);
  }
  void Walk(bool on) { Hold(engine::KeyCode::W, on, _walking); }
  // Relative mouse motion along x: the robot turns.
  void Turn(float dx) {
    if (std::fabs(dx) < 0.01f) return;
    engine::InputEvent event;
    event.type = engine::InputEventType::MouseMove;
    event.dx = dx;
    event.code = 1;  // relative only: the pointer stays where it is
    toRobot(event);
  }
  // Relative mouse motion along both axes: the player looks around (a ship turns and pitches).
  void Look(float dx, float dy) {
    if (std::fabs(dx) < 0.01f && std::fabs(dy) < 0.01f) return;
    engine::InputEvent event;
    event.type = engine::InputEventType::MouseMove;
    event.dx = dx;
    event.dy = dy;
    event.code = 1;
    toRobot(event);
  }
  // The left button on the robot (a strike).
  void Press(bool down) { toRobot(button(down)); }
  // The right button on the robot.
  void PressRight(bool down) {
    engine::InputEvent event = button(down);
    event.code = 1;
    toRobot(event);
  }
  // The left button on this game's interface.
  void Click(bool down) {
    if (engine::ScriptedInputBackend* queue = keys()) queue->PushNext(button(down));
  }
  void LetGo() {
    Walk(false);
    StopRoadSteer();
  }
  void Key(engine::KeyCode key, bool down) {
    push(down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp, key);
  }
  // The mouse wheel turned (positive: away from the player, up).
  void Scroll(float dy) {
    engine::InputEvent event;
    event.type = engine::InputEventType::MouseWheel;
    event.dy = dy;
    if (engine::ScriptedInputBackend* queue = keys()) queue->PushNext(event);
  }
  // Text typed on the keyboard ("\b" rubs out a character, "\n" ends the line).
  void Type(std::string_view text) {
    engine::InputEvent event;
    event.type = engine::InputEventType::Text;
    event.SetText(text);
    if (engine::ScriptedInputBackend* queue = keys()) queue->PushNext(event);
  }
  // The pointer to a place on the screen (pixels from the lower left).
  void PointAt(float x, float y) {
    engine::InputEvent event;
    event.type = engine::InputEventType::MouseMove;
    event.x = x;
    event.y = y;
    event.code = 0;
    if (engine::ScriptedInputBackend* queue = keys()) queue->PushNext(event);
  }

 private:
  void push(engine::InputEventType type, engine::KeyCode key) {
    engine::InputEvent event;
    event.type = type;
    event.key = key;
    toRobot(event);
  }
  static engine::InputEvent button(bool down) {
    engine::InputEvent event;
    event.type = down ? engine::InputEventType::MouseButtonDown : engine::InputEventType::MouseButtonUp;
    event.code = 0;
    return event;
  }
  static void toRobot(const engine::InputEvent& event) {
    if (SendRoadHands(event)) return;
    if (engine::ScriptedInputBackend* queue = keys()) queue->PushNext(event);
  }
  bool _walking = false;
};

// A player's sword strikes: the left button goes down while the robot is
// close to its opponent and aimed, comes up a tenth of a second later, and
// goes down again no sooner than `interval` seconds after the last strike.
class SwordStrikes {
 public:
  explicit SwordStrikes(float interval) : _interval(interval) {}
  // One frame at game time `now`; true when a strike starts.
  bool Step(RoadHands& hands, bool ready, float now) {
    if (_pressed && now >= _releaseAt) {
      hands.Press(false);
      _pressed = false;
    } else if (!_pressed && ready && now >= _nextSwing) {
      hands.Press(true);
      _pressed = true;
      _releaseAt = now + 0.1f;
      _nextSwing = now + _interval;
      return true;
    }
    return false;
  }
  void Release(RoadHands& hands) {
    if (_pressed) hands.Press(false);
    _pressed = false;
  }

 private:
  float _interval;
  float _nextSwing = 0.0f;
  float _releaseAt = 0.0f;
  bool _pressed = false;
};

// A key pressed and let go a few frames later, as a finger does.
engine::Routine TapKey(RoadHands& hands, engine::KeyCode key);
// A left click on an interface rectangle (the canvas draws in screen pixels), by default on its middle; `across`
// and `up` place it elsewhere, as fractions of its width and height from its lower left corner.
engine::Routine ClickOnRect(RoadHands& hands, const engine::RectTransform* rect, float across = 0.5f, float up = 0.5f);
// Text typed into the focused field, a character a frame.
engine::Routine TypeText(RoadHands& hands, std::string text);

}  // namespace vornak::headless
