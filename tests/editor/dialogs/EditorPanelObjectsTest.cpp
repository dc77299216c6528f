// The small pieces of the editor's screen and of its levels: the hide-arena
// toggle, and the level object that shows an interface element in play.
#include <gtest/gtest.h>

#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/dialogs/HideArenaToggle.h"
#include "editor/dialogs/LevelEditorUIInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

// Checks two small components against the editor fixture: a toggle that writes its state into the
// current level and reads it back when a level is opened, and a level object that puts an element
// on the game's canvas depending on the game mode. Frames are run by hand, because the toggle's
// hiding and the element's appearance are expected after a frame.
class EditorPanelObjectsTest : public EditorFixture {};

TEST_F(EditorPanelObjectsTest, TheHideArenaToggleFollowsTheLevelAndHidesItself) {
  auto* data = engine::GameObject::Create("Data")->AddComponent<LevelEditorDataManager>();
  data->LoadOrCreateLevelDataFor("Arena");
  int changes = 0;
  events->AddEventListener("HideArenaToggleChanged", [&changes]() { ++changes; });
  engine::GameObject* object = engine::RectTransform::Create("HideArena")->gameObject();
  auto* toggle = object->AddComponent<engine::Toggle>();
  auto* hide = object->AddComponent<HideArenaToggle>();

  // Set silently, so the one counted change comes from the explicit handler call and not from a
  // notification as well.
  toggle->SetIsOnWithoutNotify(true);
  hide->OnToggleChanged();
  EXPECT_TRUE(data->IsCurrentLevelHidingTheArena());
  EXPECT_EQ(changes, 1);
  // The level is changed behind the toggle's back, so the toggle can turn off just by reading the
  // level in onLevelOpened.
  data->GetCurrentLevelData()->ArenaIsHidden = false;
  hide->onLevelOpened();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, 1) << "showing the opened level's state changes nothing";
  Frame();
  EXPECT_FALSE(object->activeSelf()) << "not offered: it hides itself";
}

TEST_F(EditorPanelObjectsTest, TheInstantiatorsElementShowsBehindTheScreensInPlayOnly) {
  engine::RectTransform* canvas = engine::RectTransform::Create("GameUIRoot");
  canvas->gameObject()->AddComponent<GameUIRoot>();
  // A screen already on the canvas gives the later index check its meaning: on an empty canvas the
  // element would be at index 0 wherever it was inserted.
  engine::RectTransform::Create("SomeScreen", canvas);
  const engine::Template element("Tests/UIElement", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::RectTransform>()->SetAnchoredPosition({30.0f, -40.0f});
  });
  struct Case {
    GameMode mode;
    bool shown;
  };
  for (const Case& c : {Case{GameMode::LevelEditor, false}, Case{GameMode::SingleLevelPlaytest, true}}) {
    flow->SetCurrentGameMode(c.mode);
    engine::GameObject* object = engine::GameObject::Create("Instantiator");
    // The object stays inactive until its template is assigned, so the component does not start
    // without one.
    object->SetActive(false);
    object->AddComponent<engine::MeshRenderer>();
    auto* instantiator = object->AddComponent<LevelEditorUIInstantiator>();
    instantiator->UITemplate = element;
    object->SetActive(true);
    Frame();
    engine::RectTransform* made = instantiator->GetUIInstance();
    // This must be an assertion that ends the test, since the play case dereferences the pointer
    // below.
    ASSERT_EQ(made != nullptr, c.shown);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>() == nullptr, c.shown) << "the placeholder goes in play";
    if (!c.shown) continue;
    EXPECT_EQ(made->parent(), canvas);
    EXPECT_EQ(made->GetSiblingIndex(), 0);
    EXPECT_EQ(made->anchoredPosition(), engine::Vector2(30.0f, -40.0f));
    engine::DestroyImmediate(object);
    Frame();
    // The one child left is SomeScreen; a count of 2 would mean that the element had outlived its
    // instantiator.
    EXPECT_EQ(canvas->childCount(), 1) << "the element goes with its object";
  }
}

}  // namespace
