#pragma once
// The label that follows the pointer while something is dragged out of the
// editor's side panels: the library item's name, the dragged level file's
// path, or "<multiple items>" for several files.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class DraggedItemDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DraggedTitleLabel;

  // The label, its look from data/ui/dragged_item_display.json (hidden).
  static DraggedItemDisplay* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  // What the label reads for the editor's selections now.
  static std::string TitleForSelection();

 protected:
  void Update() override;

 private:
  // The parent's rectangle as the drag began: the label crosses it with the pointer.
  engine::Rect _parentRect;
};
