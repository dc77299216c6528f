/*
 * Builds the move gizmo and runs its drags. A press on an arrow hands its direction to
 * StartDraggingInDirection, which stores the pointer offset; from then on Update calls dragStep
 * each frame until the left button is released. The arrows' hover flags are shared state: they
 * drive the highlight and also decide which plane the drag is measured on, so the pressed arrow
 * must stay hovered throughout. Listeners hear of the movement through a global event after each
 * step.
 */
#include "editor/tools/MoveToolArrows.h"

#include <cmath>
#include <limits>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/tools/GizmoMeshes.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// Without an event manager the event is dropped silently.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Within 3 degrees of the view axis, either way.
bool alongViewAxis(float degrees) {
  // The angle between two directions, in degrees: 2 and 178 count as along the axis, 3 and 90 do
  // not.
  return (-3.0f < degrees && degrees < 3.0f) || (177.0f < degrees && degrees < 183.0f);
}

}  // namespace

engine::Template MoveToolArrows::MakeTemplate() {
  return engine::Template("editor/MoveToolArrows", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* tool = root.AddComponent<MoveToolArrows>();
    tool->ToolType = LevelEditorToolType::Move;
    tool->CenterAtBottom = v.GetBool("CenterAtBottom", false);
    tool->RespectObjectChildSelections = v.GetBool("RespectObjectChildSelections", true);
    const float length = v.GetFloat("ArrowLength", 1.2f);
    const float shaft = v.GetFloat("ShaftThickness", 0.06f);
    const float head = v.GetFloat("HeadSize", 0.22f);
    const float grip = v.GetFloat("ColliderThickness", 0.3f);
    tool->MouseOverArrowMaterial = GizmoMeshes::Look("MoveToolArrowHover", engine::Color(1.0f, 0.92f, 0.2f, 1.0f));
    // The arrow is modelled along minus X from the origin. With the defaults the shaft runs from 0
    // to -1.2, and the head is a cube centred at -1.31 that ends at -1.42.
    const GizmoBox parts[] = {{{-length * 0.5f, 0.0f, 0.0f}, {length, shaft, shaft}},
                              {{-length - head * 0.5f, 0.0f, 0.0f}, {head, head, head}}};
    const auto mesh = GizmoMeshes::Boxes("MoveToolArrow", parts);
    const struct {
      const char* name;
      engine::Vector3 axis;
      engine::Color color;
    } arrows[] = {{"ArrowX", engine::Vector3::right(), engine::Color(0.9f, 0.2f, 0.2f, 1.0f)},
                  {"ArrowY", engine::Vector3::up(), engine::Color(0.3f, 0.85f, 0.3f, 1.0f)},
                  {"ArrowZ", engine::Vector3::forward(), engine::Color(0.25f, 0.45f, 0.95f, 1.0f)}};
    for (const auto& spec : arrows) {
      engine::GameObject* object = engine::GameObject::Create(spec.name, root.transform());
      // Turns the modelled minus X onto the arrow's axis; GetPointingDirection relies on this when
      // it returns minus right.
      object->transform()->SetLocalRotation(engine::Quaternion::FromToRotation(engine::Vector3::left(), spec.axis));
      GizmoMeshes::Show(*object, mesh, GizmoMeshes::Look(std::string(spec.name), spec.color));
      auto* collider = object->AddComponent<engine::BoxCollider>();
      // One box covers shaft and head, by default 1.42 long and centred at -0.71. Its 0.3
      // thickness makes the 0.06 shaft easier to hit.
      collider->SetCenter({-(length + head) * 0.5f, 0.0f, 0.0f});
      collider->SetSize({length + head, grip, grip});
      auto* arrow = object->AddComponent<MoveToolArrow>();
      arrow->MoveTool = tool;
      tool->Arrows.emplace_back(arrow);
    }
    // Show has already moved each arrow to the layer; this call brings in the root as well.
    GizmoMeshes::PutOnGizmoLayer(root);
  });
}

void MoveToolArrows::Start() {
  _mainCamera = LevelEditorObjectPlacementManager::MainCamera();
  LevelEditorTool::Start();
  // The flag keeps a second Start from adding the listener twice, and lets OnDestroy remove it
  // only if it was added.
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && !_listensForDragStop) {
    events->AddEventListener(GlobalEvents::LevelEditorSceneDraggingStopped,
                             GlobalEventManager::Callback::Bind(this, &MoveToolArrows::onDraggingStopped));
    _listensForDragStop = true;
  }
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance()) tools->OnMoveToolCreated(this);
}

void MoveToolArrows::OnDestroy() {
  LevelEditorTool::OnDestroy();
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && _listensForDragStop) {
    events->RemoveEventListener(GlobalEvents::LevelEditorSceneDraggingStopped,
                                GlobalEventManager::Callback::Bind(this, &MoveToolArrows::onDraggingStopped));
    _listensForDragStop = false;
  }
}

bool MoveToolArrows::IsMouseOverTool() const {
  for (const auto& arrow : Arrows)
    if (arrow && arrow->IsMouseOverArrow()) return true;
  return false;
}

std::vector<engine::Vector3> MoveToolArrows::GetNonSelectedMoveToolDirections() const {
  std::vector<engine::Vector3> directions;
  for (const auto& arrow : Arrows)
    if (arrow && !arrow->IsMouseOverArrow()) directions.push_back(arrow->GetPointingDirection());
  return directions;
}

void MoveToolArrows::StartDraggingInDirection(const engine::Vector3& dragDirection) {
  // A press that lands on the canvas belongs to the interface and must not start a drag.
  if (IsPointerOverCanvas()) return;
  _dragDirection = dragDirection;
  _isDragging = true;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const engine::Camera* camera = _mainCamera.get();
  if (placement == nullptr || camera == nullptr) return;
  const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
  if (selection.empty()) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(selection.front()->GetGlobalMoveCenterPosition());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // Added to the pointer in each dragStep so that the first step does not jump. With the centre at
  // (400, 300) and the pointer at (410, 295) the offset is (-10, 5), which leads back to the
  // centre.
  _draggingMouseOffset = {screen.x - pointer.x, screen.y - pointer.y, 0.0f};
}

engine::Plane MoveToolArrows::getPlaneForDirectionalDragging(const ObjectPlacedInLevel& selectedObject) const {
  // The candidates are the arrows the pointer is not over: the dragged arrow
  // keeps its hover for the whole drag.
  const engine::Vector3 forward = _mainCamera ? _mainCamera->transform()->forward() : engine::Vector3::forward();
  engine::Vector3 best = engine::Vector3::zero();
  float bestScore = std::numeric_limits<float>::infinity();
  for (const auto& arrow : Arrows) {
    if (!arrow || arrow->IsMouseOverArrow()) continue;
    const engine::Vector3 c = arrow->GetPointingDirection();
    // Absolute values make an arrow count the same whether it points into or out of the view. With
    // forward (0, -0.6, 0.8) and the x arrow dragged, y scores about 0.89 and z about 0.63, so z
    // becomes the normal. On a tie the earlier arrow wins.
    const float score = engine::Vector3(std::fabs(c.x) - std::fabs(forward.x), std::fabs(c.y) - std::fabs(forward.y),
                                        std::fabs(c.z) - std::fabs(forward.z))
                            .magnitude();
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return engine::Plane(best, selectedObject.GetGlobalMoveCenterPosition());
}

void MoveToolArrows::resetArrows() {
  for (const auto& arrow : Arrows)
    if (arrow) arrow->ResetMouseOverMaterial();
}

void MoveToolArrows::onDraggingStopped() { resetArrows(); }
void MoveToolArrows::onToolDisabled() { resetArrows(); }

void MoveToolArrows::Show() {
  LevelEditorTool::Show();
  synchPositionToSelectedItems();
  // During a drag the reset would clear the dragged arrow's hover and so let it in as a plane
  // normal.
  if (!_isDragging) resetArrows();
}

void MoveToolArrows::Update() {
  LevelEditorTool::Update();
  // Checked before the step, so the frame of the release moves nothing.
  if (engine::Input::GetMouseButtonUp(0)) stopToolDragging();
  // Visibility is refreshed only between drags, so the arrow in use does not vanish when the view
  // lines up with it.
  if (!_isDragging) {
    for (const auto& arrow : Arrows)
      if (arrow) arrow->RefreshVisibility();
    return;
  }
  dragStep();
  // Sent on every dragging frame, even when dragStep returned early or the offset was zero.
  dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
}

void MoveToolArrows::dragStep() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const engine::Camera* camera = _mainCamera.get();
  if (placement == nullptr || camera == nullptr) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition() + _draggingMouseOffset);
  // A list of the drag's own: the moved objects' listeners may refresh the tool's.
  placement->GetSelectedSceneObjects(_draggedObjects);
  const std::vector<ObjectPlacedInLevel*>& selection = _draggedObjects;
  if (selection.empty()) {
    engine::Debug::LogError(
        "Error: Player is dragging but count of selectedSceneObjects is 0. Check if flag _isDragging is being "
        "correctly set up");
    return;
  }
  ObjectPlacedInLevel* first = selection.front();
  const engine::Plane plane = getPlaneForDirectionalDragging(*first);
  float enter = 0.0f;
  // A ray that misses the plane skips this frame's move; the drag goes on and the next frame tries
  // again.
  if (!plane.Raycast(ray, enter)) return;
  const engine::Vector3 v = ray.GetPoint(enter) - first->GetGlobalMoveCenterPosition();
  // Length times cosine is the part of v along the drag direction. For v = (3, 4, 0) and a drag
  // along x, 5 x cos(53.13 degrees) = 3, so the offset is (3, 0, 0).
  const float along = v.magnitude() * std::cos(engine::Vector3::Angle(v, _dragDirection) * engine::Mathf::Deg2Rad);
  const engine::Vector3 offset = _dragDirection * along;
  // The offset is measured once, from the first object's current position, so it is this frame's
  // step and not the total. Giving it to all objects keeps their spacing.
  for (ObjectPlacedInLevel* placed : selection) {
    placed->OnPositionAboutToChange();
    placed->transform()->SetPosition(placed->transform()->position() + offset);
    placed->OnPositionChanged();
  }
}

// ---- one arrow

void MoveToolArrow::Start() { TakeLook(); }

engine::Vector3 MoveToolArrow::GetPointingDirection() const { return -transform()->right(); }

void MoveToolArrow::ResetMouseOverMaterial() {
  // The hover flag is kept when there was no material to restore, unlike in OnMouseExit, which
  // clears it regardless.
  if (RestoreLook()) _isMouseOverArrow = false;
}

// Called by the tool and not by the arrow, so an arrow that was switched off can be switched on
// again.
void MoveToolArrow::RefreshVisibility() {
  const engine::Camera* camera = LevelEditorObjectPlacementManager::MainCamera();
  if (camera == nullptr) return;
  const float degrees = engine::Vector3::Angle(GetPointingDirection(), camera->transform()->forward());
  gameObject()->SetActive(!alongViewAxis(degrees));
}

void MoveToolArrow::OnMouseOver() {
  const MoveToolArrows* tool = MoveTool.get();
  if (tool == nullptr) return;
  const bool dragging = tool->IsDragging();
  // With the canvas in front the arrow gives up its highlight, but a drag in progress may cross
  // the canvas without losing it.
  if (LevelEditorTool::IsPointerOverCanvas() && !dragging) {
    ResetMouseOverMaterial();
    return;
  }
  const bool highlighted = ShowsLook(tool->MouseOverArrowMaterial.get());
  // While dragging, only the arrow pointing along the drag direction may light up. Other arrows
  // the pointer crosses stay unhovered and so remain candidates for the drag plane. An arrow
  // already highlighted needs no change.
  if (dragging && ((GetPointingDirection() - tool->GetDragDirection()).sqrMagnitude() >= 9.9999994e-11f || highlighted))
    return;
  ShowLook(tool->MouseOverArrowMaterial);
  _isMouseOverArrow = true;
}

void MoveToolArrow::OnMouseExit() {
  const MoveToolArrows* tool = MoveTool.get();
  // The pointer often slides off the arrow during a drag. Keeping the hover holds the arrow out of
  // the plane choice; resetArrows clears it later.
  if (tool != nullptr && tool->IsDragging()) return;
  RestoreLook();
  _isMouseOverArrow = false;
}

void MoveToolArrow::OnMouseDown() {
  // The pointer calls OnMouseOver earlier in the same frame, so outside the canvas the arrow is
  // already marked as hovered when the drag begins.
  if (MoveToolArrows* tool = MoveTool.get()) tool->StartDraggingInDirection(GetPointingDirection());
}
