#pragma once
// Where dragged level files can be dropped: every folder row carries one, and
// one at the top of the files panel stands for the levels folder itself.
// While a file drag passes over it, it is the dragging manager's current
// target and lights up; a drop moves the selected files into its folder.

#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Graphic;
}

class LevelFolderDropTarget : public engine::Behaviour, public engine::IPointerExitHandler {
 public:
  bool IsTopLevelDirectoryDropTarget = false;
  engine::Color OnDraggingOverColor = engine::Color(0.3f, 0.5f, 0.8f, 1.0f);
  engine::Ref<engine::Graphic> OnDraggingOverImageToChange;

  void SetItem(const LevelFileEntryPtr& item);
  const LevelFileEntryPtr& GetItem() const { return _item; }
  void OnPointerEnter();
  void OnPointerExit(engine::PointerEventData&) override { StopHighlighting(); }
  void OnDrop();
  void StopHighlighting();

  // The first drop target under the pointer, front to back; null when none.
  static LevelFolderDropTarget* GetTopDroppableObject();

 protected:
  void Awake() override;

 private:
  void rememberColor();

  LevelFileEntryPtr _item;
  engine::Color _preDraggingOverColor;
};
