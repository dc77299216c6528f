#pragma once
// The screen for remapping keys and buttons, opened from the settings screen:
// a row per action of the robot's maps, with a keyboard, a mouse and a
// gamepad column (keyboard and mouse hidden on consoles and phones). Clicking
// a cell waits for the next key or button (Escape cancels); a key already
// bound to another action of the same map moves to the new one and leaves the
// old one empty. Closing with saving writes every map through the bindings
// store; closing without drops the changes made since opening.
//
//   mapper->Open();
//   mapper->BeginListening(row, ControllerType::Keyboard);  // next key binds
//   mapper->Close(true);                                     // saved

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/mapping/InputMapping.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class ControlMapper : public engine::Behaviour {
 public:
  using ControllerType = engine::mapping::ControllerType;

  // The map category of the robot's controls.
  static constexpr int MapCategory = 0;

  bool showKeyboard = true;
  bool showMouse = true;
  std::string languageFile;

  // One remappable line: an action, and for an axis the direction it pushes.
  struct Row {
    int actionId = 0;
    engine::mapping::Pole pole = engine::mapping::Pole::Positive;
    std::string label;
  };

  // The screen (inactive) under `parent`, laid out by data/ui/control_mapper.json.
  static ControlMapper* Create(engine::RectTransform* parent);

  bool isOpen() const { return gameObject()->activeSelf(); }
  void Open();
  // Closes, saving the bindings when asked and dropping the changes otherwise.
  void Close(bool save);
  // Back to its first page: a pending wait for a key is dropped.
  void Reset();
  int ResetCount() const { return _resets; }
  // The default maps of the keyboard, the mouse and every pad.
  void RestoreDefaults();

  const std::vector<Row>& Rows() const { return _rows; }
  // The name of what drives the row on that column now; empty for nothing.
  std::string GetBindingName(std::size_t row, ControllerType column) const;

  // Waits for the next key (keyboard), mouse button (mouse) or pad button
  // (gamepad) and binds it to the row. False for a hidden column.
  bool BeginListening(std::size_t row, ControllerType column);
  bool IsListening() const { return _listening; }
  void CancelListening() { _listening = false; }
  // Binds an element (key code, mouse element or pad element id) to the row
  // on every map of that column's controllers. False for a row out of range.
  bool Assign(std::size_t row, ControllerType column, int elementId);

 protected:
  void Update() override;

 private:
  void buildRows();
  void refreshCells();
  bool columnShown(ControllerType column) const;
  bool pollListening();

  std::vector<Row> _rows;
  std::vector<engine::mapping::ControllerMap> _mapsWhenOpened;
  bool _hasMapsWhenOpened = false;
  int _resets = 0;
  bool _listening = false;
  int _listenFromFrame = 0;
  std::size_t _listenRow = 0;
  ControllerType _listenColumn = ControllerType::Keyboard;
  // The built rows: a label and a cell per column.
  struct RowView {
    engine::Ref<engine::Text> keyboard;
    engine::Ref<engine::Text> mouse;
    engine::Ref<engine::Text> gamepad;
  };
  std::vector<RowView> _views;
  engine::Ref<engine::RectTransform> _list;
  engine::Ref<engine::Text> _prompt;
};
