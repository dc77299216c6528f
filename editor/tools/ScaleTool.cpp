/*
 * Builds a box-shaped scale gizmo, fits it around the selection and turns handle drags into scale
 * changes. Fitting caches the selection and sizes the box, then passes the box's scale to its
 * handles and edges, which divide it out to keep their own size. A pressed handle sends its
 * direction to the tool: a zero direction starts uniform scaling from recorded start scales, any
 * other starts stretching along an axis from the current scale. Both kinds of step run once per
 * frame, skip restricted objects, and end by moving the object back so that a chosen point stays
 * where it was. Handles and edges must be initialized before the first fit, because that is when
 * they record the sizes to keep.
 */
#include "editor/tools/ScaleTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/tools/GizmoMeshes.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// Two ranges, because a handle can point away from the viewer or towards it: 2 and 178 degrees
// count, 3 and 90 do not.
bool alongViewAxis(float degrees) {
  return (-3.0f < degrees && degrees < 3.0f) || (177.0f < degrees && degrees < 183.0f);
}

bool forbidsScaling(const ObjectPlacedInLevel* placed) {
  return LevelEditorToolRestriction::ObjectRestrictsTool(placed, LevelEditorToolType::Scale);
}

float component(const engine::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Rounded to the nearest whole number, halves to the even one.
float roundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace

engine::Template ScaleTool::MakeTemplate() {
  return engine::Template("editor/ScaleTool", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* tool = root.AddComponent<ScaleTool>();
    tool->ToolType = LevelEditorToolType::Scale;
    tool->CenterAtBottom = v.GetBool("CenterAtBottom", false);
    tool->RespectObjectChildSelections = v.GetBool("RespectObjectChildSelections", false);
    tool->UniformScaleMultiplier = v.GetFloat("UniformScaleMultiplier", 1.0f);
    const float handle = v.GetFloat("HandleSize", 0.2f);
    const float line = v.GetFloat("LineThickness", 0.03f);
    tool->MouseOverMaterial = GizmoMeshes::Look("ScaleHandleHover", engine::Color(1.0f, 0.92f, 0.2f, 1.0f));
    // A cube of side one about the origin, shared by edges and handles, so that each object's
    // local scale is directly its size.
    const GizmoBox unit[] = {{engine::Vector3::zero(), engine::Vector3::one()}};
    const auto cube = GizmoMeshes::Boxes("ScaleToolCube", unit);
    const auto lineLook = GizmoMeshes::Look("ScaleToolLine", engine::Color(0.85f, 0.85f, 0.85f, 1.0f));
    const auto handleLook = GizmoMeshes::Look("ScaleToolHandle", engine::Color(0.95f, 0.55f, 0.15f, 1.0f));
    const auto centreLook = GizmoMeshes::Look("ScaleToolCentre", engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Twelve edges of the unit box: four along each axis.
    for (int axis = 0; axis < 3; ++axis) {
      // Edges run along the current axis, and a and b pick the corner in the other two: 3 axes
      // times 2 times 2 gives twelve.
      for (const float a : {-0.5f, 0.5f}) {
        for (const float b : {-0.5f, 0.5f}) {
          engine::Vector3 at = engine::Vector3::zero();
          // Thin in every direction until the line for its axis sets the long side to 1. For the x
          // axis the default thickness gives (1, 0.03, 0.03), and ScaleToolLine::Initialize later
          // finds the edge's direction from that longest side.
          engine::Vector3 size = engine::Vector3::one() * line;
          if (axis == 0) at = {0.0f, a, b}, size.x = 1.0f;
          if (axis == 1) at = {a, 0.0f, b}, size.y = 1.0f;
          if (axis == 2) at = {a, b, 0.0f}, size.z = 1.0f;
          engine::GameObject* edge = engine::GameObject::Create("Line", root.transform());
          edge->transform()->SetLocalPosition(at);
          edge->transform()->SetLocalScale(size);
          GizmoMeshes::Show(*edge, cube, lineLook);
          tool->ScaleToolLines.emplace_back(edge->AddComponent<ScaleToolLine>());
        }
      }
    }
    const engine::Vector3 sides[] = {engine::Vector3::right(), engine::Vector3::left(),    engine::Vector3::up(),
                                     engine::Vector3::down(),  engine::Vector3::forward(), engine::Vector3::back(),
                                     engine::Vector3::zero()};
    for (const engine::Vector3& side : sides) {
      const bool centre = side == engine::Vector3::zero();
      engine::GameObject* object = engine::GameObject::Create(centre ? "CentreHandle" : "SideHandle", root.transform());
      // Half a unit out is the middle of a face of the unit box. Initialize derives the drag
      // direction from this position, so the centre handle has to stay at zero.
      object->transform()->SetLocalPosition(side * 0.5f);
      object->transform()->SetLocalScale(engine::Vector3::one() * (centre ? handle * 1.2f : handle));
      GizmoMeshes::Show(*object, cube, centre ? centreLook : handleLook);
      object->AddComponent<engine::BoxCollider>();
      auto* control = object->AddComponent<ScaleToolControlCube>();
      control->ScaleTool = tool;
      tool->ControlCubes.emplace_back(control);
    }
    GizmoMeshes::PutOnGizmoLayer(root);
  });
}

void ScaleTool::Start() {
  LevelEditorTool::Start();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance()) tools->OnScaleToolCreated(this);
  // Initialize records the local scales set by the template. UpdateScale overwrites those scales,
  // so running it first would record sizes already divided by the box's scale.
  for (const auto& line : ScaleToolLines)
    if (line) line->Initialize();
  for (const auto& cube : ControlCubes)
    if (cube) cube->Initialize();
  _uniformStartScales.clear();
  _objectStartCrossSectionLengths.clear();
  selectedSceneObjects.clear();
}

bool ScaleTool::IsMouseOverTool() const {
  for (const auto& cube : ControlCubes)
    if (cube && cube->IsMouseOverArrow()) return true;
  return false;
}

engine::Vector3 ScaleTool::getCenterPositionOfAllSelectedObjects() const {
  for (const auto& cube : ControlCubes)
    if (cube && cube->IsCenterHandle()) return cube->transform()->position();
  return engine::Vector3::zero();
}

void ScaleTool::resetHandles() {
  for (const auto& cube : ControlCubes)
    if (cube) cube->ResetMaterials();
}

void ScaleTool::Show() {
  LevelEditorTool::Show();
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const std::size_t selected = placement != nullptr ? placement->GetSelectedSceneObjects().size() : 0;
  for (const auto& cube : ControlCubes) {
    if (!cube) continue;
    // A side handle works on a single object, so with two or more selected only the centre handle
    // stays.
    if (selected < 2 || cube->IsCenterHandle()) {
      cube->Enable();
      cube->ResetMaterials();
    } else {
      // Reset before hiding, so that a handle that was hovered does not go on reporting the
      // pointer over it through IsMouseOverTool.
      cube->ResetMaterials();
      cube->Disable();
    }
  }
}

void ScaleTool::synchPositionToSelectedItems() {
  LevelEditorTool::synchPositionToSelectedItems();
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  // The drag steps and getPlaneForScaling work on this cached list, not on a fresh query.
  selectedSceneObjects = placement->GetSelectedSceneObjects();
  if (selectedSceneObjects.empty()) return;
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  engine::Vector3 half;
  if (selectedSceneObjects.size() == 1) {
    const ObjectPlacedInLevel* only = selectedSceneObjects.front();
    // For one object the box is measured in the object's own axes: local extents times local
    // scale.
    half = engine::Vector3::Scale(only->GetLocalBounds().extents(), only->transform()->localScale());
  } else {
    // For several objects the box encloses all their world bounds. It is therefore aligned with
    // the world, which is why the rotation is set to identity below.
    engine::Bounds all = selectedSceneObjects.front()->CalculateGlobalBounds();
    for (std::size_t i = 1; i < selectedSceneObjects.size(); ++i)
      all.Encapsulate(selectedSceneObjects[i]->CalculateGlobalBounds());
    if (main != nullptr && ToolCamera) {
      // Viewport coordinates carry the place on screen from the main camera to the tool camera, so
      // the box appears over the selection although the two cameras differ. The gizmo's own depth
      // is kept.
      const engine::Vector3 viewport = main->WorldToViewportPoint(all.center());
      transform()->SetLocalPosition(ToolLocalPositionFor(viewport, *ToolCamera, transform()->localPosition().z));
    }
    transform()->SetRotation(engine::Quaternion::identity());
    half = all.extents();
  }
  const float mainSize = main != nullptr ? main->orthographicSize() : 1.0f;
  const float toolSize = ToolCamera ? ToolCamera->orthographicSize() : mainSize;
  // Full size, converted by the ratio of the two views so that it covers the same share of the
  // screen. A half size of 1, seen with a main size of 10 and a tool size of 5, gives 1 * 2 * 0.5
  // = 1.
  const engine::Vector3 s = half * 2.0f * (toolSize / (mainSize != 0.0f ? mainSize : 1.0f));
  // The handles and edges divide by this scale, so a size near zero on any axis is not applied and
  // the box keeps its last scale.
  if (std::fabs(s.x) < 1e-4f || std::fabs(s.y) < 1e-4f || std::fabs(s.z) < 1e-4f) return;
  transform()->SetLocalScale(s);
  for (const auto& cube : ControlCubes)
    if (cube) cube->UpdateScale(s);
  for (const auto& line : ScaleToolLines)
    if (line) line->UpdateScale(s);
}

void ScaleTool::StartScaling(const engine::Vector3& directionFromCenter) {
  if (IsPointerOverCanvas()) return;
  _localScaleDirectionFromCenter = directionFromCenter;
  _isScaling = true;
  // Side handles have a direction of length 1 and the centre handle one of length 0, so the
  // threshold separates them clearly.
  _isUniformScale = directionFromCenter.magnitude() < 0.1f;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // An axis drag needs no recorded start, since axisStep works from the current scale each frame.
  if (!_isUniformScale || placement == nullptr) return;
  const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
  if (selection.empty()) return;
  _uniformStartScales.clear();
  _objectStartCrossSectionLengths.clear();
  // Both lists follow the selection's order; uniformStep pairs scales with objects by index.
  for (const ObjectPlacedInLevel* placed : selection) {
    _uniformStartScales.push_back(placed->transform()->localScale());
    _objectStartCrossSectionLengths.push_back(placed->GetCrossSectionWorldLength());
  }
}

engine::Plane ScaleTool::getPlaneForScaling() const {
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  const engine::Vector3 f = main != nullptr ? main->transform()->forward() : engine::Vector3::forward();
  const engine::Vector3 axes[] = {transform()->right(), transform()->up(), transform()->forward()};
  engine::Vector3 best = engine::Vector3::zero();
  // Starts at infinity so that the first axis allowed takes the lead whatever its score.
  float bestScore = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    // The dragged axis cannot be the plane's normal, as the pointer's movement along it would then
    // not show in the plane.
    if (std::fabs(component(_localScaleDirectionFromCenter, k)) >= 0.1f) continue;
    const engine::Vector3& c = axes[k];
    // Compares absolute components, so an axis and its opposite score alike. With the camera
    // looking along z and the box unrotated, an x drag scores about 1.41 for up and 0 for forward,
    // so forward wins. On a tie the earlier axis stays, because the comparison below is strict.
    const float score = engine::Vector3(std::fabs(c.x) - std::fabs(f.x), std::fabs(c.y) - std::fabs(f.y),
                                        std::fabs(c.z) - std::fabs(f.z))
                            .magnitude();
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  const engine::Vector3 through = selectedSceneObjects.empty()
                                      ? engine::Vector3::zero()
                                      : selectedSceneObjects.front()->GetCenterOfBoundsPosition();
  return engine::Plane(best, through);
}

void ScaleTool::settle(ObjectPlacedInLevel& placed, const engine::Vector3& before, const engine::Vector3& after) {
  // How far the kept point drifted through scaling. If it went from x = 2 to x = 2.5, the object
  // is moved by -0.5.
  const engine::Vector3 d = after - before;
  const bool moved = d.magnitude() > 0.0f;
  // Position notifications are sent only for a real shift, and they enclose it.
  if (moved) placed.OnPositionAboutToChange();
  placed.transform()->SetPosition(placed.transform()->position() - d);
  if (moved) placed.OnPositionChanged();
  // Completes the OnScaleAboutToChange that the caller sent, and comes last so that the final
  // position is already set.
  placed.OnScaleChanged();
}

void ScaleTool::uniformStep() {
  if (selectedSceneObjects.empty() || _objectStartCrossSectionLengths.empty()) return;
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  if (main == nullptr || !ToolCamera) return;
  // The point the factor is measured from, where the screen shows it: the
  // centre handle is seen through the tool camera that draws it.
  const engine::Vector3 r = selectedSceneObjects.size() == 1
                                ? main->WorldToScreenPoint(selectedSceneObjects.front()->GetCenterOfBoundsPosition())
                                : ToolCamera->WorldToScreenPoint(getCenterPositionOfAllSelectedObjects());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const float height = static_cast<float>(std::max(1, engine::Input::screenHeight()));
  // The first object's size at the press sets the sensitivity for the whole selection: the larger
  // it is, the further the pointer must travel for the same factor.
  const float first = _objectStartCrossSectionLengths.front();
  // Moving right or up enlarges, left or down shrinks, and equal amounts right and down cancel
  // out. With the pointer 60 right and 40 up, a tool size of 5, a height of 1000, a multiplier of
  // 1 and a first length of 2, the factor is 1 + 100 * 5 / 1000 / 2 = 1.25. It never drops below
  // 0.1, so objects cannot vanish or flip through the factor.
  const float factor = std::max(0.1f, 1.0f + ((pointer.x - r.x) + (pointer.y - r.y)) * ToolCamera->orthographicSize() /
                                                 height * UniformScaleMultiplier / (first != 0.0f ? first : 1.0f));
  // Bounded by both lists, because the cached selection and the scales recorded at the press are
  // filled at different times.
  for (std::size_t i = 0; i < selectedSceneObjects.size() && i < _uniformStartScales.size(); ++i) {
    ObjectPlacedInLevel* placed = selectedSceneObjects[i];
    if (forbidsScaling(placed)) continue;
    const engine::Vector3 before = placed->GetGlobalMoveCenterPosition();
    placed->OnScaleAboutToChange();
    // The factor multiplies the scale from the press, not the current one. A pointer held at 1.5
    // therefore stays at 1.5 times instead of growing every frame.
    placed->transform()->SetLocalScale(_uniformStartScales[i] * factor);
    settle(*placed, before, placed->GetGlobalMoveCenterPosition());
  }
}

void ScaleTool::axisStep() {
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  if (main == nullptr) return;
  const engine::Ray ray = main->ScreenPointToRay(engine::Input::mousePosition());
  const engine::Vector3 axes[] = {transform()->right(), transform()->up(), transform()->forward()};
  int first = -1;
  // Takes the first axis with a clear component; for a side handle it is the only one.
  for (int k = 0; k < 3 && first < 0; ++k)
    if (std::fabs(component(_localScaleDirectionFromCenter, k)) > 0.1f) first = k;
  if (first < 0) return;
  // Keeps the handle's sign, so pulling outwards counts as positive on the left handle just as on
  // the right.
  const engine::Vector3 dragAxis = axes[first] * component(_localScaleDirectionFromCenter, first);
  const engine::Plane plane = getPlaneForScaling();
  for (ObjectPlacedInLevel* placed : selectedSceneObjects) {
    if (forbidsScaling(placed)) continue;
    float enter = 0.0f;
    // When the pointer's ray misses the plane, the object keeps its scale for this frame.
    if (!plane.Raycast(ray, enter)) continue;
    const engine::Vector3 toHit = ray.GetPoint(enter) - placed->GetCenterOfBoundsPosition();
    // Length times cosine is the projection on the drag axis: the pointer's signed distance from
    // the bounds centre towards the dragged face.
    const float along = toHit.magnitude() * std::cos(engine::Vector3::Angle(toHit, dragAxis) * engine::Mathf::Deg2Rad);
    const engine::Vector3 extents = placed->GetLocalBounds().extents();
    engine::Vector3 scale = placed->transform()->localScale();
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(component(_localScaleDirectionFromCenter, k)) <= 0.1f) continue;
      const float twice = 2.0f * component(extents, k);
      // An object flat along this axis has no size to scale, and dividing by it would fail.
      if (twice == 0.0f) continue;
      // The opposite face stays put, so the new size is the current half size plus the pointer's
      // distance from the centre. With extents 1 and scale 1, a pointer on the face gives (1 + 1)
      // / 2 = 1, no change; at distance 2 it gives (2 + 1) / 2 = 1.5. Once settle has shifted the
      // centre by 0.5, the same pointer gives (1.5 + 1.5) / 2 = 1.5 again, so the result holds
      // steady.
      const float grown = std::max(0.01f, (along + twice * component(scale, k) * 0.5f) / twice);
      (k == 0 ? scale.x : k == 1 ? scale.y : scale.z) = grown;
    }
    scale = engine::Vector3::Max(scale, engine::Vector3::one() * 0.01f);
    // Must be read before the scale changes; the same point is read again afterwards, and settle
    // cancels the difference.
    const engine::Vector3 before = placed->GetWorldPositionOfLocalPointOpposite(_localScaleDirectionFromCenter);
    placed->OnScaleAboutToChange();
    placed->transform()->SetLocalScale(scale);
    settle(*placed, before, placed->GetWorldPositionOfLocalPointOpposite(_localScaleDirectionFromCenter));
  }
}

void ScaleTool::Update() {
  LevelEditorTool::Update();
  if (engine::Input::GetMouseButtonUp(0)) {
    stopToolDragging();
    engine::Resources::UnloadUnusedAssets();
  }
  // Handles are hidden or shown only between drags, so the one being dragged does not disappear
  // under the pointer.
  if (!_isScaling) {
    for (const auto& cube : ControlCubes)
      if (cube) cube->RefreshVisibility();
    return;
  }
  if (selectedSceneObjects.empty()) return;
  if (_isUniformScale) {
    uniformStep();
  } else {
    axisStep();
  }
  // Sent in each frame of a drag with a selection, even when the pointer has not moved.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
}

void ScaleTool::stopToolDragging() {
  _isScaling = false;
  resetHandles();
}

void ScaleTool::onToolDisabled() { resetHandles(); }

// ---- one handle

void ScaleToolControlCube::Initialize() {
  TakeLook();
  const engine::Vector3 scale = transform()->localScale();
  _targetScaleX = scale.x;
  _targetScaleY = scale.y;
  _targetScaleZ = scale.z;
  const engine::Vector3 direction = transform()->localPosition().normalized();
  // Rounding turns a side handle's normalized position into an exact unit direction: (0.5, 0, 0)
  // becomes (1, 0, 0), free of small float remainders.
  _directionFromCenter = {roundHalfEven(direction.x), roundHalfEven(direction.y), roundHalfEven(direction.z)};
}

void ScaleToolControlCube::Enable() {
  // Kept apart from the active state, which RefreshVisibility also switches according to the view
  // angle.
  _isDisabled = false;
  gameObject()->SetActive(true);
}

void ScaleToolControlCube::Disable() {
  _isDisabled = true;
  gameObject()->SetActive(false);
}

void ScaleToolControlCube::ResetMaterials() {
  if (!HasRenderer()) return;
  RestoreLook();
  _isMouseOverObject = false;
}

void ScaleToolControlCube::RefreshVisibility() {
  // Without this check, a side handle hidden by Show for a multiple selection would be switched on
  // again here.
  if (_isDisabled) return;
  // The centre handle sits on the box's origin: it has no direction to hide along.
  if (IsCenterHandle()) {
    gameObject()->SetActive(true);
    return;
  }
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  const ::ScaleTool* tool = ScaleTool.get();
  if (main == nullptr || tool == nullptr) return;
  // The angle between the line from the box's centre to the handle and the camera's forward. Near
  // 0 or 180 the handle lies on the view axis, where a drag along it would hardly show on screen.
  const float degrees =
      engine::Vector3::Angle(transform()->position() - tool->transform()->position(), main->transform()->forward());
  gameObject()->SetActive(!alongViewAxis(degrees));
}

void ScaleToolControlCube::UpdateScale(const engine::Vector3& parentScale) {
  // The parent's scale multiplies the local one, so dividing cancels it: a target of 0.2 under a
  // box scaled by 4 becomes 0.05, which shows as 0.2. No component may be zero, which
  // synchPositionToSelectedItems ensures before calling.
  transform()->SetLocalScale(
      {_targetScaleX / parentScale.x, _targetScaleY / parentScale.y, _targetScaleZ / parentScale.z});
}

void ScaleToolControlCube::OnMouseOver() {
  const ::ScaleTool* tool = ScaleTool.get();
  if (tool == nullptr) return;
  // A panel covering the handle takes the pointer, so the highlight is dropped unless a drag is
  // already going on.
  if (LevelEditorTool::IsPointerOverCanvas() && !tool->IsScaling()) {
    ResetMaterials();
    return;
  }
  if (tool->IsScaling()) return;
  ShowLook(tool->MouseOverMaterial);
  _isMouseOverObject = true;
}

void ScaleToolControlCube::OnMouseExit() {
  const ::ScaleTool* tool = ScaleTool.get();
  // The grabbed handle stays lit when the pointer slips off it during a drag; stopToolDragging
  // resets it.
  if (tool != nullptr && tool->IsScaling()) return;
  RestoreLook();
  _isMouseOverObject = false;
}

void ScaleToolControlCube::OnMouseDown() {
  if (::ScaleTool* tool = ScaleTool.get()) tool->StartScaling(_directionFromCenter);
}

// ---- one edge

void ScaleToolLine::Initialize() {
  const engine::Vector3 scale = transform()->localScale();
  _targetScaleX = scale.x;
  _targetScaleY = scale.y;
  _targetScaleZ = scale.z;
  _shouldScaleX = _shouldScaleY = _shouldScaleZ = true;
  // The strictly longest side is the edge's length and is left to stretch with the box. For (1,
  // 0.03, 0.03) only x is exempt; if no side is strictly longest, all three keep their size.
  if (scale.x > scale.y && scale.x > scale.z) _shouldScaleX = false;
  if (scale.y > scale.x && scale.y > scale.z) _shouldScaleY = false;
  if (scale.z > scale.x && scale.z > scale.y) _shouldScaleZ = false;
}

void ScaleToolLine::UpdateScale(const engine::Vector3& parentScale) {
  const engine::Vector3 current = transform()->localScale();
  // Thickness is divided by the box's scale while the length keeps its local value. An x edge of
  // (1, 0.03, 0.03) in a box scaled (4, 2, 1) becomes (1, 0.015, 0.03), which shows as 4 long and
  // 0.03 thick.
  transform()->SetLocalScale({_shouldScaleX ? _targetScaleX / parentScale.x : current.x,
                              _shouldScaleY ? _targetScaleY / parentScale.y : current.y,
                              _shouldScaleZ ? _targetScaleZ / parentScale.z : current.z});
}
