#pragma once
// One level in the files panel or the level pick dialog. In the panel a
// press selects it (adding or removing with the multi-select key), a click
// opens it (asking first about unsaved changes), a second click soon after
// starts renaming it in place, and the selection shows in its colours; the
// open level's icon is turned. In the pick dialog a press hands the level to
// the dialog and nothing else happens. Its panel refreshes the colours and
// the icon when the selection or the open level changes.

#include <functional>
#include <string>

#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class LevelFilesLevelDisplay : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IDragHandler {
 public:
  using ItemSelected = std::function<void()>;

  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::InputField> ItemNameInput;
  engine::Ref<engine::Image> ItemBackground;
  engine::Ref<engine::RectTransform> LevelIcon;
  engine::Color SelectedColor = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
  engine::Color SelectedBGColor = engine::Color(0.2f, 0.3f, 0.45f, 1.0f);
  float DoubleClickThreshold = 0.4f;

  // A row, its look from data/ui/level_files_level_row.json.
  static LevelFilesLevelDisplay* Create(engine::RectTransform* parent);

  void Populate(const LevelFileEntryPtr& levelFileEntry, ItemSelected onItemSelected = nullptr);
  void UpdateText(const std::string& inputValue);
  void SetSelected(bool value);
  bool IsInFolder(const std::string& folderPath) const;
  void OpenThisLevel();
  const LevelFileEntryPtr& GetItem() const { return _item; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData&) override {}
  // Turns the icon for the level open in the editor.
  void RefreshOpenMark();

 private:
  LevelFileEntryPtr _item;
  engine::Color _normalTextColor;
  engine::Color _normalBGColor;
  float _lastPointerUpTime = -1000.0f;
  ItemSelected _onItemSelected;
};
