/*
 * Turns the files manager's flat list of levels and folders into nested rows and keeps the panel
 * in step with the disk. BuildRows sorts the entries, makes their rows, hangs them under their
 * folders' rows and then folds the folders as stored. Populate runs it for the panel, and the
 * tree-changed event runs Populate, so deleting and duplicating change the disk first and then
 * dispatch that event rather than touch any row. The rows kept in _rows let selection and
 * level-opened events repaint without a rebuild.
 */
#include "editor/files/LevelEditorLevelFilesUI.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelFilesFolderDisplay.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "editor/files/LevelFolderDropTarget.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayout.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

void dispatchTreeChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorFileTreeChanged);
}

// "A/B/x" gives "A/B"; a top-level "x" gives the empty path, which is the levels folder itself.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void destroyChildren(engine::RectTransform* container) {
  if (container == nullptr) return;
  // Loops over a copy, so changes to the container's own child list during the loop cannot disturb
  // it.
  const std::vector<engine::Transform*> old = container->children();
  for (engine::Transform* child : old) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }
}

}  // namespace

// ---------------------------------------------------------------- names

char LevelEditorLevelFilesUI::FileCharValidation(char c) {
  // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the
  // control-character test below; as unsigned it is 195 and passes.
  const auto code = static_cast<unsigned char>(c);
  if (code < 0x20 || code == 0x7F) return 0;
  return std::string_view("/\\:<>\"|?*").find(c) == std::string_view::npos ? c : 0;
}

char32_t LevelEditorLevelFilesUI::FileNameCharacterCheck(const std::string&, int, char32_t addedChar) {
  // Must come before the narrowing cast: U+012F cut to one byte is 0x2F, a "/", and would be
  // refused. Only single characters are judged here; rules on whole names, such as no "." at the
  // end, are left to the files manager.
  if (addedChar >= 0x80) return addedChar;
  return FileCharValidation(static_cast<char>(addedChar)) == 0 ? 0 : addedChar;
}

void LevelEditorLevelFilesUI::ApplyRowLayout(engine::RectTransform& row, const std::string& name) {
  static std::unordered_map<std::string, std::shared_ptr<engine::UILayout>> layouts;
  auto found = layouts.find(name);
  if (found == layouts.end()) {
    std::string error;
    std::shared_ptr<engine::UILayout> layout = engine::UILayout::Load(name, error);
    if (!layout) engine::Debug::LogWarning("[UI] {}", error);
    // A failed load is kept as a null layout, so a bad file is warned about once instead of once
    // per row and is not tried again during the run. Such rows simply keep the look they were
    // built with.
    found = layouts.emplace(name, std::move(layout)).first;
  }
  if (found->second) found->second->Apply(row);
}

engine::InputField* LevelEditorLevelFilesUI::MakeNameInput(const char* name, engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  engine::Text* text = UIFactory::Label("Text", rect);
  // A file name is shown literally, never read as markup.
  text->SetSupportRichText(false);
  auto* field = rect->gameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(text);
  return field;
}

// ---------------------------------------------------------------- building

LevelEditorLevelFilesUI* LevelEditorLevelFilesUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("LevelEditorLevelFilesUI", parent)->rectTransform();
  engine::Image* top = UIFactory::Panel("TopLevelDropTarget", root);
  UIFactory::Label("Label", top->rectTransform(), LocalizationManager::GetTranslatedString("Levels"));
  UIFactory::Make<LevelFolderDropTarget>(top->rectTransform(), [&](LevelFolderDropTarget& target) {
    // This target stands for the levels folder itself, which has no row of its own to drop on.
    target.IsTopLevelDirectoryDropTarget = true;
    target.OnDraggingOverImageToChange = top;
  });
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", root);
  items->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  engine::Toggle* resources = UIFactory::MakeToggle("BrowsingResourcesToggle", root);
  UIFactory::ApplyLayout(*root, "level_files_panel");
  auto* panel = UIFactory::Make<LevelEditorLevelFilesUI>(root, [&](LevelEditorLevelFilesUI& p) {
    p.DisplayTemplate = [](engine::RectTransform* at) { return LevelFilesLevelDisplay::Create(at); };
    p.FolderTemplate = [](engine::RectTransform* at) { return LevelFilesFolderDisplay::Create(at); };
    p.ItemContainer = items;
    p.BrowsingResourcesToggle = resources;
  });
  // The handler ignores the delivered value and reads the toggle itself.
  resources->onValueChanged.AddListener(
      engine::Delegate<void(bool)>::Bind(panel, [panel](bool) { panel->OnBrowsingResourcesToggleChanged(); }));
  return panel;
}

// A folder's path is a prefix of its contents' paths, so it sorts before them; BuildRows relies on
// this. The contents need not follow directly: "A b" falls between "A" and "A/x", as a blank sorts
// before "/". Paths that differ only in case keep their incoming order.
void LevelEditorLevelFilesUI::SortEntries(std::vector<LevelFileEntryPtr>& entries) {
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::stable_sort(entries.begin(), entries.end(), [&lower](const LevelFileEntryPtr& a, const LevelFileEntryPtr& b) {
    return std::lexicographical_compare(
        a->PathUnderLevelsFolder.begin(), a->PathUnderLevelsFolder.end(), b->PathUnderLevelsFolder.begin(),
        b->PathUnderLevelsFolder.end(), [&lower](char x, char y) {
          // Compared as unsigned, bytes above 0x7F sort after ASCII on platforms with signed char
          // too.
          return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
  });
}

// Works in three passes: make all rows directly under the container, move the nested ones into
// their folders, then set the folding. The old rows are gone even when a missing template makes
// the result empty.
LevelEditorLevelFilesUI::Rows LevelEditorLevelFilesUI::BuildRows(engine::RectTransform* container,
                                                                 const LevelRowTemplate& levelRow,
                                                                 const FolderRowTemplate& folderRow,
                                                                 const PickFor& pick) {
  Rows built;
  destroyChildren(container);
  if (container == nullptr || !levelRow || !folderRow) return built;
  std::vector<LevelFileEntryPtr> entries = LevelEditorFilesManager::GetLevelFilesAndFolders(true);
  SortEntries(entries);
  const bool picking = static_cast<bool>(pick);
  // Folder rows by their path: each entry goes into its parent's row.
  std::unordered_map<std::string, LevelFilesFolderDisplay*> folders;
  std::vector<std::pair<LevelFileEntryPtr, engine::GameObject*>> rows;
  rows.reserve(entries.size());
  for (const LevelFileEntryPtr& entry : entries) {
    if (entry->IsFolder) {
      LevelFilesFolderDisplay* row = folderRow(container);
      if (row == nullptr) continue;
      row->Populate(entry, picking);
      folders.emplace(entry->PathUnderLevelsFolder, row);
      rows.emplace_back(entry, row->gameObject());
      built.Folders.emplace_back(row);
    } else {
      LevelFilesLevelDisplay* row = levelRow(container);
      if (row == nullptr) continue;
      // pick runs now, once per level; the function it returns is what the row gets as its press
      // action.
      row->Populate(entry, picking ? pick(entry) : nullptr);
      rows.emplace_back(entry, row->gameObject());
      built.Levels.emplace_back(row);
    }
  }
  // Rows are moved in sorted order and each goes in last, so every folder lists its contents
  // sorted. "A/x" has depth 2 and goes into the row of "A"; "x" has depth 1 and stays in the
  // container, as does a row whose folder has no row.
  for (const auto& [entry, row] : rows) {
    if (LevelEditorFilesManager::GetPathDepth(entry->PathUnderLevelsFolder) < 2) continue;
    const auto folder = folders.find(parentOf(entry->PathUnderLevelsFolder));
    if (folder != folders.end()) folder->second->AddFolderItem(row);
  }
  // Without the data manager every folder starts shut.
  const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  // Deepest first, so that each folder counts its open sub-folders' rows.
  for (auto it = built.Folders.rbegin(); it != built.Folders.rend(); ++it) {
    LevelFilesFolderDisplay* row = it->get();
    // The state has just been read from the settings, so it is not stored back. Sorted order puts
    // "A" before "A/B", so the reverse walk settles "A/B" before "A" adds up its height.
    row->SetIsOpen(levels != nullptr && levels->IsFolderPathToggledOpen(row->GetFolderPath()), false);
  }
  return built;
}

// ---------------------------------------------------------------- the panel

void LevelEditorLevelFilesUI::Start() {
  if (BrowsingResourcesToggle) BrowsingResourcesToggle->gameObject()->SetActive(false);
  // Start lists nothing itself: rows appear with a call to Populate or the first tree-changed
  // event.
  _treeChanged.Listen(GlobalEvents::LevelEditorFileTreeChanged,
                      engine::Delegate<void()>::Bind(this, &LevelEditorLevelFilesUI::onTreeChanged));
  _selectionChanged.Listen(GlobalEvents::LevelEditorSelectionChanged,
                           engine::Delegate<void()>::Bind(this, &LevelEditorLevelFilesUI::onSelectionChanged));
  _levelOpened.Listen(GlobalEvents::LevelEditorLevelOpened,
                      engine::Delegate<void()>::Bind(this, &LevelEditorLevelFilesUI::onLevelOpened));
}

void LevelEditorLevelFilesUI::OnDestroy() {
  // The listeners are bound to this panel, so they must stop before it goes.
  _treeChanged.Stop();
  _selectionChanged.Stop();
  _levelOpened.Stop();
}

void LevelEditorLevelFilesUI::onSelectionChanged() {
  for (const auto& row : _rows.Levels)
    if (row) row->SetSelected(true);
  // Folder rows ignore the flag and ask the selection manager, so passing true does not mark
  // unselected folders.
  for (const auto& row : _rows.Folders)
    if (row) row->SetSelected(true);
}

void LevelEditorLevelFilesUI::onLevelOpened() {
  for (const auto& row : _rows.Levels)
    if (row) row->RefreshOpenMark();
}

void LevelEditorLevelFilesUI::Populate() {
  const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  // Set without notifying: the toggle's handler calls Populate, which would otherwise start itself
  // again.
  if (BrowsingResourcesToggle && levels != nullptr)
    BrowsingResourcesToggle->SetIsOnWithoutNotify(levels->IsUsingResourcesFolder());
  // BuildRows destroys the old rows, so the references to them are replaced in the same step. The
  // null pick makes these ordinary panel rows that can be selected and renamed.
  _rows = BuildRows(ItemContainer.get(), DisplayTemplate, FolderTemplate, nullptr);
}

void LevelEditorLevelFilesUI::OnBrowsingResourcesToggleChanged() {
  // The setting is stored before Populate, which copies it back into the toggle; the other way
  // round the press would be undone. A missing toggle counts as off.
  if (LevelEditorDataManager* levels = LevelEditorDataManager::Instance())
    levels->SetIsUsingResourcesFolder(BrowsingResourcesToggle && BrowsingResourcesToggle->isOn());
  Populate();
  dispatchTreeChanged();
}

void LevelEditorLevelFilesUI::Update() {
  using engine::Input;
  using engine::KeyCode;
  // Backspace and D are typing keys as well, so nothing below runs while hot keys are off.
  if (!InputManager::HotKeysEnabled()) return;
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  if (selection == nullptr || selection->GetSelectedFileItems().empty()) return;
  if (Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace)) {
    DeleteConfirmationDialog* dialog = DeleteConfirmationDialog::Current();
    if (dialog == nullptr) return;
    // The answer comes later, when the selection may have changed. The copy makes sure that what
    // is deleted is what the dialog listed, and its shared pointers keep the entries alive until
    // then.
    const std::vector<LevelFileEntryPtr> entries = selection->GetSelectedFileItems();
    dialog->Show(entries, DeleteConfirmationDialog::Action::Bind(this, [entries] {
                   if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance()) files->DeleteAll(entries);
                   dispatchTreeChanged();
                 }));
    return;
  }
  if (Input::GetKeyDown(KeyCode::D) && InputManager::IsControlOrAppleDown()) {
    // Copied so that the list stays fixed even if the selection changes while the files are being
    // duplicated.
    const std::vector<LevelFileEntryPtr> entries = selection->GetSelectedFileItems();
    if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance()) files->DuplicateAll(entries);
    dispatchTreeChanged();
  }
}
