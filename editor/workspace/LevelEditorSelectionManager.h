#pragma once
// The selections of the editor's side panels: the library item chosen for
// placing and the level files and folders selected in the files panel.
// Selecting a scene object clears both.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "editor/files/LevelFileEntry.h"

class LevelEditorSelectionManager : public Singleton<LevelEditorSelectionManager> {
 public:
  using FileEntry = LevelFileEntryPtr;

  // Empty file selection; a change of the file tree clears both selections.
  void Initialize();

  // A press on a library row: ignored when another of the entry may not be
  // placed; else it is the library item, and without the multi-select key a
  // library drag is armed.
  void SetLibraryItemPointerDown(const std::shared_ptr<LevelObjectEntry>& entry);
  const std::shared_ptr<LevelObjectEntry>& GetSelectedLibraryItem() const { return _libraryItemSelected; }
  bool IsLibraryItemSelected(const LevelObjectEntry* entry) const {
    return entry != nullptr && _libraryItemSelected.get() == entry;
  }

  void SetFileItemPointerDown(const FileEntry& item);
  void SetFileItemPointerUp(const FileEntry& item);
  const std::vector<FileEntry>& GetSelectedFileItems() const { return _fileItemsSelected; }
  bool IsFileItemSelected(const FileEntry& item) const;

  // Clears both; "LevelEditorSelectionChanged" only when something was selected.
  void ClearFileAndLibrarySelections();

 protected:
  void OnDestroy() override;

 private:
  void onFileTreeChanged() { ClearFileAndLibrarySelections(); }

  std::shared_ptr<LevelObjectEntry> _libraryItemSelected;
  std::vector<FileEntry> _fileItemsSelected;
  bool _hasListener = false;
};
