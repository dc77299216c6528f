#pragma once
// The gizmos of the editor's rig: the gizmo pointer and, in front of the
// tool camera, the move arrows, the rotation wheels, the scale box, the
// select band and the view cube. Made once per rig, when the editor starts.

class LevelEditorCameraController;

namespace LevelEditorToolGizmos {

// How far in front of the tool camera the gizmos stand.
inline constexpr float kGizmoDistance = 20.0f;

void AddTo(LevelEditorCameraController& rig);

}  // namespace LevelEditorToolGizmos
