#pragma once
// Knows the editor's active tool and the gizmos that registered with it, and
// answers whether the pointer is over a gizmo or a gizmo is at work. The
// number keys choose the tool (also outside the editor, where it only
// changes the remembered tool).

#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

enum class LevelEditorToolType : std::int32_t { DragFreely = 0, Move = 1, Scale = 2, Rotate = 3, Select = 4 };

class LevelEditorGizmo;

class LevelEditorToolManager : public Singleton<LevelEditorToolManager> {
 public:
  // Stores the tool and dispatches "LevelEditorToolChanged" when it differs.
  void SetActiveTool(LevelEditorToolType tool);
  LevelEditorToolType GetActiveToolType() const { return _toolType; }
  // The active tool without a manager in the scene: DragFreely.
  static LevelEditorToolType ActiveToolType() {
    const LevelEditorToolManager* manager = Instance();
    return manager != nullptr ? manager->_toolType : LevelEditorToolType::DragFreely;
  }

  // Each gizmo registers itself as it starts.
  void OnMoveToolCreated(LevelEditorGizmo* tool);
  void OnRotationToolCreated(LevelEditorGizmo* tool);
  void OnScaleToolCreated(LevelEditorGizmo* tool);
  void OnSelectToolCreated(LevelEditorGizmo* tool);
  void OnSceneViewRotatorCreated(LevelEditorGizmo* rotator);

  // False unless the move, scale and rotation gizmos and the view cube are
  // all registered; then whether the pointer is over one of them.
  bool IsMouseOverAnyTool() const;
  // False unless the move, scale and rotation gizmos are registered; then
  // whether one of them is at work or the selection is dragged freely.
  bool IsAnyToolActive() const;
  // The same questions without a manager in the scene (false then).
  static bool MouseOverAnyToolNow() { return Instance() != nullptr && Instance()->IsMouseOverAnyTool(); }
  static bool AnyToolActiveNow() { return Instance() != nullptr && Instance()->IsAnyToolActive(); }
  std::vector<engine::Vector3> GetNonSelectedMoveToolDirections() const;

  LevelEditorGizmo* GetMoveTool() const { return _moveTool.get(); }
  LevelEditorGizmo* GetRotationTool() const { return _rotationTool.get(); }
  LevelEditorGizmo* GetScaleTool() const { return _scaleTool.get(); }
  LevelEditorGizmo* GetSelectTool() const { return _selectTool.get(); }
  LevelEditorGizmo* GetSceneViewRotator() const { return _sceneViewRotator.get(); }

 protected:
  void Update() override;

 private:
  LevelEditorToolType _toolType = LevelEditorToolType::DragFreely;
  engine::Ref<LevelEditorGizmo> _moveTool;
  engine::Ref<LevelEditorGizmo> _rotationTool;
  engine::Ref<LevelEditorGizmo> _scaleTool;
  engine::Ref<LevelEditorGizmo> _selectTool;
  engine::Ref<LevelEditorGizmo> _sceneViewRotator;
};
