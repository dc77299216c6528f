/*
 * Runs a rubber band selection from mouse press to release. Update() stores the pressed corner and
 * shows the band, resizes it while the button is held, and on release hides it and hands the far
 * corner to selectEnclosed(). Whether the band object is active is the only record that a drag is
 * under way, so hiding the band by any route cancels the drag without selecting. Band corners and
 * projected object centres are compared in screen pixels.
 */
#include "editor/tools/SelectTool.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIManager.h"

engine::Template SelectTool::MakeTemplate() {
  return engine::Template("editor/SelectTool", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* tool = root.AddComponent<SelectTool>();
    tool->ToolType = LevelEditorToolType::Select;
    tool->CenterAtBottom = v.GetBool("CenterAtBottom", false);
    const engine::Vector3 tint = v.GetVector3("BandColor", {0.35f, 0.6f, 1.0f});
    engine::RectTransform* canvas = engine::RectTransform::Create("SelectToolCanvas");
    canvas->gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(v.GetInt("SortingOrder", 50));
    engine::RectTransform* band = engine::RectTransform::Create("SelectToolBand", canvas);
    // Anchored at the screen's centre.
    band->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    band->SetPivot({0.5f, 0.5f});
    auto* image = band->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(tint.x, tint.y, tint.z, v.GetFloat("BandAlpha", 0.25f)));
    // The band is never something the pointer is over.
    image->SetRaycastTarget(false);
    // Must start inactive: IsDrawing() would otherwise report a drag before the first press.
    band->gameObject()->SetActive(false);
    tool->SetBand(band);
  });
}

void SelectTool::SetBand(engine::RectTransform* band) { _rectTransform = band; }

bool SelectTool::IsDrawing() const { return _rectTransform && _rectTransform->gameObject()->activeSelf(); }

void SelectTool::showBand(bool shown) {
  if (_rectTransform) _rectTransform->gameObject()->SetActive(shown);
}

void SelectTool::Start() {
  LevelEditorTool::Start();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance()) tools->OnSelectToolCreated(this);
}

void SelectTool::refreshVisibility() {
  const TimeManager* time = TimeManager::Instance();
  const bool paused = time != nullptr && time->IsGamePaused();
  if (ToolType != LevelEditorToolManager::ActiveToolType() || paused || LevelEditorUI::IsAnyDialogueOpen()) {
    gameObject()->SetActive(false);
    // Called after the tool itself is switched off, and ends a drag in progress without selecting
    // anything.
    onToolDisabled();
  } else {
    // A tool that is shown again starts without a drag left over from before.
    showBand(false);
    Show();
  }
}

// Hidden with the tool: the band stands on its own canvas.
void SelectTool::onToolDisabled() { showBand(false); }

bool SelectTool::Encloses(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& point) {
  const float x0 = std::min(start.x, end.x);
  const float y0 = std::min(start.y, end.y);
  const float w = std::fabs(start.x - end.x);
  const float h = std::fabs(start.y - end.y);
  // Taking the minimum and the absolute size lets the drag go in any direction: corners (100, 80)
  // and (40, 20) give x from 40 up to but not including 100, and y from 20 up to 80. A click
  // without movement has zero width and height and encloses nothing.
  return x0 <= point.x && point.x < x0 + w && y0 <= point.y && point.y < y0 + h;
}

void SelectTool::selectEnclosed(const engine::Vector3& end) {
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const engine::Camera* camera = ToolCamera.get();
  if (placement == nullptr || camera == nullptr) return;
  std::vector<ObjectPlacedInLevel*> enclosed;
  // The camera stands still while the level is gone through.
  const engine::ScreenProjection projection(*camera);
  for (ObjectPlacedInLevel* placed : placement->GetAllObjectsInLevelSameDifficultyGroup()) {
    if (!placed->gameObject()->activeInHierarchy()) continue;
    // The projected point alone decides, so an object whose outline is only partly inside the band
    // still counts if this centre is in it.
    const engine::Vector3 p = projection.WorldToScreenPoint(CenterAtBottom ? placed->GetGlobalMoveCenterPosition()
                                                                           : placed->GetCenterOfBoundsPosition());
    if (!Encloses(_startingMousePosition, end, p)) continue;
    // An object without a restriction is selectable; one with a restriction is left out only while
    // it bars the current tool.
    const LevelEditorToolRestriction* restriction = placed->GetToolRestriction();
    if (restriction == nullptr || !restriction->CurrentToolIsRestricted()) enclosed.push_back(placed);
  }
  // Added in level order, the selection told once.
  placement->SelectMany(enclosed);
}

void SelectTool::Update() {
  if (!GameFlowManager::IsInEditorMode() || LevelEditorUI::IsAnyDialogueOpen()) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const UIManager* ui = UIManager::Instance();
  const bool overPanel = ui != nullptr && ui->IsMouseOverUIElement();
  // Tools and panels matter only at the press. Once begun, a drag may pass over a panel and end
  // there.
  if (!LevelEditorToolManager::MouseOverAnyToolNow() && !overPanel && engine::Input::GetMouseButtonDown(0)) {
    _startingMousePosition = pointer;
    showBand(true);
  }
  // Drops releases and held buttons whose press did not start a band, such as one made on a panel.
  if (!IsDrawing()) return;
  if (engine::Input::GetMouseButtonUp(0)) {
    showBand(false);
    selectEnclosed(pointer);
  }
  if (engine::Input::GetMouseButton(0) && _rectTransform) {
    const float x0 = std::min(_startingMousePosition.x, pointer.x);
    const float y0 = std::min(_startingMousePosition.y, pointer.y);
    const float w = std::fabs(_startingMousePosition.x - pointer.x);
    const float h = std::fabs(_startingMousePosition.y - pointer.y);
    // Pointer positions count from the screen's corner, the band's from its centre. On a 1920 by
    // 1080 screen a drag from (100, 100) to (300, 200) has its middle at (200, 150), which becomes
    // (-760, -390), with a size of 200 by 100.
    const float halfWidth = static_cast<float>(engine::Input::screenWidth() / 2);
    const float halfHeight = static_cast<float>(engine::Input::screenHeight() / 2);
    _rectTransform->SetAnchoredPosition({x0 + w * 0.5f - halfWidth, y0 + h * 0.5f - halfHeight});
    _rectTransform->SetSizeDelta({w, h});
  }
}
