/*
 * Shared behaviour of the editor's tools: deciding when a tool is visible and placing it over the
 * selected objects. Start hides the tool and subscribes to events, whose handlers work out its
 * visibility anew. Position and rotation come from the current selection, which is projected
 * through the main camera and mapped into the tool camera's view. The selection is fetched again
 * for each use into one list owned by the tool.
 */
#include "editor/workspace/LevelEditorTool.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIManager.h"

namespace {

// Start and OnDestroy both walk this list, so an event added here is also unsubscribed. The
// selection event is handled separately because it has a different handler.
constexpr const char* kRefreshEvents[] = {GlobalEvents::LevelEditorToolChanged, GlobalEvents::GamePaused,
                                          GlobalEvents::GameUnpaused, GlobalEvents::LevelEditorDialogueOpenedOrClosed};

bool gamePaused() {
  const TimeManager* time = TimeManager::Instance();
  return time != nullptr && time->IsGamePaused();
}

}  // namespace

bool LevelEditorTool::IsPointerOverCanvas() {
  const UIManager* ui = UIManager::Instance();
  return ui != nullptr && ui->IsMouseOverUIElement();
}

void LevelEditorTool::Start() {
  // The subscriptions below are made even though the object is now inactive; they are what lets a
  // hidden tool hear of a change and show itself again.
  gameObject()->SetActive(false);
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasListeners) return;
  for (const char* name : kRefreshEvents)
    events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &LevelEditorTool::refreshAndStop));
  events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorTool::onSelectionEvent));
  _hasListeners = true;
}

void LevelEditorTool::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasListeners) return;
  for (const char* name : kRefreshEvents)
    events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &LevelEditorTool::refreshAndStop));
  events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorTool::onSelectionEvent));
  _hasListeners = false;
}

void LevelEditorTool::onSelectionChanged() {
  refreshVisibility();
  stopToolDragging();
}

void LevelEditorTool::refreshVisibility() {
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // Has to come before the selection is read, because it can remove objects from it and so change
  // whether the tool is shown.
  if (placement != nullptr) placement->DeselectIncompatibleObjects();
  // Read into the tool's own list: a band selects thousands, and each tool
  // hears the change.
  const std::vector<ObjectPlacedInLevel*>& selection = currentSelection();
  // The order matters: the restriction test reads selection[0] only once the size is known to be
  // 1. With several objects selected, that test is skipped.
  const bool hidden =
      selection.empty() || ToolType != LevelEditorToolManager::ActiveToolType() || gamePaused() ||
      LevelEditorUI::IsAnyDialogueOpen() ||
      (selection.size() == 1 && LevelEditorToolRestriction::ObjectRestrictedWithCurrentTool(selection[0]));
  if (hidden) {
    gameObject()->SetActive(false);
    // Runs on each refresh that finds the tool hidden, even if it was hidden already, so overrides
    // have to cope with repeated calls.
    onToolDisabled();
  } else {
    Show();
  }
}

void LevelEditorTool::Show() { gameObject()->SetActive(true); }

engine::Vector3 LevelEditorTool::ToolLocalPositionFor(const engine::Vector3& viewport, const engine::Camera& toolCamera,
                                                      float localZ) {
  const float height = static_cast<float>(toolCamera.pixelHeight());
  // A camera with no height would divide by zero, so the view counts as square.
  const float aspect = height > 0.0f ? static_cast<float>(toolCamera.pixelWidth()) / height : 1.0f;
  const float size = toolCamera.orthographicSize();
  // Viewport coordinates run from 0 to 1 with the centre at 0.5, and the orthographic size is half
  // the view's height. At 800 x 400 pixels and size 5, viewport (0.75, 0.5) gives x = 0.25 * 2 * 5
  // * 2 = 5 and y = 0.
  return {(viewport.x - 0.5f) * 2.0f * size * aspect, (viewport.y - 0.5f) * 2.0f * size, localZ};
}

void LevelEditorTool::synchPositionToSelectedItems() {
  const std::vector<ObjectPlacedInLevel*>& selection = currentSelection();
  if (selection.empty()) return;
  const engine::Camera* main = LevelEditorObjectPlacementManager::MainCamera();
  // Without either camera the tool keeps its position, but its rotation is still updated below.
  // The local z is passed through unchanged, so only x and y follow the selection.
  if (main != nullptr && ToolCamera) {
    const engine::Vector3 viewport = main->WorldToViewportPoint(getAverageWorldPosition(selection));
    transform()->SetLocalPosition(ToolLocalPositionFor(viewport, *ToolCamera, transform()->localPosition().z));
  }
  if (RespectObjectChildSelections && selection.size() == 1 && selection[0]->HasChildTransformSelected()) {
    transform()->SetRotation(selection[0]->GetSelectedChildOrRootTransform()->rotation());
  } else if (selection.size() == 1) {
    transform()->SetRotation(selection[0]->transform()->rotation());
  } else {
    // Several objects have no single rotation to share, so the tool lines up with the world axes.
    transform()->SetRotation(engine::Quaternion::identity());
  }
}

const std::vector<ObjectPlacedInLevel*>& LevelEditorTool::currentSelection() {
  if (const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance()) {
    // Refills the member list, reusing its storage. The returned reference therefore shows new
    // contents after the next call and should not be kept as a snapshot.
    placement->GetSelectedSceneObjects(_selection);
  } else {
    _selection.clear();
  }
  return _selection;
}

engine::Vector3 LevelEditorTool::getAverageWorldPosition(const std::vector<ObjectPlacedInLevel*>& selection) const {
  if (RespectObjectChildSelections && selection.size() == 1 && selection[0]->HasChildTransformSelected())
    return selection[0]->GetSelectedChildOrRootTransform()->position();
  // Guards the division by the count below; a selection at x = 2 and x = 6 averages to 4.
  if (selection.empty()) return engine::Vector3::zero();
  engine::Vector3 sum = engine::Vector3::zero();
  for (const ObjectPlacedInLevel* placed : selection)
    sum += CenterAtBottom ? placed->GetGlobalMoveCenterPosition() : placed->GetCenterOfBoundsPosition();
  return sum / static_cast<float>(selection.size());
}
