#pragma once
// Recolours a widget with one of several colours chosen by index: the image,
// the text label and the outline's effect colour each take the variant's one
// colour (each only when assigned). Weapon, mode, online and platform screens
// switch it; the designer sets the colour list and the three targets.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

class UIColorSwapper : public engine::Behaviour {
 public:
  std::vector<engine::Color> ColorVariants;
  engine::Ref<engine::Image> ImageToColor;
  engine::Ref<engine::Text> TextToColor;
  engine::Ref<engine::Outline> OutlineToColor;

  // An index outside the list logs "Unsupported color index" and changes nothing.
  void SetColorIndex(int index);
};

// The selection form; it adds nothing of its own.
class UISelectionColorSwapper : public UIColorSwapper {};
