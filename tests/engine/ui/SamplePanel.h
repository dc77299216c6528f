#pragma once
// The sample panel of data/ui/sample_panel.json: a background with a title, a
// filled bar and a row of two buttons, built in code the way screens are.

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace engine::testing {

inline RectTransform* BuildSamplePanel(RectTransform* root) {
  RectTransform* panel = RectTransform::Create("Panel", root);
  panel->gameObject()->AddComponent<Image>();
  RectTransform* title = RectTransform::Create("Title", panel);
  title->gameObject()->AddComponent<Text>();
  RectTransform* health = RectTransform::Create("Health", panel);
  auto* bar = health->gameObject()->AddComponent<Image>();
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  RectTransform* buttons = RectTransform::Create("Buttons", panel);
  buttons->gameObject()->AddComponent<HorizontalLayoutGroup>();
  for (const char* name : {"Fight", "Quit"}) {
    RectTransform* b = RectTransform::Create(name, buttons);
    auto* image = b->gameObject()->AddComponent<Image>();
    b->gameObject()->AddComponent<Button>()->SetTargetGraphic(image);
    RectTransform* label = RectTransform::Create("Label", b);
    label->SetAnchors(Vector2::zero(), Vector2::one());
    label->SetSizeDelta(Vector2::zero());
    label->gameObject()->AddComponent<Text>()->SetRaycastTarget(false);
  }
  return panel;
}

}  // namespace engine::testing
