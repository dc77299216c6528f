// Sprite buttons and draggable objects under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Draggable.h"
#include "core/util/SimpleSpriteButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

using engine::GameObject;

namespace {

class PointerBehavioursTest : public engine::testing::EngineFixture {};

// Notes the drag messages in the order they arrive. It sits on the same object as the draggable,
// and its handlers are registered by message name in the constructor, so they are in place before
// the first press.
struct Hooks : engine::Behaviour {
  std::vector<std::string> heard;
  Hooks() {
    RegisterMessage("OnDraggingStarted", &Hooks::Started);
    RegisterMessage("OnDraggingUpdated", &Hooks::Updated);
    RegisterMessage("OnDraggingEnded", &Hooks::Ended);
    RegisterMessage("OnTapOnDragObject", &Hooks::Tap);
  }
  void Started() { heard.emplace_back("started"); }
  void Updated() { heard.emplace_back("updated"); }
  void Ended() { heard.emplace_back("ended"); }
  void Tap() { heard.emplace_back("tap"); }
};

TEST_F(PointerBehavioursTest, PressAndReleaseInPlaceIsATap) {
  GameObject* card = GameObject::Create("Card");
  auto* drag = card->AddComponent<Draggable>();
  auto* hooks = card->AddComponent<Hooks>();
  step();
  drag->OnMouseDown();
  // A press lifts the card to z = -1 while it is held, and the release puts it back to 0.
  EXPECT_EQ(card->transform()->position().z, -1.0f);
  step(3);
  drag->OnMouseUp();
  EXPECT_EQ(card->transform()->position().z, 0.0f);
  // Each of the three held frames sends one update. The pointer never moved, so there is no
  // "started", and the release counts as a tap and not as an "ended".
  EXPECT_EQ(hooks->heard, (std::vector<std::string>{"updated", "updated", "updated", "tap"}));

  // With dragging switched off, a press must not begin a drag at all.
  drag->IsDraggingEnabled = false;
  drag->OnMouseDown();
  EXPECT_FALSE(drag->IsDragging());
}

TEST_F(PointerBehavioursTest, SpriteButtonPressesAndIgnoresWhileDisabled) {
  auto* button = GameObject::Create("Button")->AddComponent<SimpleSpriteButton>();
  // Three separate sprites, so that comparing pointers shows which state the button is displaying.
  button->UpSprite = engine::Sprite::Create(nullptr);
  button->DownSprite = engine::Sprite::Create(nullptr);
  button->DisabledSprite = engine::Sprite::Create(nullptr);
  struct Counter : engine::Behaviour {
    int presses = 0;
    void Press() { ++presses; }
  };
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  button->SetListener(engine::Delegate<void()>::Bind(counter, &Counter::Press));
  button->Enable();
  button->OnMouseDown();
  EXPECT_EQ(button->GetShownSprite(), button->DownSprite);
  button->OnMouseUp();
  EXPECT_EQ(button->GetShownSprite(), button->UpSprite);
  EXPECT_EQ(counter->presses, 1);
  button->OnMouseUp();
  EXPECT_EQ(counter->presses, 1) << "no press began";

  // The argument decides whether the disabled sprite is shown. With false the button ignores the
  // pointer but still looks as it did, and with true it changes its sprite as well.
  button->Disable(false);
  button->OnMouseDown();
  button->OnMouseUp();
  EXPECT_EQ(button->GetShownSprite(), button->UpSprite) << "keeps its sprite";
  EXPECT_EQ(counter->presses, 1);
  button->Disable(true);
  EXPECT_EQ(button->GetShownSprite(), button->DisabledSprite);
}

}  // namespace
