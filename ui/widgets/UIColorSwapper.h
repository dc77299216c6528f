#pragma once
// Recolours an element between a few colour variants: the image, the text
// label and the outline on its object each take the colour of the chosen
// variant.
//
// What is here so far: the variants and switching between them; themed
// colour sets come with the interface's look.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

class UIColorSwapper : public engine::Behaviour {
 public:
  struct Variant {
    engine::Color Image = engine::Color::white();
    engine::Color Text = engine::Color::white();
    engine::Color Outline = engine::Color::black();
  };
  std::vector<Variant> Variants;

  void SetColorIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Variants.size())) return;
    _colorIndex = index;
    const Variant& variant = Variants[static_cast<std::size_t>(index)];
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetColor(variant.Image);
    if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetColor(variant.Text);
    if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEffectColor(variant.Outline);
  }
  int GetColorIndex() const { return _colorIndex; }

 private:
  int _colorIndex = -1;
};
