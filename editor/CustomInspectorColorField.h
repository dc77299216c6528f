#pragma once
// The inspector's colour rows. What is here so far: whether the colour-picker
// popup is open (set by the popup); the rows come with the level editor.

class CustomInspectorColorField {
 public:
  static bool ColorPickerPopupExists() { return _colorPickerPopupOpen; }
  static void SetColorPickerPopupOpen(bool open) { _colorPickerPopupOpen = open; }

 private:
  static inline bool _colorPickerPopupOpen = false;
};
