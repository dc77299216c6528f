/*
 * Drives the editor camera as a rig: this object is the pivot that pans and turns, and the
 * rendering camera is a child set back along the pivot's local Z. Start() restores the saved view
 * or the default one, Update() applies keyboard, mouse and scroll input, and OnDestroy() stores
 * the view again. Focusing and turning to a given view run as tweens on the same pivot. The camera
 * manager is told when the rotation changes, and both cameras share one viewport that follows the
 * editor's panels.
 */
#include "editor/workspace/LevelEditorCameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/util/TweenRunner.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorRaycast.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "input/InputManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/UIManager.h"

namespace {

// Adding and removing listeners both walk this list, so an event put here is handled on both
// sides.
constexpr const char* kViewportEvents[] = {GlobalEvents::ScreenDimensionsChanged,
                                           GlobalEvents::LevelEditorResizablePanelResized,
                                           GlobalEvents::LevelEditorAnimationPanelVisibilityChanged};

// The longest frame a keyboard pan step follows: a stall does not throw the view.
constexpr float kLongestPanFrame = 0.1f;

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// An angle in degrees brought into (-180, 180].
float signedAngle(float degrees) {
  // std::fmod keeps the sign of its input, hence the shift for negatives: -190 becomes 170, 350
  // becomes -10, and 540 becomes 180, which stays as it is because only values above 180 wrap.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a > 180.0f ? a - 360.0f : a;
}

bool editorPaused() {
  const TimeManager* time = TimeManager::Instance();
  return time != nullptr && time->IsGamePaused();
}

}  // namespace

// The template is built on the first call and shared after that; the function inside it sets up a
// rig from the values it is given.
const engine::Template& LevelEditorCameraController::ShippedTemplate() {
  static const engine::Template rig("editor/LevelEditorCamera", [](engine::GameObject& root,
                                                                   const engine::TemplateValues& v) {
    auto* controller = root.AddComponent<LevelEditorCameraController>();
    controller->UseOrtographicView = v.GetBool("UseOrtographicView", controller->UseOrtographicView);
    controller->StartRotation = v.GetVector3("StartRotation", controller->StartRotation);
    // Each tuning value by its field's name, the field's own value when the file has none.
    const auto tune = [&v](const char* key, float& field) { field = v.GetFloat(key, field); };
    tune("MoveSpeedPerOrthoSize", controller->MoveSpeedPerOrthoSize);
    tune("SprintSpeedMultiplier", controller->SprintSpeedMultiplier);
    tune("CursorRotationSpeedHorizontal", controller->CursorRotationSpeedHorizontal);
    tune("CursorRotationSpeedVertical", controller->CursorRotationSpeedVertical);
    tune("MinCameraTilt", controller->MinCameraTilt);
    tune("MaxCameraTilt", controller->MaxCameraTilt);
    tune("MinOrthographicSize", controller->MinOrthographicSize);
    tune("MaxOrthographicSize", controller->MaxOrthographicSize);
    tune("OrthographicSizeMultiplierPerScollDelta", controller->OrthographicSizeMultiplierPerScollDelta);
    tune("CameraZDistancePerOrthoSize", controller->CameraZDistancePerOrthoSize);
    tune("SceneViewRotatorScalePerOrthSize", controller->SceneViewRotatorScalePerOrthSize);
    tune("RotatorViewportTarget", controller->RotatorViewportTarget);
    controller->SceneViewRotationHash.TimeToTravel = v.GetFloat("SceneViewRotationTime", 0.3f);
    controller->SceneViewRotationHash.EaseType = EaseType::easeOutQuad;
    controller->CenterMoveHash.TimeToTravel = v.GetFloat("CenterMoveTime", 0.3f);
    controller->CenterMoveHash.EaseType = EaseType::easeOutQuad;
    root.transform()->SetPosition(v.GetVector3("StartPosition", engine::Vector3::zero()));

    const float zoom = v.GetFloat("StartOrthographicSize", 15.0f);
    engine::GameObject* view = engine::GameObject::Create("Camera", root.transform());
    view->SetTag("MainCamera");
    auto* camera = view->AddComponent<engine::Camera>();
    // Sets the size only. The camera's distance from the pivot follows when Start() passes this
    // size through SetZoom().
    camera->SetOrthographicSize(zoom);
    camera->SetFarClipPlane(v.GetFloat("FarClipPlane", 1000.0f));
    camera->SetDepth(v.GetFloat("CameraDepth", 10.0f));
    const int tools = 1 << engine::LayerMask::NameToLayer("LevelEditorTools");
    // The tool layer is taken out of the main camera's mask and is all that the tool camera draws,
    // so gizmos on it are not drawn twice.
    camera->SetCullingMask(camera->cullingMask() & ~tools);
    controller->Camera = camera;

    engine::GameObject* toolView = engine::GameObject::Create("ToolCamera", root.transform());
    auto* toolCamera = toolView->AddComponent<engine::Camera>();
    toolCamera->SetOrthographic(true);
    toolCamera->SetOrthographicSize(v.GetFloat("ToolCameraOrthographicSize", 5.0f));
    toolCamera->SetCullingMask(tools);
    // Clearing depth alone keeps the level's picture and lets the gizmos draw over it. That relies
    // on this camera rendering second, which the depth one above the main camera's provides.
    toolCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    toolCamera->SetDepth(camera->depth() + 1.0f);
    // Far from the level, so its gizmos never meet level geometry.
    toolView->transform()->SetLocalPosition(v.GetVector3("ToolCameraPosition", engine::Vector3(0.0f, -500.0f, 0.0f)));
    controller->ToolCamera = toolCamera;
  });
  return rig;
}

// The camera's own size is the truth; _zoom stands in when there is no camera, as may be the case
// when the view is saved during destruction.
float LevelEditorCameraController::Zoom() const { return Camera ? Camera->orthographicSize() : _zoom; }

void LevelEditorCameraController::SetZoom(float zoom) {
  // Stored before the camera check, so that Zoom() returns the new value even without a camera.
  _zoom = zoom;
  if (!Camera) return;
  Camera->SetOrthographicSize(zoom);
  // The distance grows with the size. In an orthographic view this does not change the scale but
  // moves the camera back from the level as more of it comes into view; in a perspective view the
  // distance itself does the zooming.
  Camera->transform()->SetLocalPosition({0.0f, 0.0f, -zoom * CameraZDistancePerOrthoSize});
}

void LevelEditorCameraController::Start() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  const LevelEditorConfigData* config = data != nullptr ? &data->GetLevelEditorConfigData() : nullptr;
  float zoom = Zoom();
  // A size above zero is the sign that a view was saved. Without one, the pivot keeps the position
  // the template gave it and only the rotation is set.
  if (config != nullptr && config->LastCameraOrtographicSize > 0.0f) {
    transform()->SetPosition(config->LastCameraPosition);
    transform()->SetEulerAngles(config->LastCameraEulerAngles);
    zoom = config->LastCameraOrtographicSize;
  } else {
    transform()->SetLocalEulerAngles(StartRotation);
  }
  if (Camera) Camera->SetOrthographic(UseOrtographicView);
  if (ToolCamera) ToolCamera->SetOrthographic(UseOrtographicView);
  // Needed even when the size is unchanged, because it also places the camera behind the pivot.
  SetZoom(zoom);
  // Comes after the rotation is set, so the manager works from the view the editor opens with.
  if (LevelEditorCameraManager* manager = LevelEditorCameraManager::Instance())
    manager->OnLevelEditorCameraRotationChanged();
  // The events report later changes only, so the first viewport is worked out directly.
  refreshCameraViewportArea();
  addListeners();
}

void LevelEditorCameraController::OnDestroy() {
  removeListeners();
  saveSnapshot();
}

void LevelEditorCameraController::saveSnapshot() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return;
  // A reference into the manager's data: the fields are changed in place and then saved.
  LevelEditorConfigData& config = data->GetLevelEditorConfigData();
  config.LastCameraPosition = transform()->position();
  config.LastCameraEulerAngles = transform()->eulerAngles();
  config.LastCameraOrtographicSize = Zoom();
  data->SaveLevelEditorConfigData();
}

void LevelEditorCameraController::addListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag keeps a second call from registering the callbacks twice. With no event manager it
  // stays false, so a later call can still register.
  if (events == nullptr || _hasListeners) return;
  for (const char* name : kViewportEvents)
    events->AddEventListener(
        name, GlobalEventManager::Callback::Bind(this, &LevelEditorCameraController::refreshCameraViewportArea));
  _hasListeners = true;
}

void LevelEditorCameraController::removeListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasListeners) return;
  for (const char* name : kViewportEvents)
    events->RemoveEventListener(
        name, GlobalEventManager::Callback::Bind(this, &LevelEditorCameraController::refreshCameraViewportArea));
  _hasListeners = false;
}

void LevelEditorCameraController::refreshCameraViewportArea() {
  // What the side bar, the toolbar and the animation panel of the editor's
  // screen leave free; without the screen it is the whole screen.
  engine::Rect viewport(0.0f, 0.0f, 1.0f, 1.0f);
  if (const LevelEditorUI* ui = LevelEditorUI::Current()) {
    const float x = ui->GetProportionOfWidthTakenUpBySidebar();
    const float y = ui->GetProportionOfHeightTakenUpByAnimationPanel();
    // The animation panel takes space at the bottom, so it both raises the lower edge and reduces
    // the height. Side bar 0.2, animation panel 0.25 and top panel 0.1 give x 0.2, y 0.25, width
    // 0.8 and height 0.65.
    viewport = engine::Rect(x, y, 1.0f - x, 1.0f - ui->GetProportionOfHeightTakenUpByTopPanel() - y);
  }
  if (Camera) Camera->SetRect(viewport);
  if (ToolCamera) ToolCamera->SetRect(viewport);
  // Sent after both cameras have the new rectangle, so listeners that read it get the current one.
  dispatch(GlobalEvents::LevelEditorCameraViewportRefreshed);
}

bool LevelEditorCameraController::MouseIsOverAnyUIElement() {
  const UIManager* ui = UIManager::Instance();
  return ui != nullptr && ui->IsMouseOverUIElement();
}

void LevelEditorCameraController::FocusOnPosition(const engine::Vector3& position) {
  // Moves the pivot, not the camera. The camera sits straight behind the pivot, so the point ends
  // up in the middle of the view at the same zoom and angle.
  TweenRunner::MoveTo(*gameObject(), position, CenterMoveHash.GetHash());
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateHammerHitEffectVFX(position);
  if (CenterVFXTemplate != nullptr) engine::Instantiate(*CenterVFXTemplate, position, engine::Quaternion::identity());
}

void LevelEditorCameraController::AnimateRotationTo(const engine::Vector3& eulerAngles) {
  // While this is set, Update() keeps the manager informed; the tween turns the pivot without
  // going through orbit(), which does its own telling.
  _isAnimatingRotation = true;
  TweenRunner::RotateTo(*gameObject(), eulerAngles, SceneViewRotationHash.GetHash(),
                        TweenRunner::Complete::Bind(this, &LevelEditorCameraController::onAnimatedRotationDone));
}

engine::Vector3 LevelEditorCameraController::ClosestRotation(const engine::Vector3& current,
                                                             const std::vector<engine::Vector3>& alternatives) {
  engine::Vector3 best = engine::Vector3::zero();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Vector3& alternative : alternatives) {
    float distance = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      // Each axis is measured the short way round: a heading of 350 against 0 gives 350, wrapped
      // to -10, so it counts as 10. The three axis distances are then added up.
      float d = std::fmod(current[axis] - alternative[axis], 360.0f);
      if (d < 0.0f) d += 360.0f;
      if (d > 180.0f) d -= 360.0f;
      distance += std::fabs(d);
    }
    // On a tie the earlier entry wins. From (45, 0, 0) both {90, 0, 0} and {0, 0, 0} are 45 away,
    // and the order of the list decides. An empty list leaves the zero rotation as the answer.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = alternative;
    }
  }
  return best;
}

void LevelEditorCameraController::AnimateRotationToClosest(const std::vector<engine::Vector3>& alternatives) {
  AnimateRotationTo(ClosestRotation(transform()->eulerAngles(), alternatives));
}

void LevelEditorCameraController::Update() {
  // Also holds back the placing of the view cube, which catches up on the next frame that gets
  // past this check.
  if (editorPaused() || LevelEditorUI::IsAnyDialogueOpen() || !InputManager::HotKeysEnabled() ||
      InputManager::IsControlOrAppleDown())
    return;
  // Read once for the pans, which do not change it. scrollZoom() may, so the cube's placement
  // below reads it again.
  const float zoom = Zoom();
  keyboardPan(zoom);
  mousePan(zoom);
  focusKey();
  orbit();
  LevelEditorCameraManager* manager = LevelEditorCameraManager::Instance();
  // Runs after orbit() so that the manager sees the rotation this frame ends up with.
  if (_isAnimatingRotation && manager != nullptr) manager->OnLevelEditorCameraRotationChanged();
  scrollZoom();
  // The view cube stands in front of the camera that draws it: the tool
  // camera, whose size never changes, or the rendering camera.
  const bool cubeOnToolCamera = SceneViewRotator && ToolCamera && SceneViewRotator->parent() == ToolCamera->transform();
  placeViewCube(cubeOnToolCamera ? ToolCamera->orthographicSize() : Zoom());
}

void LevelEditorCameraController::keyboardPan(float zoom) {
  using engine::Input;
  using engine::KeyCode;
  const float frame = std::min(engine::Time::unscaledDeltaTime(), kLongestPanFrame);
  // Unscaled time keeps the pan independent of the game's speed, and the zoom factor makes a key
  // press cover the same share of the view at any size. With a speed of 1, a frame of 0.02 and a
  // zoom of 15 the step is 0.3 units.
  float step = MoveSpeedPerOrthoSize * frame * zoom;
  if (Input::GetKey(KeyCode::LeftShift)) step *= SprintSpeedMultiplier;
  engine::Transform* pivot = transform();
  // Right wins over left and up over down when both are held. The two axes are handled separately,
  // so diagonal movement adds a full step on each.
  if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) {
    pivot->SetPosition(pivot->position() + pivot->right() * step);
  } else if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) {
    pivot->SetPosition(pivot->position() - pivot->right() * step);
  }
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) {
    pivot->SetPosition(pivot->position() + pivot->up() * step);
  } else if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) {
    pivot->SetPosition(pivot->position() - pivot->up() * step);
  }
}

void LevelEditorCameraController::mousePan(float zoom) {
  using engine::Input;
  const bool spaceDrag = Input::GetKey(engine::KeyCode::Space);
  // The press frame only records where the pointer is. Without that, the first movement would be
  // measured from the end of the previous drag and the view would jump.
  if (Input::GetMouseButtonDown(2) || (spaceDrag && Input::GetMouseButtonDown(0))) {
    _lastMousePosition = Input::mousePosition();
    return;
  }
  if (!Input::GetMouseButton(2) && !(spaceDrag && Input::GetMouseButton(0))) return;
  const float height = static_cast<float>(std::max(1, Input::screenHeight()));
  const engine::Vector3 delta = Input::mousePosition() - _lastMousePosition;
  engine::Transform* pivot = transform();
  // An orthographic view is 2 * zoom units high, which gives the units per pixel: at zoom 15 and
  // 1000 pixels, a 100 pixel drag moves the pivot 3 units. Subtracting makes the level follow the
  // pointer.
  pivot->SetPosition(pivot->position() - pivot->right() * (delta.x * 2.0f * zoom / height) -
                     pivot->up() * (delta.y * 2.0f * zoom / height));
  // Renewed after each step, since the delta is applied on top of a pivot that has already moved.
  _lastMousePosition = Input::mousePosition();
}

void LevelEditorCameraController::focusKey() {
  using engine::Input;
  if (!Input::GetKeyDown(engine::KeyCode::F)) return;
  // With Shift the key is about the selection alone: nothing selected means no movement, not a
  // fall back to the point under the pointer.
  if (Input::GetKey(engine::KeyCode::LeftShift)) {
    const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
    if (placement == nullptr || !placement->HasObjectsSelected()) return;
    FocusOnPosition(ObjectPlacedInLevel::GetCenterOfObjects(placement->GetSelectedSceneObjects(), false));
    return;
  }
  if (!Camera) return;
  const auto hit =
      NearestLevelHit(Camera->ScreenPointToRay(Input::mousePosition()), [](const engine::RaycastHit& candidate) {
        // Triggers and objects with "ArenaColliders" in their name are passed over, so the focus
        // lands on the nearest remaining hit behind them.
        const engine::Collider* collider = candidate.collider();
        return !collider->isTrigger() && collider->gameObject()->name().find("ArenaColliders") == std::string::npos;
      });
  if (hit) FocusOnPosition(hit->point());
}

void LevelEditorCameraController::orbit() {
  using engine::Input;
  if (!Input::GetMouseButton(1)) return;
  const SettingsManager* settings = SettingsManager::Instance();
  const float sensitivity = settings != nullptr ? settings->GetMouseSensitivity() : 1.0f;
  const bool inverted = settings != nullptr && settings->GetInvertMouse();
  // Already the distance moved in this frame, so it is not multiplied by the frame time.
  const engine::Vector2 axis = Input::mousePositionDelta();
  engine::Vector3 angles = transform()->localEulerAngles();
  angles.y += sensitivity * axis.x * CursorRotationSpeedHorizontal;
  angles.x += (inverted ? -1.0f : 1.0f) * sensitivity * axis.y * CursorRotationSpeedVertical;
  // Angles may read back as 0 to 360, where a tilt of -10 appears as 350 and would be clamped to
  // the upper limit. Making it signed first keeps it near -10.
  angles.x = std::clamp(signedAngle(angles.x), MinCameraTilt, MaxCameraTilt);
  transform()->SetLocalEulerAngles(angles);
  if (LevelEditorCameraManager* manager = LevelEditorCameraManager::Instance())
    manager->OnLevelEditorCameraRotationChanged();
}

void LevelEditorCameraController::scrollZoom() {
  const float scroll = engine::Input::mouseScrollDelta().y;
  // Leaves the wheel to a panel the pointer is over.
  if (scroll == 0.0f || MouseIsOverAnyUIElement()) return;
  const float zoom = Zoom();
  // The change is a share of the current size, so each notch feels alike near and far: with a
  // multiplier of 0.1, one unit of scroll takes 15 to 16.5 and 30 to 33.
  SetZoom(std::clamp(zoom + scroll * OrthographicSizeMultiplierPerScollDelta * zoom, MinOrthographicSize,
                     MaxOrthographicSize));
}

void LevelEditorCameraController::placeViewCube(float zoom) {
  if (!SceneViewRotator || !Camera) return;
  const float height = static_cast<float>(std::max(1, Camera->pixelHeight()));
  // Half the view's width in units, as zoom is half its height: zoom 5 in a 1600 by 800 view gives
  // 10.
  float width = zoom * (static_cast<float>(Camera->pixelWidth()) / height);
  // Left of the inspector while it shows.
  if (const LevelEditorUI* ui = LevelEditorUI::Current(); ui != nullptr && ui->IsInspectorVisible()) {
    const float free = ui->GetUIWidth() - ui->GetSidebarScreenWidth();
    // The inspector's share is taken from the full width, hence the doubling. If it covers 300 of
    // 1500 free units, the half width of 10 loses 10 * 2 * 0.2 = 4 and the right edge moves in to
    // 6.
    if (free > 0.0f) width -= width * 2.0f * (ui->GetInspectorScreenWidth() / free);
  }
  // Scaling with the zoom keeps the cube the same size on screen.
  SceneViewRotator->SetLocalScale(engine::Vector3::one() * (zoom * SceneViewRotatorScalePerOrthSize));
  const engine::Vector3 local = SceneViewRotator->localPosition();
  // Leaves the same gap at the top and the right. With a target of 0.8, zoom 5 and half width 10,
  // x is 10 - 0.2 * 5 = 9 and y is 4, each 1 unit from its edge. The local z is kept, so the
  // cube's depth before the camera does not change.
  SceneViewRotator->SetLocalPosition(
      {width - (1.0f - RotatorViewportTarget) * zoom, RotatorViewportTarget * zoom, local.z});
}
