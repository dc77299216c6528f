// The dialogue-tag picker: one list per tag collection with a button per
// tag, rebuilt on every opening; a tag's button hands its tag to the caller
// once and closes the picker.
#include "editor/dialogs/LevelTagSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/files/LevelEditorDialogueManager.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/TestPaths.h"

namespace {

// Compares the lists and buttons that the picker builds with the tag collections the dialogue
// manager loaded, then presses a button and checks that its tag arrives once. The content path is
// set before the manager is initialized, because the manager's tags come from the shipped sheet.
// The helpers walk the picker's own child objects, so they see what is really on screen, leftovers
// included.
class LevelTagSelectorTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    dialogue = engine::GameObject::Create("Dialogue")->AddComponent<LevelEditorDialogueManager>();
    dialogue->Initialize();
    selector = LevelTagSelector::Create(engine::RectTransform::Create("Canvas"));
  }
  void TearDown() override {
    // The scene is taken down while the content path still holds, and the path is cleared
    // afterwards for the next test.
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // The lists as "collection: tag tag ...".
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (engine::Transform* child : selector->CategoryContainer->children()) {
      const auto* list = child->GetComponent<LevelTagCategoryList>();
      // The container may hold children that are not lists, and these are passed over.
      if (list == nullptr) continue;
      std::string line = list->CategoryNameLabel->text() + ":";
      for (engine::Transform* button : list->TagContainer->children())
        if (const auto* tag = button->GetComponent<LevelTagButton>()) line += " " + tag->TagLabel->text();
      out.push_back(line);
    }
    return out;
  }
  // Gives the first tag button in child order, or null when no list has one, which the caller must
  // check.
  LevelTagButton* FirstButton() const {
    for (engine::Transform* child : selector->CategoryContainer->children())
      if (const auto* list = child->GetComponent<LevelTagCategoryList>())
        for (engine::Transform* button : list->TagContainer->children())
          if (auto* tag = button->GetComponent<LevelTagButton>()) return tag;
    return nullptr;
  }

  LevelEditorDialogueManager* dialogue = nullptr;
  LevelTagSelector* selector = nullptr;
};

TEST_F(LevelTagSelectorTest, ItListsEveryCollectionWithItsTagsInOrderAndOnlyOnceAfterReopening) {
  ASSERT_FALSE(dialogue->GetLevelDialogueTagCollections().empty()) << "the shipped sheet has tags";
  std::vector<std::string> expected;
  // The expected lines are built in the same "collection: tag tag" form as Shown, straight from
  // the manager, so the test does not depend on particular tags in the sheet.
  for (const LevelDialogueTagCollection& collection : dialogue->GetLevelDialogueTagCollections()) {
    std::string line = collection.CollectionName + ":";
    for (const std::string& tag : collection.Tags) line += " " + tag;
    expected.push_back(line);
  }
  // Opened twice on purpose: if the second opening added to the first one's lists, each collection
  // would appear double.
  selector->Show({});
  selector->Hide();
  selector->Show({});
  EXPECT_EQ(Shown(), expected);
}

TEST_F(LevelTagSelectorTest, ATagsButtonHandsItsTagOnceAndCloses) {
  std::vector<std::string> chosen;
  selector->Show(LevelTagSelector::Callback([&chosen](std::string tag) { chosen.push_back(tag); }));
  LevelTagButton* button = FirstButton();
  ASSERT_NE(button, nullptr);
  button->OnButtonClicked();
  // The button is still read after the click closed the picker, so closing must not destroy the
  // buttons at once.
  EXPECT_EQ(chosen, std::vector<std::string>{button->Tag()});
  EXPECT_FALSE(selector->IsOpen());
  // Called on the closed picker, where a callback that was still held would add a second entry.
  selector->OnlevelTagSelected("again");
  EXPECT_EQ(chosen.size(), 1u) << "the callback is dropped on closing";
}

}  // namespace
