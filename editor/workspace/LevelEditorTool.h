#pragma once
// The gizmo tools of the editor. LevelEditorGizmo is what the tool manager
// asks of every registered gizmo (the view cube included); LevelEditorTool is
// the base of the gizmos that follow the selection: when the gizmo shows,
// where it stands on the tool camera's screen and how it turns, and how it is
// told that the selection, the tool, the pause or a dialog changed.

#include <vector>

#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
class ObjectPlacedInLevel;

class LevelEditorGizmo : public engine::Behaviour {
 public:
  virtual bool IsMouseOverTool() const { return false; }
  // Dragging, rotating or scaling.
  virtual bool IsToolAtWork() const { return false; }
  virtual std::vector<engine::Vector3> GetNonSelectedMoveToolDirections() const { return {}; }
};

class LevelEditorTool : public LevelEditorGizmo {
 public:
  engine::Ref<engine::Camera> ToolCamera;
  LevelEditorToolType ToolType = LevelEditorToolType::DragFreely;
  bool CenterAtBottom = false;
  bool RespectObjectChildSelections = false;

  // Whether the pointer is over a user-interface element.
  static bool IsPointerOverCanvas();

  virtual void onSelectionChanged();
  virtual void refreshVisibility();
  virtual void Show();
  virtual void stopToolDragging() {}
  virtual void onToolDisabled() {}
  virtual void synchPositionToSelectedItems();
  virtual engine::Vector3 getAverageWorldPosition(const std::vector<ObjectPlacedInLevel*>& selection) const;

  // The gizmo's local position in front of the tool camera that puts it on
  // the screen point the main camera shows at that viewport point (the two
  // cameras share the viewport).
  static engine::Vector3 ToolLocalPositionFor(const engine::Vector3& viewport, const engine::Camera& toolCamera,
                                              float localZ);

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override { synchPositionToSelectedItems(); }
  // The placement manager's selection, in a list the tool keeps from frame to frame.
  const std::vector<ObjectPlacedInLevel*>& currentSelection();

 private:
  void refreshAndStop() {
    refreshVisibility();
    stopToolDragging();
  }
  void onSelectionEvent() { onSelectionChanged(); }
  bool _hasListeners = false;
  std::vector<ObjectPlacedInLevel*> _selection;
};
