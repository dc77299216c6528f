/*
 * Builds the three-wheel rotation gizmo and turns a mouse drag on a wheel into a rotation of the
 * selected objects. A wheel tracks hovering itself and, when pressed, hands its own axes to the
 * tool, which from then on does the work in its per-frame update. Each frame measures the
 * pointer's angle in the wheel's plane, takes the difference from the angle stored last, and
 * applies it to every selected object. The rotating flag links both sides: the tool sets and
 * clears it, and wheels read it to freeze their highlight during a drag.
 */
#include "editor/tools/RotationTool.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/tools/GizmoMeshes.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "levels/objects/ObjectPlacedInLevel.h"

engine::Template RotationTool::MakeTemplate() {
  return engine::Template("editor/RotationTool", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* tool = root.AddComponent<RotationTool>();
    tool->ToolType = LevelEditorToolType::Rotate;
    tool->CenterAtBottom = v.GetBool("CenterAtBottom", false);
    tool->RespectObjectChildSelections = v.GetBool("RespectObjectChildSelections", true);
    const float radius = v.GetFloat("WheelRadius", 1.1f);
    const float thickness = v.GetFloat("WheelThickness", 0.05f);
    const float grip = v.GetFloat("ColliderThickness", 0.22f);
    // At least 8 segments are used whatever the template says, so a zero or negative value can
    // neither collapse the ring nor reach the divisions by grips below.
    const int segments = std::max(8, v.GetInt("WheelSegments", 32));
    const int grips = std::max(8, v.GetInt("ColliderSegments", 24));
    tool->MouseOverMaterial = GizmoMeshes::Look("RotationWheelHover", engine::Color(1.0f, 0.92f, 0.2f, 1.0f));
    const auto mesh = GizmoMeshes::Ring("RotationWheel", radius, thickness, segments);
    const struct {
      const char* name;
      engine::Vector3 axis;
      engine::Color color;
    } wheels[] = {{"WheelX", engine::Vector3::right(), engine::Color(0.9f, 0.2f, 0.2f, 1.0f)},
                  {"WheelY", engine::Vector3::up(), engine::Color(0.3f, 0.85f, 0.3f, 1.0f)},
                  {"WheelZ", engine::Vector3::forward(), engine::Color(0.25f, 0.45f, 0.95f, 1.0f)}};
    // The stretch of rim that one grip covers: with radius 1.1 and 24 grips, about 0.288.
    const float arc = 2.0f * engine::Mathf::PI * radius / static_cast<float>(grips);
    for (const auto& spec : wheels) {
      engine::GameObject* object = engine::GameObject::Create(spec.name, root.transform());
      // Tilts the wheel so that its local up lies along its axis. OnMouseDown relies on this when
      // it passes up as the rotation axis.
      object->transform()->SetLocalRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), spec.axis));
      engine::Renderer* renderer = GizmoMeshes::Show(*object, mesh, GizmoMeshes::Look(spec.name, spec.color));
      // The wheel is grabbed on its rim only: a ring of small colliders.
      for (int i = 0; i < grips; ++i) {
        // With 24 grips the steps are 15 degrees: 0, 15, 30 and so on to 345.
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(grips);
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3::up());
        engine::GameObject* piece = engine::GameObject::Create("Grip", object->transform());
        piece->transform()->SetLocalPosition(turn * engine::Vector3(radius, 0.0f, 0.0f));
        // The same turn that places the piece also orients it, so its local z runs along the rim.
        // That is why the box is long in z, and the factor 1.1 makes neighbours overlap slightly
        // so that no gaps open between them.
        piece->transform()->SetLocalRotation(turn);
        piece->AddComponent<engine::BoxCollider>()->SetSize({grip, grip, arc * 1.1f});
      }
      auto* wheel = object->AddComponent<RotationAxisWheel>();
      wheel->RotationTool = tool;
      wheel->Renderer = renderer;
      tool->RotationWheels.emplace_back(wheel);
    }
    GizmoMeshes::PutOnGizmoLayer(root);
  });
}

void RotationTool::Start() {
  LevelEditorTool::Start();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance()) tools->OnRotationToolCreated(this);
}

bool RotationTool::IsMouseOverTool() const {
  for (const auto& wheel : RotationWheels)
    if (wheel && wheel->IsMouseOverTool()) return true;
  return false;
}

void RotationTool::StartRotation(const engine::Vector3& rotationAxis,
                                 const engine::Vector3& rotationPlaneRightDirection,
                                 const engine::Vector3& rotationPlaneForwardDirection) {
  // A press on the user interface lying over a wheel must not begin a drag.
  if (IsPointerOverCanvas()) return;
  _isRotating = true;
  _rotationAxis = rotationAxis;
  _rotationPlaneRightDirection = rotationPlaneRightDirection;
  _rotationPlaneForwardDirection = rotationPlaneForwardDirection;
  // Must come after the three directions are stored, because getMouseRotation reads them. Starting
  // from the angle at the press means the first update turns only by what the pointer has moved
  // since, with no jump.
  _lastMouseRotation = getMouseRotation();
}

float RotationTool::getMouseRotation() const {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const engine::Camera* camera = LevelEditorObjectPlacementManager::MainCamera();
  if (placement == nullptr || camera == nullptr) return 0.0f;
  const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
  if (selection.empty()) return 0.0f;
  const engine::Vector3 c = getAverageWorldPosition(selection);
  const engine::Vector3 f = _rotationPlaneForwardDirection.normalized();
  const engine::Plane plane(_rotationAxis, c);
  float enter = 0.0f;
  if (!plane.Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), enter)) return 0.0f;
  const engine::Vector3 h = camera->ScreenPointToRay(engine::Input::mousePosition()).GetPoint(enter);
  const engine::Vector3 u = (h - c).normalized();
  // An unsigned angle from the right axis, 0 to 180; the side of the plane it falls on is settled
  // by s.
  const float k = engine::Vector3::Angle(_rotationPlaneRightDirection, u);
  // Equals the dot product of f with h - c, so it is positive when the pointer is on the forward
  // side of the pivot. A pointer straight along forward gives -90, one straight opposite gives 90.
  const float s = engine::Vector3::Dot(f, h) - engine::Vector3::Dot(f, c);
  return s > 0.0f ? -k : k;
}

float RotationTool::WrapDelta(float degrees) {
  // Brings the value into 0 to 360 first, also for negative input. When the pointer crosses from
  // 179 to -179 the raw difference is -358, which becomes 2: a small step on rather than nearly a
  // full turn back. The reverse crossing gives 358, which becomes -2.
  float wrapped = std::clamp(degrees - std::floor(degrees / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (wrapped > 180.0f) wrapped -= 360.0f;
  return wrapped;
}

void RotationTool::Update() {
  LevelEditorTool::Update();
  // Checked before the rotating test below, so the frame in which the button is released turns
  // nothing more.
  if (engine::Input::GetMouseButtonUp(0)) stopToolDragging();
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (!_isRotating || placement == nullptr) return;
  const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
  if (selection.empty()) return;
  // Taken once before the loop, so turning one object does not shift the point the next one turns
  // around.
  const engine::Vector3 pivot = getAverageWorldPosition(selection);
  const float mouse = getMouseRotation();
  const float delta = WrapDelta(mouse - _lastMouseRotation);
  for (ObjectPlacedInLevel* placed : selection) {
    engine::Transform* turned = placed->GetSelectedChildOrRootTransform();
    const LevelEditorToolRestriction* restriction = turned->GetComponent<LevelEditorToolRestriction>();
    if (restriction != nullptr && restriction->IsToolRestricted(LevelEditorToolType::Rotate)) {
      // Carried around the pivot, facing as before, and recorded nowhere.
      const engine::Quaternion facing = turned->rotation();
      turned->RotateAround(pivot, _rotationAxis, delta);
      turned->SetRotation(facing);
      continue;
    }
    // The two notifications must enclose the change: this one while the old rotation still stands,
    // OnRotationChanged once the new one is in place.
    placed->OnRotationAboutToChange();
    // A selected child turns in place about its own position; whole objects orbit the shared
    // pivot.
    const engine::Vector3 around = placed->HasChildTransformSelected() ? turned->position() : pivot;
    turned->RotateAround(around, _rotationAxis, delta);
    placed->OnRotationChanged();
  }
  // The next frame counts from here. Angles of 10, 25 and 30 in successive frames give turns of 15
  // and then 5.
  _lastMouseRotation = mouse;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
}

void RotationTool::resetWheels() {
  for (const auto& wheel : RotationWheels)
    if (wheel) wheel->ResetMaterials();
}

// Runs on every release of the left button, also when no drag was going on.
void RotationTool::stopToolDragging() {
  _isRotating = false;
  resetWheels();
}

void RotationTool::onToolDisabled() { resetWheels(); }

// ---- one wheel

void RotationAxisWheel::Awake() { TakeLook(Renderer.get()); }

void RotationAxisWheel::ResetMaterials() {
  if (!HasRenderer()) return;
  RestoreLook();
  _isMouseOverWheel = false;
}

void RotationAxisWheel::OnMouseOver() {
  // The leading :: is needed because the member RotationTool hides the class of the same name in
  // this scope.
  const ::RotationTool* tool = RotationTool.get();
  if (tool == nullptr) return;
  if (LevelEditorTool::IsPointerOverCanvas() && !tool->IsRotating()) {
    ResetMaterials();
    return;
  }
  // During a drag the pointer may cross other wheels; they must not light up.
  if (tool->IsRotating()) return;
  ShowLook(tool->MouseOverMaterial);
  _isMouseOverWheel = true;
}

void RotationAxisWheel::OnMouseExit() {
  const ::RotationTool* tool = RotationTool.get();
  // The pointer often leaves the rim while dragging. The grabbed wheel stays lit until
  // stopToolDragging resets it.
  if (tool != nullptr && tool->IsRotating()) return;
  RestoreLook();
  _isMouseOverWheel = false;
}

// The directions are read once at the press and stored by the tool, so the drag keeps its axis
// even if the wheel's transform changes meanwhile.
void RotationAxisWheel::OnMouseDown() {
  if (::RotationTool* tool = RotationTool.get())
    tool->StartRotation(transform()->up(), transform()->right(), transform()->forward());
}
