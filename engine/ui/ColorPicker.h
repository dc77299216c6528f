#pragma once
// A colour chooser: three sliders for red, green and blue (0 to 1). SetColor
// moves the sliders without reporting; a slider the user moves reports the
// whole colour (alpha 1) through onColorChanged.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ColorPicker : public UIBehaviour {
 public:
  Event<Color> onColorChanged;

  // The three sliders; their changes are listened to from here on.
  void SetSliders(Slider* red, Slider* green, Slider* blue);
  const Color& color() const { return _color; }
  void SetColor(const Color& color);

 private:
  void onSliderChanged();

  Ref<Slider> _red;
  Ref<Slider> _green;
  Ref<Slider> _blue;
  Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
