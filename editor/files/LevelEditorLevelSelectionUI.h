#pragma once
// A pop-up list of the level-file tree from which one level is picked (a
// level for a challenge, the level a loader opens). Its folders only fold,
// without changing what the files panel keeps open; pressing a level hands
// it to the caller and the list closes a moment later. It opens nothing and
// changes nothing on disk.

#include <functional>
#include <string>

#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

class LevelEditorLevelSelectionUI : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void(LevelFileEntryPtr)>;
  // Game seconds between a pick and the list's closing.
  static constexpr float HideDelay = 0.1f;

  LevelEditorLevelFilesUI::LevelRowTemplate DisplayTemplate;
  LevelEditorLevelFilesUI::FolderRowTemplate FolderTemplate;
  engine::Ref<engine::RectTransform> ItemContainer;
  engine::Ref<engine::RectTransform> ScrollViewViewPort;

  // The dialog, its look from data/ui/level_selection_dialog.json (hidden).
  static LevelEditorLevelSelectionUI* Create(engine::RectTransform* parent);

  void Show(const Callback& onItemSelected);
  void Hide();
  void Populate();
  bool IsOpen() const;
  static char FileCharValidation(char c) { return LevelEditorLevelFilesUI::FileCharValidation(c); }

 private:
  void pick(const LevelFileEntryPtr& entry);
  engine::Routine hideAfterDelay();

  Callback _onItemSelected;
};
