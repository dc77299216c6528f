/*
 * Shows the level object catalogue as a flat list of rows that looks like a folder tree. Populate
 * scans the entries' paths, records which folder holds which subfolders, and adds rows for the top
 * folders only. Clicking a folder row flips its state and reports its path, sibling index and
 * depth to the panel, which then inserts the content rows right below it or destroys them.
 * Pressing an object row hands its entry to the selection manager. Depth is expressed only by
 * indentation, as all rows are siblings in one container.
 */
#include "editor/workspace/LevelEditorLibraryUI.h"

#include <algorithm>
#include <cctype>

#include "core/GameVersionManager.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The path without its last segment ("" for a single segment).
std::string parentOf(const std::string& path) {
  // "Objects/Enemies/Sword1" gives "Objects/Enemies".
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lastSegmentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Case-insensitive, then by code point.
bool namesBefore(const std::string& a, const std::string& b) {
  // Goes through unsigned char because std::tolower is undefined for negative values, which bytes
  // of non-ASCII names can have where char is signed.
  const auto lower = [](unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
}

// Moves a row's contents right by its depth.
void indent(engine::RectTransform* container, float inset) {
  if (container == nullptr) return;
  // Sets the left inset outright instead of adding to it, so filling a row again does not move it
  // further.
  container->SetOffsetMin({inset, container->offsetMin().y});
}

}  // namespace

// ---- folder rows

LibraryFolderDisplay* LibraryFolderDisplay::Create(engine::RectTransform* parent) {
  engine::Image* background = UIFactory::Panel("LibraryFolderDisplay", parent);
  engine::RectTransform* root = background->rectTransform();
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::RectTransform* container = UIFactory::Rect("Container", root);
  engine::RectTransform* arrow = UIFactory::Label("Arrow", container, "v")->rectTransform();
  engine::Text* name = UIFactory::Label("FolderName", container);
  // Names are data: markup characters in them are shown as they are.
  name->SetSupportRichText(false);
  UIFactory::ApplyLayout(*root, "library_folder_row");
  return UIFactory::Make<LibraryFolderDisplay>(root, [&](LibraryFolderDisplay& row) {
    row.FolderName = name;
    row.ArrowTransform = arrow;
    row.Container = container;
  });
}

void LibraryFolderDisplay::Populate(const std::string& name, const std::string& path, LevelEditorLibraryUI* libraryUI,
                                    int depth, bool isOpen) {
  _libraryUI = libraryUI;
  // The path is kept apart from the shown name, so a renamed folder is still looked up by its real
  // path.
  _folderPath = path;
  _hierarchyDepth = depth;
  _isOpen = isOpen;
  if (FolderName) FolderName->SetText(name);
  indent(Container.get(), IndentPerDepth * static_cast<float>(depth));
  refreshArrow();
}

bool LibraryFolderDisplay::IsInFolder(const std::string& path) const {
  // A folder is not inside itself. Closing one therefore keeps its own row, whose Toggle is still
  // running while the panel destroys the rows below it.
  return _folderPath != path && _folderPath.starts_with(path);
}

void LibraryFolderDisplay::OnPointerUp(engine::PointerEventData&) { Toggle(); }

void LibraryFolderDisplay::Toggle() {
  // State and arrow change before the panel is told. The sibling index is read at the time of the
  // click because rows opened or closed above may have moved this one.
  _isOpen = !_isOpen;
  refreshArrow();
  if (LevelEditorLibraryUI* library = _libraryUI.get())
    library->OnFolderOpenStateChanged(_isOpen, _folderPath, transform()->GetSiblingIndex(), _hierarchyDepth);
}

void LibraryFolderDisplay::refreshArrow() {
  if (ArrowTransform) ArrowTransform->SetLocalEulerAngles({0.0f, 0.0f, _isOpen ? -90.0f : 0.0f});
}

// ---- object rows

LibraryListItemDisplay* LibraryListItemDisplay::Create(engine::RectTransform* parent) {
  engine::Image* background = UIFactory::Panel("LibraryListItemDisplay", parent);
  engine::RectTransform* root = background->rectTransform();
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::RectTransform* container = UIFactory::Rect("Container", root);
  engine::Image* preview = UIFactory::Panel("ItemPreviewImage", container);
  // The picture does not catch the pointer, leaving presses to the row behind it.
  preview->SetRaycastTarget(false);
  engine::Text* name = UIFactory::Label("ItemName", container);
  name->SetSupportRichText(false);
  UIFactory::ApplyLayout(*root, "library_item_row");
  return UIFactory::Make<LibraryListItemDisplay>(root, [&](LibraryListItemDisplay& row) {
    row.ItemName = name;
    row.ItemBackground = background;
    row.ItemPreviewImage = preview;
    row.Container = container;
  });
}

void LibraryListItemDisplay::Populate(const std::shared_ptr<LevelObjectEntry>& item, int depth) {
  _item = item;
  _hierarchyDepth = depth;
  // A null item or a missing display name leaves the label empty.
  if (ItemName) ItemName->SetText(item != nullptr ? item->DisplayName.value_or("") : std::string());
  if (ItemPreviewImage) {
    std::shared_ptr<engine::Sprite> sprite = item != nullptr && item->PreviewPathUnderResources
                                                 ? PNGPathToSprite(*item->PreviewPathUnderResources)
                                                 : nullptr;
    // An empty preview shows nothing rather than a blank square.
    ItemPreviewImage->SetColor(sprite != nullptr ? engine::Color::white() : engine::Color::clear());
    // Comes after the colour is chosen, since the move leaves the local pointer null.
    ItemPreviewImage->SetSprite(std::move(sprite));
  }
  indent(Container.get(), IndentPerHierarchyDepth * static_cast<float>(depth));
}

bool LibraryListItemDisplay::IsInFolder(const std::string& folderPath) const {
  return _item != nullptr && _item->IsVisuallyInFolder(folderPath);
}

// Used when a folder closes, where the objects of its opened subfolders must go as well.
bool LibraryListItemDisplay::IsUnderFolderPath(const std::string& folderPath) const {
  return _item != nullptr && _item->IsSomewhereUnderneathFolder(folderPath);
}

std::shared_ptr<engine::Sprite> LibraryListItemDisplay::PNGPathToSprite(const std::string& path) {
  std::string resource = path;
  // Cuts the four characters of the extension: "icons/box.png" is loaded as "icons/box". The test
  // is case-sensitive, and a path without the suffix is used as it stands.
  if (resource.ends_with(".png")) resource.resize(resource.size() - 4);
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::LoadFromResource(resource);
  // The catalogue's pictures are made by the catalogue tool; until a picture
  // is made its row shows none.
  if (sprite == nullptr) engine::Debug::LogWarning("PNGPathToSprite, No texture with path: {}", path);
  return sprite;
}

void LibraryListItemDisplay::OnPointerDown(engine::PointerEventData&) {
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance())
    selection->SetLibraryItemPointerDown(_item);
}

// ---- the panel

LevelEditorLibraryUI* LevelEditorLibraryUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("LevelEditorLibraryUI", parent)->rectTransform();
  UIFactory::Label("Title", root, LocalizationManager::GetTranslatedString("Objects"));
  engine::RectTransform* view = UIFactory::Rect("ScrollViewViewPort", root);
  // Rows past the panel's edge are cut off and catch no clicks.
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", view);
  auto* layout = items->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(1.0f);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  // Rows keep their own height instead of being stretched over the free space.
  layout->SetChildForceExpandHeight(false);
  // The container grows with its rows; the scroll view needs that height to know how far it can
  // move.
  items->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(items);
  // A wheel notch moves the list by more than a row.
  scroll->SetScrollSensitivity(40.0f);
  UIFactory::ApplyLayout(*root, "library_panel");
  return UIFactory::Make<LevelEditorLibraryUI>(root, [&](LevelEditorLibraryUI& p) {
    // The panel makes its rows through these two functions; while one is unset, rows of that kind
    // are not created.
    p.DisplayTemplate = [](engine::RectTransform* at) { return LibraryListItemDisplay::Create(at); };
    p.FolderTemplate = [](engine::RectTransform* at) { return LibraryFolderDisplay::Create(at); };
    p.ItemContainer = items;
    p.ScrollViewViewPort = view;
    // Trigger areas are listed in the trigger folder, beside the receivers they fire.
    p.HiddenFolders = {"AITriggerArea"};
  });
}

bool LevelEditorLibraryUI::editorOnlyFilterApplies() const {
  // Outside the engine editor the filter always applies. Inside it, it applies only while the
  // toggle has turned the editor's fuller view off.
  return !GameVersionManager::IsEngineEditor() || IsEngineEditorViewDisabled;
}

std::vector<std::shared_ptr<LevelObjectEntry>> LevelEditorLibraryUI::visibleEntries() const {
  const LevelObjectsLibraryManager* library = LevelObjectsLibraryManager::Instance();
  if (library == nullptr) return {};
  return library->GetVisibleLevelEditorObjects();
}

std::string LevelEditorLibraryUI::getReplacedFolderName(const std::string& folderName) const {
  // The first matching pair wins, and a name without a pair is returned unchanged.
  for (const RenamePair& pair : FolderRenames)
    if (pair.From == folderName) return pair.To;
  return folderName;
}

bool LevelEditorLibraryUI::IsFolderOpen(const std::string& folderPath) const {
  // An unknown folder counts as closed, and the lookup adds no entry for it.
  const auto found = _folderPathOpenDictionary.find(folderPath);
  return found != _folderPathOpenDictionary.end() && found->second;
}

void LevelEditorLibraryUI::OnDisableEngineEditorViewToggleChanged() {
  // Ignores changes that arrive while the panel is being filled, which would otherwise start
  // Populate again from within itself.
  if (_isPopulating || !DisableEngineEditorFilterToggle) return;
  IsEngineEditorViewDisabled = DisableEngineEditorFilterToggle->isOn();
  Populate();
}

void LevelEditorLibraryUI::clearRows() {
  engine::RectTransform* container = ItemContainer.get();
  if (container == nullptr) return;
  // Works on a copy, because destroying a child changes the container's own list. The rows go at
  // once, so the new ones start from an empty container.
  const std::vector<engine::Transform*> children = container->children();
  for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
}

// A negative sibling index leaves the row where it was created. Null means that no row was made,
// and callers then do not advance their insertion position.
LibraryFolderDisplay* LevelEditorLibraryUI::addFolderRow(const std::string& name, const std::string& path, int depth,
                                                         bool isOpen, int siblingIndex) {
  if (!FolderTemplate || !ItemContainer) return nullptr;
  LibraryFolderDisplay* row = FolderTemplate(ItemContainer.get());
  if (row == nullptr) return nullptr;
  row->Populate(name, path, this, depth, isOpen);
  if (siblingIndex >= 0) row->transform()->SetSiblingIndex(siblingIndex);
  return row;
}

LibraryListItemDisplay* LevelEditorLibraryUI::addItemRow(const std::shared_ptr<LevelObjectEntry>& entry, int depth,
                                                         int siblingIndex) {
  if (!DisplayTemplate || !ItemContainer) return nullptr;
  LibraryListItemDisplay* row = DisplayTemplate(ItemContainer.get());
  if (row == nullptr) return nullptr;
  row->Populate(entry, depth);
  if (siblingIndex >= 0) row->transform()->SetSiblingIndex(siblingIndex);
  return row;
}

void LevelEditorLibraryUI::Populate() {
  _isPopulating = true;
  _folderPathOpenDictionary.clear();
  _parentToSubFolderMapping.clear();
  // The rebuild starts with no rows and no remembered open states, so every folder comes back
  // closed.
  clearRows();
  if (DisableEngineEditorFilterToggle)
    DisableEngineEditorFilterToggle->SetIsOnWithoutNotify(IsEngineEditorViewDisabled);

  std::vector<std::string> names;
  std::unordered_map<std::string, std::string> pathOfName;
  std::string root;
  bool hasRoot = false;
  for (const std::shared_ptr<LevelObjectEntry>& entry : visibleEntries()) {
    if (entry == nullptr) continue;
    const std::string path(entry->Path());
    // Segments are slashes plus one: "Objects/Enemies/Sword1" has 3. An entry with a single
    // segment lies in no folder and gets no row.
    const std::size_t segments = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1;
    if (segments < 2) continue;
    const std::string folderPath = parentOf(path);
    const std::string name = lastSegmentOf(folderPath);
    if (pathOfName.find(name) == pathOfName.end()) {
      names.push_back(name);
      pathOfName.emplace(name, folderPath);
      _folderPathOpenDictionary[name] = false;
    }
    if (segments >= 3) {
      // For "Objects/Props/Crates/Box" the folder is "Objects/Props/Crates" and the parent
      // "Objects/Props", so Crates is recorded once as a subfolder of Props.
      const std::string parent = parentOf(folderPath);
      std::vector<std::string>& subfolders = _parentToSubFolderMapping[parent];
      if (!holds(subfolders, folderPath)) subfolders.push_back(folderPath);
      // The shortest parent path becomes the root whose direct folders are listed. With "Objects"
      // and "Objects/Props" as parents it is "Objects". If no entry has three segments the root
      // stays empty, which matches folders of a single segment.
      if (!hasRoot || parent.size() < root.size()) {
        root = parent;
        hasRoot = true;
      }
    }
  }
  // Sorts by the name the user sees, after renaming. The stable sort keeps catalogue order for
  // names that differ only in case.
  std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
    return namesBefore(getReplacedFolderName(a), getReplacedFolderName(b));
  });
  for (const std::string& name : names) {
    // The hidden lists are compared with the real folder name, not the renamed one.
    if (editorOnlyFilterApplies() && holds(HiddenFoldersNotInEditor, name)) continue;
    if (holds(HiddenFolders, name)) continue;
    const std::string& folderPath = pathOfName.at(name);
    // Deeper folders get no row here; they appear when their parent is opened.
    if (parentOf(folderPath) != root) continue;
    addFolderRow(getReplacedFolderName(name), folderPath, 0, false, -1);
  }
  if (ScrollViewViewPort) {
    ScrollViewViewPort->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  }
  _isPopulating = false;
}

void LevelEditorLibraryUI::OnFolderOpenStateChanged(bool isOpen, const std::string& folderPath, int folderSiblingIndex,
                                                    int hierarchyDepth) {
  _folderPathOpenDictionary[folderPath] = isOpen;
  if (!isOpen) {
    // Rows() returns a separate list, so destroying rows does not disturb this loop.
    for (engine::Behaviour* row : Rows()) {
      bool under = false;
      if (const auto* folder = dynamic_cast<const LibraryFolderDisplay*>(row)) under = folder->IsInFolder(folderPath);
      if (const auto* item = dynamic_cast<const LibraryListItemDisplay*>(row))
        under = item->IsUnderFolderPath(folderPath);
      if (under) engine::DestroyImmediate(row->gameObject());
    }
    return;
  }
  const std::vector<std::shared_ptr<LevelObjectEntry>> entries = visibleEntries();
  // Insertion runs downward from the clicked row, subfolders first and then the folder's own
  // objects. A folder at index 4 with two closed subfolders and three objects fills 5 and 6, then
  // 7 to 9.
  int at = folderSiblingIndex + 1;
  const auto found = _parentToSubFolderMapping.find(folderPath);
  if (found != _parentToSubFolderMapping.end()) {
    for (const std::string& subfolder : found->second) {
      // A subfolder left open when its parent was closed comes back open, with its objects right
      // below it. They get the subfolder row's own depth, just as when that row is opened by a
      // click.
      const bool subfolderOpen = IsFolderOpen(subfolder);
      if (addFolderRow(lastSegmentOf(subfolder), subfolder, hierarchyDepth + 1, subfolderOpen, at) != nullptr) ++at;
      if (!subfolderOpen) continue;
      for (const std::shared_ptr<LevelObjectEntry>& entry : entries)
        if (entry != nullptr && entry->IsVisuallyInFolder(subfolder) && addItemRow(entry, hierarchyDepth + 1, at)) ++at;
    }
  }
  for (const std::shared_ptr<LevelObjectEntry>& entry : entries)
    if (entry != nullptr && entry->IsVisuallyInFolder(folderPath) && addItemRow(entry, hierarchyDepth, at)) ++at;
}

std::vector<engine::Behaviour*> LevelEditorLibraryUI::Rows() const {
  std::vector<engine::Behaviour*> rows;
  const engine::RectTransform* container = ItemContainer.get();
  if (container == nullptr) return rows;
  // The result follows sibling order from top to bottom; a child that is neither kind of row is
  // left out.
  for (engine::Transform* child : container->children()) {
    if (auto* folder = child->GetComponent<LibraryFolderDisplay>())
      rows.push_back(folder);
    else if (auto* item = child->GetComponent<LibraryListItemDisplay>())
      rows.push_back(item);
  }
  return rows;
}
