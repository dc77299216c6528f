/*
 * Applies the level author's choices about which parts of a placed object are shown, cast shadows
 * or collide, depending on whether the level is being edited or played. Switchable parts and
 * shadows are set at Start and, in the editor, set again through a listener whenever a value of
 * the placed object changes. The collider and renderer components act once, at the start of play,
 * while the scale check is repeated as long as the editor runs.
 */
#include "levels/objects/VisibilityComponents.h"

#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    ToggleVisibilityFromLevelEditor, void,
    ({VORNAK_FIELD(ToggleVisibilityFromLevelEditor, HideParts, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    HidePartsInLevelEditor, void,
    ({VORNAK_FIELD(HidePartsInLevelEditor, HideInLevelEditor, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(CastsShadowsToggle, void,
                                  ({VORNAK_FIELD(CastsShadowsToggle, CastsShadows, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorDisableColliders, void,
    ({VORNAK_FIELD(LevelEditorDisableColliders, DisableColliders, IncludeInLevelEditor::Plain())}), ({}))

namespace {

// Works in both directions: a cleared switch activates the parts, even ones the template left
// inactive. Parts that no longer exist are skipped.
void setParts(const std::vector<engine::Ref<engine::Transform>>& parts, bool hide) {
  for (const engine::Ref<engine::Transform>& part : parts)
    if (engine::Transform* t = part.get()) t->gameObject()->SetActive(!hide);
}

// In the editor, the callback runs on every value change of the placed object.
template <class C>
void listenInEditor(C* component, void (C::*method)(const std::string&)) {
  if (!GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = component->template GetComponent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(ObjectPlacedInLevel::FieldNameCallback::Bind(component, method));
}

}  // namespace

void ToggleVisibilityFromLevelEditor::Start() {
  RefreshVisibility();
  listenInEditor(this, &ToggleVisibilityFromLevelEditor::onValueChanged);
}

void ToggleVisibilityFromLevelEditor::RefreshVisibility() { setParts(PartsToHide, HideParts); }

void HidePartsInLevelEditor::Start() {
  // In play the parts keep the state the template gave them, whatever the switch says.
  if (!GameFlowManager::IsInEditorMode()) return;
  RefreshVisibility();
  listenInEditor(this, &HidePartsInLevelEditor::onValueChanged);
}

void HidePartsInLevelEditor::RefreshVisibility() { setParts(PartsToHide, HideInLevelEditor); }

void CastsShadowsToggle::Start() {
  RefreshShadows();
  listenInEditor(this, &CastsShadowsToggle::onValueChanged);
}

void CastsShadowsToggle::RefreshShadows() {
  for (const engine::Ref<engine::Renderer>& handle : Renderers)
    if (engine::Renderer* renderer = handle.get())
      renderer->SetShadowCastingMode(CastsShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
}

void LevelEditorDisableColliders::Start() {
  // The switch shows no effect while editing, and it is read just once, so changing it during play
  // does nothing.
  if (GameFlowManager::IsInEditorMode() || !DisableColliders) return;
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(false))
    collider->SetEnabled(false);
}

void ShowRendererOnlyInLevelEditor::Start() {
  if (GameFlowManager::IsInEditorMode() || LevelEditorScreenshotManager::IsTakingScreenshots()) return;
  // Either the whole object goes inactive, or just the renderer found on it while its other
  // components carry on.
  if (DisableGameObject) {
    gameObject()->SetActive(false);
  } else if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
    renderer->SetEnabled(false);
  }
}

// Compares the axes two by two, larger over smaller. For a scale of (1, 2, 6) and a limit of 5, x
// to y gives 2 and passes, but x to z gives 6, so the result is true. A ratio equal to the limit
// still passes.
bool DisableForScaleRatios::IsBadlyProportioned(const engine::Vector3& s, float ratioToDisable) {
  // Must come before the divisions below, which would otherwise divide by zero.
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return true;
  const float pairs[3][2] = {{s.x, s.y}, {s.x, s.z}, {s.y, s.z}};
  for (const auto& pair : pairs) {
    float r = pair[0] / pair[1];
    if (r < 1.0f) r = 1.0f / r;
    if (ratioToDisable < r) return true;
  }
  return false;
}

void DisableForScaleRatios::Refresh() {
  const bool hide = IsBadlyProportioned(transform()->localScale(), RatioToDisable);
  for (const engine::Ref<engine::GameObject>& handle : ObjectsToDisable)
    if (engine::GameObject* object = handle.get()) object->SetActive(!hide);
}

void DisableForScaleRatios::Update() {
  if (!GameFlowManager::IsInEditorMode()) return;
  const float now = engine::Time::time();
  // The scale is polled, at most once per second of game time. Start has already done the first
  // check, and in play its result stands.
  if (now - _timeLastChecked <= 1.0f) return;
  _timeLastChecked = now;
  Refresh();
}
