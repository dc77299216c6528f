#pragma once
// The select tool: with it active, a rectangle dragged over the level view
// adds every visible placed object of the current difficulty group whose
// centre falls inside to the selection. It only adds; it needs no selection
// and does not follow one.

#include "editor/workspace/LevelEditorTool.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

class SelectTool : public LevelEditorTool {
 public:
  // The gizmo, with the band on a screen canvas of its own (one unit a
  // pixel), tuned by data/templates/editor/SelectTool.json.
  static engine::Template MakeTemplate();

  void SetBand(engine::RectTransform* band);
  engine::RectTransform* GetBand() const { return _rectTransform.get(); }
  bool IsDrawing() const;

  // Whether a screen point lies in the rectangle spanned by two corners:
  // the low edges are inside, the high edges outside.
  static bool Encloses(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& point);

  void refreshVisibility() override;
  void onToolDisabled() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void showBand(bool shown);
  void selectEnclosed(const engine::Vector3& end);

  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector3 _startingMousePosition = engine::Vector3::zero();
};
