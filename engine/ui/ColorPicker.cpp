/*
 * Keeps one colour and up to three sliders in step: setting the colour moves the sliders silently,
 * and a slider change rereads them all and reports.
 */
#include "engine/ui/ColorPicker.h"

namespace engine {

void ColorPicker::SetSliders(Slider* red, Slider* green, Slider* blue) {
  _red = red;
  _green = green;
  _blue = blue;
  for (Slider* slider : {red, green, blue})
    if (slider != nullptr)
      slider->onValueChanged.AddListener(Delegate<void(float)>::Bind(this, [this](float) { onSliderChanged(); }));
  SetColor(_color);
}

void ColorPicker::SetColor(const Color& color) {
  _color = color;
  if (_red) _red->SetValueWithoutNotify(color.r);
  if (_green) _green->SetValueWithoutNotify(color.g);
  if (_blue) _blue->SetValueWithoutNotify(color.b);
}

void ColorPicker::onSliderChanged() {
  // A channel without a slider keeps its present value, while alpha is reset to 1.
  _color = Color(_red ? _red->value() : _color.r, _green ? _green->value() : _color.g,
                 _blue ? _blue->value() : _color.b, 1.0f);
  onColorChanged.Invoke(_color);
}

}  // namespace engine
