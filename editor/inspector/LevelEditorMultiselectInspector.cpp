/*
 * Shows a count and a grid of layout buttons while two or more objects are selected, and turns
 * each click into one AlignTool call. Create builds the hierarchy, Initialize hides it and
 * subscribes to events, and refreshVisibility then shows or hides it from the current selection.
 * Align and distribute handlers pass a world direction taken from the camera and the selection at
 * click time; chain handlers pass only a direction value, because ChainObjects reads selection and
 * camera itself.
 */
#include "editor/inspector/LevelEditorMultiselectInspector.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "editor/tools/AlignTool.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Without a placement manager the selection counts as empty, so the panel hides and the align and
// distribute tools return early.
std::vector<ObjectPlacedInLevel*> selectedObjects() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  return placement != nullptr ? placement->GetSelectedSceneObjects() : std::vector<ObjectPlacedInLevel*>{};
}

struct ButtonEntry {
  const char* Name;
  const char* Caption;
  void (LevelEditorMultiselectInspector::*Handler)();
};

}  // namespace

LevelEditorMultiselectInspector* LevelEditorMultiselectInspector::Create(engine::RectTransform* parent) {
  using M = LevelEditorMultiselectInspector;
  static const ButtonEntry kButtons[] = {{"AlignLeft", "|<", &M::OnAlignLeftButtonDown},
                                         {"AlignHorizontalCenter", "|", &M::OnAlignHorizontalCenterButtonDown},
                                         {"AlignRight", ">|", &M::OnAlignRightButtonDown},
                                         {"AlignTop", "^", &M::OnAlignTopButtonDown},
                                         {"AlignVerticalCenter", "-", &M::OnAlignVerticalCenterButtonDown},
                                         {"AlignBottom", "v", &M::OnAlignBottomButtonDown},
                                         {"DistributeHorizontal", "<->", &M::OnDistributeHorizontalButtonDown},
                                         {"DistributeVertical", "^v", &M::OnDistributeVerticalButtonDown},
                                         {"ChainLeft", "<<", &M::OnChainLeftButtonDown},
                                         {"ChainRight", ">>", &M::OnChainRightButtonDown},
                                         {"ChainTop", "^^", &M::OnChainTopButtonDown},
                                         {"ChainBottom", "vv", &M::OnChainBottomButtonDown},
                                         {"ChainHorizontalCenter", "<|>", &M::OnChainHorizontalCenterButtonDown},
                                         {"ChainVerticalCenter", "^|v", &M::OnChainVerticalCenterButtonDown}};
  engine::RectTransform* root = UIFactory::Panel("LevelEditorMultiselectInspector", parent)->rectTransform();
  root->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  root->SetPivot({1.0f, 1.0f});
  root->SetSizeDelta({320.0f, 150.0f});
  engine::Text* name = UIFactory::Label("NameLabel", root);
  name->rectTransform()->SetAnchors({0.0f, 0.8f}, {1.0f, 1.0f});
  name->rectTransform()->SetSizeDelta(engine::Vector2::zero());
  std::vector<engine::Button*> buttons;
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    engine::Button* button = UIFactory::MakeButton(std::string(kButtons[i].Name) + "Button", root, kButtons[i].Caption);
    const float column = static_cast<float>(i % 6);
    const float line = static_cast<float>(i / 6);
    button->rectTransform()->SetAnchors({column / 6.0f, 0.55f - 0.27f * line},
                                        {(column + 1.0f) / 6.0f, 0.8f - 0.27f * line});
    button->rectTransform()->SetSizeDelta({-4.0f, -4.0f});
    buttons.push_back(button);
  }
  auto* panel = UIFactory::Make<M>(root, [&](M& p) { p.NameLabel = name; });
  // Wiring waits until the panel exists, as each delegate binds to it; buttons and kButtons share
  // their indices.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->onClick.AddListener(engine::Delegate<void()>::Bind(panel, kButtons[i].Handler));
  return panel;
}

void LevelEditorMultiselectInspector::Initialize() {
  gameObject()->SetActive(false);
  // A repeated call hides the panel again but leaves the subscriptions as they are; the panel then
  // stays hidden until an event refreshes it.
  if (_hasAddedEventListeners) return;
  _hasAddedEventListeners = true;
  _listeners[0].Listen(GlobalEvents::LevelEditorSelectionChanged,
                       GlobalEventManager::Callback::Bind(this, &LevelEditorMultiselectInspector::refreshVisibility));
  _listeners[1].Listen(GlobalEvents::LevelEditorFieldVisibilityChanged,
                       GlobalEventManager::Callback::Bind(this, &LevelEditorMultiselectInspector::refreshVisibility));
}

void LevelEditorMultiselectInspector::OnDestroy() {
  // The callbacks are bound to this panel, so they must stop before it is gone.
  for (LevelEditorEventListener& listener : _listeners) listener.Stop();
}

void LevelEditorMultiselectInspector::refreshVisibility() {
  const std::size_t count = selectedObjects().size();
  if (count < 2) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (NameLabel) NameLabel->SetText("(" + std::to_string(count) + " items selected)");
}

engine::Camera* LevelEditorMultiselectInspector::mainCamera() {
  // The camera is looked up on first use and kept. While the reference is empty each call looks
  // again, and the result can still be null.
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  return _mainCamera.get();
}

engine::Vector3 LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraRight(
    const engine::Camera& camera) {
  const engine::Vector3 cameraRight = camera.transform()->right();
  // Keeps the larger horizontal component, x on a tie, and drops the rest. A camera right of (0.8,
  // 0, -0.6) becomes (0.8, 0, 0), then (1, 0, 0) after the division.
  engine::Vector3 right = std::fabs(cameraRight.x) >= std::fabs(cameraRight.z)
                              ? engine::Vector3(cameraRight.x, 0.0f, 0.0f)
                              : engine::Vector3(0.0f, 0.0f, cameraRight.z);
  const float length = right.magnitude();
  // A right vector pointing almost straight up or down leaves next to nothing to normalize;
  // returning zero avoids dividing by it.
  return length > 1e-5f ? right / length : engine::Vector3::zero();
}

engine::Vector3 LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraUp(const engine::Camera& camera) {
  const engine::Vector3 worldDown(0.0f, -1.0f, 0.0f);
  // For a camera right of (1, 0, 0) this gives (0, 0, 1), the level view direction. A view less
  // than 45 degrees away from it keeps world down, so objects move vertically. From 45 degrees on,
  // the second product gives (0, 0, -1), a move along the ground. That one uses the clamped right,
  // so the result stays on a world axis even when the camera is turned between two axes.
  const engine::Vector3 horizontalForward = engine::Vector3::Cross(worldDown, camera.transform()->right());
  // An undefined angle (a zero vector) counts as 0.
  if (engine::Vector3::Angle(camera.transform()->forward(), horizontalForward) >= 45.0f)
    return engine::Vector3::Cross(engine::Vector3(0.0f, 1.0f, 0.0f), getClampedWorldSpaceVectorForCameraRight(camera));
  return worldDown;
}

engine::Vector3 LevelEditorMultiselectInspector::right() {
  // A zero direction makes the align offsets zero, so without a camera horizontal alignment moves
  // nothing.
  const engine::Camera* camera = mainCamera();
  return camera != nullptr ? getClampedWorldSpaceVectorForCameraRight(*camera) : engine::Vector3::zero();
}

engine::Vector3 LevelEditorMultiselectInspector::down() {
  const engine::Camera* camera = mainCamera();
  return camera != nullptr ? getClampedWorldSpaceVectorForCameraUp(*camera) : engine::Vector3(0.0f, -1.0f, 0.0f);
}

void LevelEditorMultiselectInspector::OnAlignLeftButtonDown() {
  AlignTool::Align::ToDirection(-right(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnAlignHorizontalCenterButtonDown() {
  // For centring only the axis matters: flipping the direction also flips the sign of the dot
  // product, and the offset stays the same.
  AlignTool::Align::ToCenter(right(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnAlignRightButtonDown() {
  AlignTool::Align::ToDirection(right(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnAlignTopButtonDown() {
  AlignTool::Align::ToDirection(-down(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnAlignVerticalCenterButtonDown() {
  AlignTool::Align::ToCenter(down(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnAlignBottomButtonDown() {
  AlignTool::Align::ToDirection(down(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnDistributeHorizontalButtonDown() {
  // The outermost objects on both sides stay in place, so only those between them move.
  AlignTool::Distribute::ToDirection(right(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnDistributeVerticalButtonDown() {
  AlignTool::Distribute::ToDirection(down(), selectedObjects());
}
void LevelEditorMultiselectInspector::OnChainLeftButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::Left);
}
void LevelEditorMultiselectInspector::OnChainRightButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::Right);
}
void LevelEditorMultiselectInspector::OnChainTopButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::Top);
}
void LevelEditorMultiselectInspector::OnChainBottomButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::Bottom);
}
void LevelEditorMultiselectInspector::OnChainHorizontalCenterButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::CenterHorizontal);
}
void LevelEditorMultiselectInspector::OnChainVerticalCenterButtonDown() {
  AlignTool::Chain::ChainObjects(AlignTool::ChainDirection::CenterVertical);
}
