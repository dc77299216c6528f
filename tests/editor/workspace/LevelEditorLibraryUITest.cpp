// The editor's object library over a small catalogue of its own: the top
// folders closed and sorted by their shown names, one row for a folder name
// met under two parents, opening and closing folders with remembered
// subfolders, trigger areas only in trigger folders, a row's press picking
// its object and the wheel scrolling the list a row a notch at least; and the game's own catalogue, whose trigger
// folder holds the trigger areas beside the receivers they fire.
#include "editor/workspace/LevelEditorLibraryUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/persistence/records/LevelObjectEntry.h"
#include "engine/Files.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "tests/TestPaths.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

const std::vector<std::string> kCatalogue = {
    "Lib/geometry/Box",       "Lib/geometry/Ramps/Ramp", "Lib/geometry/Ramps/Steep/Cliff",
    "Lib/Zone/Ramps/Odd",     "Lib/Hazards/Spikes",      "Lib/Hazards/Saw",
    "Lib/AITriggerArea/Zone", "Lib/Triggers/Button",     "Lib/Hazards/Ramps/Trap",
};

class LevelEditorLibraryUITest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // The catalogue is read from a content folder of the test's own.
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content + "/Data/LevelObjects");
    std::string values;
    for (const std::string& path : kCatalogue)
      values += std::string(values.empty() ? "" : ",") + R"({"$type":"LevelObjectEntry, Vornak","DisplayName":")" +
                path.substr(path.find_last_of('/') + 1) + R"(","PathUnderResources":")" + path +
                R"(","PreviewPathUnderResources":")" + path + R"(.png"})";
    engine::Files::WriteAllText(content + "/Data/LevelObjects/LevelObjectManifest.json",
                                R"({"$type":"List<LevelObjectEntry, Vornak>, Vornak","$values":[)" + values + "]}");
    engine::Paths::SetContentPath(content);
    library = engine::GameObject::Create("Library")->AddComponent<LevelObjectsLibraryManager>();
    library->Initialize();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    panel = LevelEditorLibraryUI::Create(engine::RectTransform::Create("SideBar"));
    // This catalogue's folders are all shown unless a test hides one.
    panel->HiddenFolders.clear();
  }
  void TearDown() override {
    EditorFixture::TearDown();
    engine::Paths::SetContentPath("");
  }

  // The rows as "name" (objects) and "[name]" (folders), indented by two spaces per depth.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (engine::Behaviour* row : panel->Rows()) {
      if (auto* folder = dynamic_cast<LibraryFolderDisplay*>(row)) {
        const float inset = folder->Container->offsetMin().x / folder->IndentPerDepth;
        out.push_back(std::string(static_cast<std::size_t>(2 * inset), ' ') + "[" + folder->FolderName->text() + "]");
      } else if (auto* item = dynamic_cast<LibraryListItemDisplay*>(row)) {
        const float inset = item->Container->offsetMin().x / item->IndentPerHierarchyDepth;
        out.push_back(std::string(static_cast<std::size_t>(2 * inset), ' ') + item->ItemName->text());
      }
    }
    return out;
  }
  LibraryFolderDisplay* Folder(const std::string& path) const {
    for (engine::Behaviour* row : panel->Rows())
      if (auto* folder = dynamic_cast<LibraryFolderDisplay*>(row); folder != nullptr && folder->FolderPath() == path)
        return folder;
    return nullptr;
  }

  LevelObjectsLibraryManager* library = nullptr;
  LevelEditorLibraryUI* panel = nullptr;
};

TEST_F(LevelEditorLibraryUITest, TopFoldersShowClosedSortedByTheirShownNamesAndAFolderNameOnce) {
  panel->FolderRenames = {{"Hazards", "Danger"}};
  panel->HiddenFolders = {"AITriggerArea"};
  panel->Populate();
  // "Ramps", met under three parents, is one name and no top folder; "Zone"
  // holds no object of its own; case does not sort.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[Danger]", "[geometry]", "[Triggers]"}));
  panel->FolderRenames = {{"Hazards", "Zzz"}};
  panel->Populate();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[geometry]", "[Triggers]", "[Zzz]"}));
}

TEST_F(LevelEditorLibraryUITest, OpeningShowsSubfoldersThenObjectsAndRemembersOpenSubfoldersOneLevelDeep) {
  panel->Populate();
  Folder("Lib/geometry")->Toggle();
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"[AITriggerArea]", "[geometry]", "  [Ramps]", "Box", "[Hazards]", "[Triggers]"}));
  Folder("Lib/geometry/Ramps")->Toggle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[AITriggerArea]", "[geometry]", "  [Ramps]", "    [Steep]", "  Ramp",
                                               "Box", "[Hazards]", "[Triggers]"}));
  Folder("Lib/geometry/Ramps/Steep")->Toggle();
  // Closing takes out everything under the folder, however deep.
  Folder("Lib/geometry")->Toggle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[AITriggerArea]", "[geometry]", "[Hazards]", "[Triggers]"}));
  // Open again: the open subfolder's objects at once, not those of its own open subfolder.
  Folder("Lib/geometry")->Toggle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[AITriggerArea]", "[geometry]", "  [Ramps]", "  Ramp", "Box",
                                               "[Hazards]", "[Triggers]"}));
  EXPECT_TRUE(panel->IsFolderOpen("Lib/geometry/Ramps/Steep"));
  EXPECT_FALSE(panel->IsFolderOpen("Lib/Never"));
}

TEST_F(LevelEditorLibraryUITest, TriggerAreasListOnlyInTriggerFolders) {
  panel->Populate();
  Folder("Lib/AITriggerArea")->Toggle();
  Folder("Lib/Triggers")->Toggle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "[AITriggerArea]",
                         "[geometry]",
                         "[Hazards]",
                         "[Triggers]",
                         "Zone",
                         "Button",
                     }));
}

TEST_F(LevelEditorLibraryUITest, PressingAnObjectRowPicksItForPlacingAndAMissingPictureShowsNone) {
  panel->Populate();
  Folder("Lib/Hazards")->Toggle();
  LibraryListItemDisplay* spikes = nullptr;
  for (engine::Behaviour* row : panel->Rows())
    if (auto* item = dynamic_cast<LibraryListItemDisplay*>(row); item != nullptr && item->ItemName->text() == "Spikes")
      spikes = item;
  ASSERT_NE(spikes, nullptr);
  EXPECT_EQ(spikes->ItemPreviewImage->sprite(), nullptr);
  engine::PointerEventData press;
  spikes->OnPointerDown(press);
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  ASSERT_NE(selection->GetSelectedLibraryItem(), nullptr);
  EXPECT_EQ(selection->GetSelectedLibraryItem()->Path(), "Lib/Hazards/Spikes");
}

// A notch of the mouse wheel moves the list by at least a row: at one unit
// a notch, the lower folders of a long list were out of a level maker's reach.
TEST_F(LevelEditorLibraryUITest, AWheelNotchScrollsTheListByAtLeastARow) {
  panel->Populate();
  auto* scroll = panel->ScrollViewViewPort->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const auto* row = static_cast<const engine::RectTransform*>(panel->Rows().front()->transform());
  const float rowHeight = engine::LayoutUtility::GetPreferredSize(*row, 1);
  ASSERT_GT(rowHeight, 0.0f);
  const float before = panel->ItemContainer->anchoredPosition().y;
  engine::PointerEventData wheel;
  wheel.scrollDelta = {0.0f, -1.0f};
  scroll->OnScroll(wheel);
  EXPECT_GE(panel->ItemContainer->anchoredPosition().y - before, rowHeight);
}

}  // namespace

// The library as the editor shows the game's own catalogue.
class ShippedLibraryTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::GameObject::Create("Library")->AddComponent<LevelObjectsLibraryManager>()->Initialize();
    panel = LevelEditorLibraryUI::Create(engine::RectTransform::Create("SideBar"));
    panel->Populate();
  }
  void TearDown() override {
    EditorFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  std::vector<std::string> Names(bool folders) const {
    std::vector<std::string> out;
    for (engine::Behaviour* row : panel->Rows()) {
      if (auto* folder = dynamic_cast<LibraryFolderDisplay*>(row); folder != nullptr && folders)
        out.push_back(folder->FolderName->text());
      if (auto* item = dynamic_cast<LibraryListItemDisplay*>(row); item != nullptr && !folders)
        out.push_back(item->ItemName->text());
    }
    return out;
  }
  LevelEditorLibraryUI* panel = nullptr;
};

TEST_F(ShippedLibraryTest, TheTriggerFolderListsEveryTriggerAreaAndEveryReceiver) {
  const std::vector<std::string> top = Names(true);
  const auto shown = [&top](const char* name) { return std::find(top.begin(), top.end(), name) != top.end(); };
  EXPECT_TRUE(shown("Triggers"));
  EXPECT_FALSE(shown("AITriggerArea")) << "trigger areas are listed in the trigger folder";
  EXPECT_FALSE(shown("Receivers"));

  LibraryFolderDisplay* triggers = nullptr;
  for (engine::Behaviour* row : panel->Rows())
    if (auto* folder = dynamic_cast<LibraryFolderDisplay*>(row);
        folder != nullptr && folder->FolderName->text() == "Triggers")
      triggers = folder;
  ASSERT_NE(triggers, nullptr);
  triggers->Toggle();
  std::vector<std::string> expected;
  for (const auto& entry : LevelObjectsLibraryManager::Instance()->GetVisibleLevelEditorObjects())
    if (entry->IsTrigger() || entry->GetParentFolderPath() == "Prefabs/LevelObjects/Triggers")
      expected.push_back(*entry->DisplayName);
  EXPECT_EQ(Names(false), expected);
  for (const char* name : {"TriggerZone", "OrTrigger", "UseButtonTrigger", "KillAllRobots", "TriggeredVFX"})
    EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
}
