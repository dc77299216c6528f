#pragma once
// A fresh engine with one overlay canvas of a given screen size, and helpers
// that build UI elements the way screens do.

#include <string>

#include "engine/Device.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UITest : public EngineFixture {
 protected:
  void SetUp() override {
    Input::Reset();
    Device::SetScreenSize(800, 600);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Input::Reset();
  }

  RectTransform* MakeCanvas(int width = 800, int height = 600) {
    Device::SetScreenSize(width, height);
    RectTransform* root = RectTransform::Create("Canvas");
    canvas = root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    return root;
  }

  // A child rect at a fixed place: anchors and pivot at the parent's centre
  // unless given, size and anchored position as given.
  static RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  static Image* MakeImage(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, position, size)->gameObject()->AddComponent<Image>();
  }

  EventSystem* MakeEventSystem() {
    GameObject* object = GameObject::Create("EventSystem");
    return object->AddComponent<EventSystem>();
  }

  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
