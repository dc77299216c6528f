/*
 * Builds a hub with six coloured spokes and turns a press on a spoke, or the Space key, into an
 * animated turn of the level camera. The template links the parts both ways: the rotator polls its
 * spokes for hover state and collects their views, while a spoke reaches the camera and the hover
 * look through its rotator. CameraController is not set by the template, and while it is empty
 * presses and Space do nothing.
 */
#include "editor/tools/SceneViewRotator.h"

#include "core/TimeManager.h"
#include "editor/tools/GizmoMeshes.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "input/InputManager.h"

engine::Template SceneViewRotator::MakeTemplate() {
  return engine::Template("editor/SceneViewRotator", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* rotator = root.AddComponent<SceneViewRotator>();
    rotator->MouseOverSpokeMaterial = GizmoMeshes::Look("ViewCubeHover", engine::Color(1.0f, 0.92f, 0.2f, 1.0f));
    const float length = v.GetFloat("SpokeLength", 1.0f);
    const float thickness = v.GetFloat("SpokeThickness", 0.35f);
    const GizmoBox hub[] = {{engine::Vector3::zero(), engine::Vector3::one() * (thickness * 1.4f)}};
    GizmoMeshes::Show(*engine::GameObject::Create("Hub", root.transform()), GizmoMeshes::Boxes("ViewCubeHub", hub),
                      GizmoMeshes::Look("ViewCubeHub", engine::Color(0.8f, 0.8f, 0.8f, 1.0f)));
    // The arm's middle sits half a length out along +Z, so it runs from the hub's centre to its
    // tip, 0 to 1 at the default length. One mesh serves all six spokes, since each object is
    // turned from +Z onto its own axis.
    const GizmoBox arm[] = {{{0.0f, 0.0f, length * 0.5f}, {thickness, thickness, length}}};
    const auto mesh = GizmoMeshes::Boxes("ViewCubeSpoke", arm);
    // Each spoke stands for the view from its end towards the centre.
    const struct {
      const char* name;
      engine::Vector3 axis;
      engine::Color color;
      // Euler angles in degrees. Looking straight up or down leaves the heading free, so the two
      // vertical spokes list four headings a quarter turn apart.
      std::vector<engine::Vector3> views;
    } spokes[] = {
        {"SpokeX", engine::Vector3::right(), engine::Color(0.9f, 0.2f, 0.2f, 1.0f), {{0, 270, 0}}},
        {"SpokeMinusX", engine::Vector3::left(), engine::Color(0.5f, 0.15f, 0.15f, 1.0f), {{0, 90, 0}}},
        {"SpokeY",
         engine::Vector3::up(),
         engine::Color(0.3f, 0.85f, 0.3f, 1.0f),
         {{90, 0, 0}, {90, 90, 0}, {90, 180, 0}, {90, 270, 0}}},
        {"SpokeMinusY",
         engine::Vector3::down(),
         engine::Color(0.15f, 0.45f, 0.15f, 1.0f),
         {{-90, 0, 0}, {-90, 90, 0}, {-90, 180, 0}, {-90, 270, 0}}},
        {"SpokeZ", engine::Vector3::forward(), engine::Color(0.25f, 0.45f, 0.95f, 1.0f), {{0, 180, 0}}},
        {"SpokeMinusZ", engine::Vector3::back(), engine::Color(0.15f, 0.25f, 0.5f, 1.0f), {{0, 0, 0}}},
    };
    for (const auto& spec : spokes) {
      engine::GameObject* object = engine::GameObject::Create(spec.name, root.transform());
      object->transform()->SetLocalRotation(engine::Quaternion::FromToRotation(engine::Vector3::forward(), spec.axis));
      GizmoMeshes::Show(*object, mesh, GizmoMeshes::Look(spec.name, spec.color));
      auto* collider = object->AddComponent<engine::BoxCollider>();
      // Covers the outer four fifths of the arm: at length 1 it is centred at 0.6 and 0.8 long,
      // spanning 0.2 to 1.0, which leaves the middle where the arms meet free.
      collider->SetCenter({0.0f, 0.0f, length * 0.6f});
      collider->SetSize({thickness * 1.3f, thickness * 1.3f, length * 0.8f});
      auto* spoke = object->AddComponent<SceneViewRotatorSpoke>();
      spoke->ViewRotator = rotator;
      // An empty alternatives list marks a spoke with one fixed view; OnMouseDown() and
      // AllSpokeRotations() both branch on it.
      if (spec.views.size() == 1) {
        spoke->TargetRotation = spec.views.front();
      } else {
        spoke->TargetRotation = spec.views.front();
        spoke->TargetRotationAlternatives = spec.views;
      }
      rotator->Spokes.emplace_back(spoke);
    }
    GizmoMeshes::PutOnGizmoLayer(root);
  });
}

void SceneViewRotator::Start() {
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance()) tools->OnSceneViewRotatorCreated(this);
}

bool SceneViewRotator::IsMouseOverTool() const {
  for (const auto& spoke : Spokes)
    if (spoke && spoke->IsMouseOverTool()) return true;
  return false;
}

std::vector<engine::Vector3> SceneViewRotator::AllSpokeRotations() const {
  std::vector<engine::Vector3> all;
  for (const auto& spoke : Spokes) {
    if (!spoke) continue;
    if (spoke->TargetRotationAlternatives.empty()) {
      all.push_back(spoke->TargetRotation);
    } else {
      all.insert(all.end(), spoke->TargetRotationAlternatives.begin(), spoke->TargetRotationAlternatives.end());
    }
  }
  return all;
}

void SceneViewRotator::Update() {
  // Set ahead of the early returns, so the gizmo stays aligned with the world even while the game
  // is paused or a dialogue is open.
  transform()->SetRotation(engine::Quaternion::identity());
  const TimeManager* time = TimeManager::Instance();
  if (time != nullptr && time->IsGamePaused()) return;
  if (LevelEditorUI::IsAnyDialogueOpen() || !InputManager::HotKeysEnabled() || InputManager::IsControlOrAppleDown())
    return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  if (LevelEditorCameraController* camera = CameraController.get())
    camera->AnimateRotationToClosest(AllSpokeRotations());
}

// ---- one spoke

void SceneViewRotatorSpoke::Start() { TakeLook(); }

void SceneViewRotatorSpoke::OnMouseEnter() {
  if (const SceneViewRotator* rotator = ViewRotator.get()) ShowLook(rotator->MouseOverSpokeMaterial);
  // Set even when the rotator is gone: the flag, not the look, is what
  // SceneViewRotator::IsMouseOverTool() reads.
  _isMouseOverTool = true;
}

void SceneViewRotatorSpoke::OnMouseExit() {
  RestoreLook();
  _isMouseOverTool = false;
}

void SceneViewRotatorSpoke::OnMouseDown() {
  if (LevelEditorTool::IsPointerOverCanvas()) return;
  const SceneViewRotator* rotator = ViewRotator.get();
  LevelEditorCameraController* camera = rotator != nullptr ? rotator->CameraController.get() : nullptr;
  if (camera == nullptr) return;
  // With the camera tilted 30 and heading 100, the upper spoke's {90, 90, 0} scores 60 + 10 = 70
  // against 140 for {90, 180, 0}, so the view tips over with little spin.
  if (!TargetRotationAlternatives.empty()) {
    camera->AnimateRotationToClosest(TargetRotationAlternatives);
  } else {
    camera->AnimateRotationTo(TargetRotation);
  }
}
