#pragma once
// One folder in the files panel or the level pick dialog: it folds open and
// shut (the panel remembers the state in the editor's settings), holds the
// rows inside it and grows to show them. In the panel a press selects it, a
// click folds it and a second click soon after starts renaming it; in the
// pick dialog ("folding only") it only folds, and nothing is stored. Its
// panel refreshes its selection colours when the selection changes.

#include <string>

#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine
class LevelFolderDropTarget;

class LevelFilesFolderDisplay : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IDragHandler {
 public:
  engine::Ref<engine::Text> FolderName;
  engine::Ref<engine::InputField> FolderNameInput;
  engine::Ref<engine::RectTransform> ArrowTransform;
  engine::Ref<engine::RectTransform> LayoutContainer;
  float ItemHeight = 24.0f;
  engine::Ref<engine::Image> ItemBackground;
  engine::Color SelectedColor = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
  engine::Color SelectedBGColor = engine::Color(0.2f, 0.3f, 0.45f, 1.0f);
  float DoubleClickThreshold = 0.4f;
  engine::Ref<LevelFolderDropTarget> DropTarget;

  // A row, its look from data/ui/level_files_folder_row.json.
  static LevelFilesFolderDisplay* Create(engine::RectTransform* parent);

  void Populate(const LevelFileEntryPtr& item, bool foldingOnly);
  void SetIsOpen(bool shouldBeOpen, bool shouldStoreState);
  void ToggleOpen() { SetIsOpen(!_isOpen, true); }
  void UpdateText(const std::string& inputValue);
  void SetSelected(bool value);
  // Puts a row at the end of the folder's rows.
  void AddFolderItem(engine::GameObject* row);
  float GetLayoutContainerHeight() const;
  void ReduceHeight(float amount);
  bool IsInFolder(const std::string& folderPath) const;
  bool IsOpen() const { return _isOpen; }
  const std::string& GetFolderPath() const { return _folderPath; }
  const LevelFileEntryPtr& GetItem() const { return _item; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData&) override {}

 private:
  void setMinHeight(float height);

  std::string _folderPath;
  bool _isOpen = false;
  LevelFileEntryPtr _item;
  engine::Color _normalTextColor;
  engine::Color _normalBGColor;
  float _lastPointerUpTime = -1000.0f;
  bool _foldingOnly = false;
};
