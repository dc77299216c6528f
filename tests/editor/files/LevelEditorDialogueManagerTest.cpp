// The dialogue tag sheet: collections and tags in sheet order, and the random tag.

#include "editor/files/LevelEditorDialogueManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

// "Name: tag, tag; Name: ..." for comparing whole results at once.
std::string Describe(const std::vector<LevelDialogueTagCollection>& collections) {
  std::string out;
  for (const LevelDialogueTagCollection& collection : collections) {
    out += collection.CollectionName + ":";
    // The blank goes before the tag, so a collection without tags reads "Empty:;".
    for (const std::string& tag : collection.Tags) out += " " + tag;
    out += ";";
  }
  return out;
}

TEST(LevelEditorDialogueManager, TheSheetIsReadInOrderAroundBlanksAndOddLines) {
  // The first line is dropped as a heading. A blank first column continues the last collection, so
  // "\tcalm" joins Crowd; "\torphan" has none before it and is lost. Columns after the second are
  // ignored, and a repeated name opens a second collection.
  const struct {
    const char* sheet;
    const char* expected;
  } cases[] = {
      {"Collection\tTag\n", ""},
      {"", ""},
      {"h\nCrowd\thype\n\tcalm\nEnemies\trobots\n", "Crowd: hype calm;Enemies: robots;"},
      {"h\r\n  Crowd \t hype \r\n\t\t \r\n \t\n\tcalm\r\n", "Crowd: hype calm;"},
      {"h\nEmpty\t\nNext\tx\textra\tcolumns\n", "Empty:;Next: x;"},
      {"h\nOnlyOneColumn\n", "OnlyOneColumn:;"},
      {"h\n\torphan\nA\ta\nA\ta\n", "A: a;A: a;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(LevelEditorDialogueManager::ParseSpreadSheet(c.sheet)), c.expected) << c.sheet;
}

class LevelEditorDialogueManagerTest : public engine::testing::EngineFixture {};

TEST_F(LevelEditorDialogueManagerTest, TheShippedSheetLoadsAndRandomTagsComeFromIt) {
  auto* tags = engine::GameObject::Create("Tags")->AddComponent<LevelEditorDialogueManager>();
  // Before Initialize there are no tags, and the answer is an empty text.
  EXPECT_EQ(tags->GetRandomTag(), "");
  tags->Initialize();
  std::set<std::string> all;
  for (const LevelDialogueTagCollection& collection : tags->GetLevelDialogueTagCollections())
    all.insert(collection.Tags.begin(), collection.Tags.end());
  // Rules out a nearly empty sheet, on which the comparison below would prove little.
  ASSERT_GT(all.size(), 3u);
  EXPECT_TRUE(all.contains("robots"));
  std::set<std::string> drawn;
  // The draws must hit all tags at least once. With 20 evenly drawn tags, 400 draws miss one about
  // once in 40 million runs; a much longer sheet needs more draws.
  for (int i = 0; i < 400; ++i) drawn.insert(tags->GetRandomTag());
  EXPECT_EQ(drawn, all);
}

}  // namespace
