#pragma once
// The editor fixture with the editor's own camera rig and its gizmos: the
// rig's pivot at the origin, turned as a test asks, and the pointer aimed at
// level points through the rendering camera or at gizmo points through the
// tool camera. Boxes forbidding Rotate or Scale, and a 2 m box, join the
// fixture's own.

#include <string>

#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "engine/physics/BoxCollider.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace editortests {

constexpr const char* kUnturnedBox = "EditorTests/UnturnedBox";
constexpr const char* kUnscaledBox = "EditorTests/UnscaledBox";
constexpr const char* kBigBox = "EditorTests/BigBox";

inline void RegisterToolTemplates() {
  engine::Template::Register(
      engine::Template(kUnturnedBox, [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {LevelEditorToolType::Rotate};
      }));
  engine::Template::Register(
      engine::Template(kUnscaledBox, [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {LevelEditorToolType::Scale};
      }));
  engine::Template::Register(engine::Template(kBigBox, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  }));
}

}  // namespace editortests

class ToolsFixture : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    editortests::RegisterToolTemplates();
    cameras = engine::GameObject::Create("Cameras")->AddComponent<LevelEditorCameraManager>();
    cameras->CreateCamera();
    rig = cameras->GetCameraController();
    ASSERT_NE(rig, nullptr);
    // The fixture's own camera gives way to the rig's.
    camera->gameObject()->SetActive(false);
    camera = rig->Camera.get();
    toolCamera = rig->ToolCamera.get();
    Frame();
    Look({90.0f, 0.0f, 0.0f});
  }

  // The pivot at the origin with these angles; the zoom stays.
  void Look(const engine::Vector3& angles) {
    rig->transform()->SetPosition(engine::Vector3::zero());
    rig->transform()->SetEulerAngles(angles);
    rig->SetZoom(8.0f);
  }
  void Look(const engine::Vector3& forward, const engine::Vector3& up) {
    rig->transform()->SetPosition(engine::Vector3::zero());
    rig->transform()->SetRotation(engine::Quaternion::LookRotation(forward, up));
    rig->SetZoom(8.0f);
  }

  void PointAtScreen(const engine::Vector3& screen) { Push(engine::MouseMoveEvent(screen.x, screen.y)); }
  // A point of a gizmo, where the tool camera shows it.
  void PointAtGizmo(const engine::Vector3& world) { PointAtScreen(toolCamera->WorldToScreenPoint(world)); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void UseTool(LevelEditorToolType tool) {
    tools->SetActiveTool(tool);
    Frames(2);
  }

  LevelEditorCameraManager* cameras = nullptr;
  LevelEditorCameraController* rig = nullptr;
  engine::Camera* toolCamera = nullptr;
};
