#pragma once
// The editor's panel of the level-file tree: nested rows that fold open and
// shut, rebuilt whenever the tree changes. It deletes the selected files with
// Delete or Backspace (after asking) and duplicates them with Control (or
// Command) and D. The row-building here also serves the level pick dialog.

#include <functional>
#include <string>
#include <vector>

#include "editor/LevelEditorEventListener.h"
#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class RectTransform;
class Toggle;
}  // namespace engine
class LevelFilesFolderDisplay;
class LevelFilesLevelDisplay;

class LevelEditorLevelFilesUI : public engine::Behaviour {
 public:
  using LevelRowTemplate = std::function<LevelFilesLevelDisplay*(engine::RectTransform* parent)>;
  using FolderRowTemplate = std::function<LevelFilesFolderDisplay*(engine::RectTransform* parent)>;
  // What a pick-dialog level row does when pressed (none in the panel).
  using PickFor = std::function<std::function<void()>(const LevelFileEntryPtr& entry)>;

  LevelRowTemplate DisplayTemplate;
  FolderRowTemplate FolderTemplate;
  engine::Ref<engine::RectTransform> ItemContainer;
  engine::Ref<engine::Toggle> BrowsingResourcesToggle;

  // The panel with its top drop target, its look from data/ui/level_files_panel.json.
  static LevelEditorLevelFilesUI* Create(engine::RectTransform* parent);

  void Populate();
  void OnBrowsingResourcesToggleChanged();

  // 0 for a character no file name may hold ("/" among them), else the character.
  static char FileCharValidation(char c);
  // The same check in the form an input field takes (characters beyond ASCII pass).
  static char32_t FileNameCharacterCheck(const std::string& text, int charIndex, char32_t addedChar);
  // Applies a row's layout, read from its file once: rows are made by the thousand.
  static void ApplyRowLayout(engine::RectTransform& row, const std::string& name);
  // A name's input field: a text box with its text label.
  static engine::InputField* MakeNameInput(const char* name, engine::RectTransform* parent);

  // The rows of one build, in sorted order.
  struct Rows {
    std::vector<engine::Ref<LevelFilesLevelDisplay>> Levels;
    std::vector<engine::Ref<LevelFilesFolderDisplay>> Folders;
  };
  // The tree's rows under a container: sorted by path ignoring case, nested
  // into their folders, folders opened as the editor's settings say. Picking
  // rows (pick given) never select; their folders only fold.
  static Rows BuildRows(engine::RectTransform* container, const LevelRowTemplate& levelRow,
                        const FolderRowTemplate& folderRow, const PickFor& pick);
  static void SortEntries(std::vector<LevelFileEntryPtr>& entries);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onTreeChanged() { Populate(); }
  // One listener for all rows: a thousand rows would each add and remove their own.
  void onSelectionChanged();
  void onLevelOpened();

  Rows _rows;
  LevelEditorEventListener _treeChanged;
  LevelEditorEventListener _selectionChanged;
  LevelEditorEventListener _levelOpened;
};
