// The paged emote grid: the next-page button cycles the pages (ten emotes at
// four a page hold 4, 4 and 2 icons; nine at three cycle 0, 1, 2, 0), icons
// hide their names, and the slide button toggles the grid out and in.
#include "modes/EmoteSelectionGridUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteManager.h"

namespace {

// Checks paging and opening of the emote grid without a real match: a fixture builds a bare
// canvas, an emote manager and a grid that reads its emotes from that manager. The test refills
// the manager, sets the page size and clicks through the pages while the grid is still closed. It
// then uses the icons left by the last click to check their hidden names, and finally toggles the
// grid open and shut.
class EmoteSelectionGridUITest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    grid = EmoteSelectionGridUI::Create("Grid", canvas);
    grid->Initialize(nullptr, emotes, nullptr);
  }
  // Position 0 stays a blank entry, so the count emotes sit at positions 1 to count. The active
  // limit is raised to match, or it could cut the list short before paging sees it.
  void Catalogue(int count) {
    emotes->Emotes.resize(1);
    for (int i = 0; i < count; ++i) emotes->Emotes.push_back(EmoteDefinition{"E" + std::to_string(i)});
    emotes->MaxNumActiveEmotes = count;
  }

  EmoteManager* emotes = nullptr;
  engine::RectTransform* canvas = nullptr;
  EmoteSelectionGridUI* grid = nullptr;
};

TEST_F(EmoteSelectionGridUITest, TheNextPageButtonCyclesThePages) {
  struct Case {
    int emotes, perPage;
    std::vector<int> pages, icons;
  };
  // Both cases make three pages, so the fourth click lands on page 1 again. Each case must
  // therefore end back on page 0, because the same grid serves the next one and its expected pages
  // count from there.
  for (const Case& c : {Case{10, 4, {1, 2, 0, 1}, {4, 2, 4, 4}}, Case{9, 3, {1, 2, 0, 1}, {3, 3, 3, 3}}}) {
    Catalogue(c.emotes);
    grid->EmotesPerPage = c.perPage;
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      grid->OnNextPageClicked();
      EXPECT_EQ(grid->CurrentPage(), c.pages[i]) << c.emotes << " click " << i;
      EXPECT_EQ(grid->Icons().size(), static_cast<std::size_t>(c.icons[i])) << c.emotes << " click " << i;
    }
    while (grid->CurrentPage() != 0) grid->OnNextPageClicked();
  }
  ASSERT_FALSE(grid->Icons().empty());
  EXPECT_FALSE(grid->Icons()[0]->EmoteNameLabel->gameObject()->activeSelf()) << "grid icons hide their names";
  EXPECT_FALSE(grid->IsActive());
  grid->OnSlideButtonClicked();
  EXPECT_TRUE(grid->IsActive());
  grid->OnSlideButtonClicked();
  EXPECT_FALSE(grid->IsActive());
}

}  // namespace
