#pragma once
// The editor's object library in the side bar: the catalogue as a tree of
// folders, one row per placeable object with its picture. Populating shows
// the top folders closed; opening a folder inserts its subfolders and its
// objects below it, closing takes out everything under it. Pressing an
// object's row picks it for placing and starts the drag into the level.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "levels/data/LevelObjectsLibraryManager.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

class LevelEditorLibraryUI;
class LevelObjectEntry;

// A folder's row: its name and an arrow turned down while it is open.
class LibraryFolderDisplay : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Text> FolderName;
  engine::Ref<engine::RectTransform> ArrowTransform;
  engine::Ref<engine::RectTransform> Container;
  float IndentPerDepth = 14.0f;

  static LibraryFolderDisplay* Create(engine::RectTransform* parent);

  void Populate(const std::string& name, const std::string& path, LevelEditorLibraryUI* libraryUI, int depth,
                bool isOpen);
  // The row's folder lies under the path (and is not that folder).
  bool IsInFolder(const std::string& path) const;
  const std::string& FolderPath() const { return _folderPath; }
  bool IsOpen() const { return _isOpen; }

  void OnPointerDown(engine::PointerEventData&) override {}
  // Opens or closes the folder.
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void Toggle();

 private:
  void refreshArrow();

  engine::Ref<LevelEditorLibraryUI> _libraryUI;
  std::string _folderPath;
  bool _isOpen = false;
  int _hierarchyDepth = 0;
};

// An object's row: its name and picture; a press picks it for placing.
class LibraryListItemDisplay : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IDragHandler {
 public:
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::Image> ItemBackground;
  engine::Ref<engine::Image> ItemPreviewImage;
  engine::Ref<engine::RectTransform> Container;
  float IndentPerHierarchyDepth = 14.0f;

  static LibraryListItemDisplay* Create(engine::RectTransform* parent);

  void Populate(const std::shared_ptr<LevelObjectEntry>& item, int depth);
  bool IsInFolder(const std::string& folderPath) const;
  bool IsUnderFolderPath(const std::string& folderPath) const;
  const std::shared_ptr<LevelObjectEntry>& GetItem() const { return _item; }
  // The picture at that content path (".png" dropped), or none: a missing
  // picture leaves the row's preview empty.
  static std::shared_ptr<engine::Sprite> PNGPathToSprite(const std::string& path);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  // The drag into the level is the dragging manager's; the row does nothing.
  void OnPointerUp(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}

 private:
  std::shared_ptr<LevelObjectEntry> _item;
  int _hierarchyDepth = 0;
};

class LevelEditorLibraryUI : public engine::Behaviour {
 public:
  using FolderRowTemplate = std::function<LibraryFolderDisplay*(engine::RectTransform*)>;
  using ItemRowTemplate = std::function<LibraryListItemDisplay*(engine::RectTransform*)>;

  // Folder names never shown at the top.
  std::vector<std::string> HiddenFolders;
  // Folder names hidden in the game (and in the engine's editor unless its filter is off).
  std::vector<std::string> HiddenFoldersNotInEditor;
  // Display names for folder names.
  std::vector<RenamePair> FolderRenames;
  ItemRowTemplate DisplayTemplate;
  FolderRowTemplate FolderTemplate;
  engine::Ref<engine::RectTransform> ItemContainer;
  engine::Ref<engine::RectTransform> ScrollViewViewPort;
  engine::Ref<engine::Toggle> DisableEngineEditorFilterToggle;
  // The filter toggle's state, kept across repopulations and scene reloads.
  static inline bool IsEngineEditorViewDisabled = false;

  static LevelEditorLibraryUI* Create(engine::RectTransform* parent);

  void Populate();
  void OnFolderOpenStateChanged(bool isOpen, const std::string& folderPath, int folderSiblingIndex, int hierarchyDepth);
  bool IsFolderOpen(const std::string& folderPath) const;
  std::string getReplacedFolderName(const std::string& folderName) const;
  void OnDisableEngineEditorViewToggleChanged();

  // The rows in display order.
  std::vector<engine::Behaviour*> Rows() const;

 private:
  bool editorOnlyFilterApplies() const;
  void clearRows();
  LibraryFolderDisplay* addFolderRow(const std::string& name, const std::string& path, int depth, bool isOpen,
                                     int siblingIndex);
  LibraryListItemDisplay* addItemRow(const std::shared_ptr<LevelObjectEntry>& entry, int depth, int siblingIndex);
  std::vector<std::shared_ptr<LevelObjectEntry>> visibleEntries() const;

  std::unordered_map<std::string, bool> _folderPathOpenDictionary;
  std::unordered_map<std::string, std::vector<std::string>> _parentToSubFolderMapping;
  bool _isPopulating = false;
};
