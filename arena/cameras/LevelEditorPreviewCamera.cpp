/*
 * Offers a placed viewpoint to the arena camera and says for which difficulties it may be used.
 * Start copies the lens setting into the camera target, sets up the small preview camera and then
 * reports to ArenaCameraManager. In the level editor a value listener keeps the preview camera in
 * step with its switch.
 */
#include "arena/cameras/LevelEditorPreviewCamera.h"

#include "arena/cameras/ArenaCameraManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/settings/SettingsManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorPreviewCamera, void,
    ({VORNAK_FIELD(LevelEditorPreviewCamera, PreviewInLevelEditor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, AllDifficulties, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Bronze, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Silver, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Gold, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Diamond, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Titanium, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Uranium, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Insanium, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Story_Normal, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Story_Hard, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPreviewCamera, Story_Insane, IncludeInLevelEditor::Plain())}),
    ({}))

namespace {

// Uses the same event as the cinematic cameras, so one listener hears about both kinds of preview.
void dispatchPreviewChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorCinematicCameraPreviewChanged);
}

}  // namespace

// AllDifficulties overrides every other switch. In story mode the story difficulty from the
// settings decides and the tier is ignored; elsewhere only the tier counts. With AllDifficulties
// off and just Gold on, Gold gives true and Silver false outside the story.
bool LevelEditorPreviewCamera::IsCompatibleWithDifficulty(DifficultyTier tier) const {
  if (AllDifficulties) return true;
  if (GameModeManager::Is(GameMode::Story)) {
    const SettingsManager* settings = SettingsManager::Instance();
    // With no settings the story difficulty is unknown, and a limited viewpoint then counts as not
    // matching.
    if (settings == nullptr) return false;
    switch (settings->GetStoryDifficultyLevel()) {
      case DifficultyLevel::Normal: return Story_Normal;
      case DifficultyLevel::Hard: return Story_Hard;
      case DifficultyLevel::Insane: return Story_Insane;
    }
    return false;
  }
  switch (tier) {
    case DifficultyTier::Bronze: return Bronze;
    case DifficultyTier::Silver: return Silver;
    case DifficultyTier::Gold: return Gold;
    case DifficultyTier::Diamond: return Diamond;
    case DifficultyTier::Titanium: return Titanium;
    case DifficultyTier::Uranium: return Uranium;
    case DifficultyTier::Insanium: return Insanium;
    default: return false;
  }
}

void LevelEditorPreviewCamera::SetPreviewCameraVisibility(bool turnOn) {
  if (engine::Camera* camera = PreviewCamera.get()) camera->gameObject()->SetActive(turnOn);
}

void LevelEditorPreviewCamera::Start() {
  // Done before OnPreviewCameraSpawned below, so the target already has its field of view when the
  // arena manager hears of this viewpoint. If either reference is empty, the target keeps its own
  // value.
  if (ArenaCameraTarget* target = CameraTarget.get())
    if (const LevelEditorCameraOptionsTweaker* lens = OptionsTweaker.get())
      target->TargetFieldOfView = lens->FieldOfView;
  if (GameFlowManager::Instance() != nullptr && GameModeManager::IsInLevelEditor()) {
    if (auto* placed = gameObject()->GetComponent<ObjectPlacedInLevel>())
      placed->AddValueChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorPreviewCamera::onValueChanged));
    SetPreviewCameraVisibility(PreviewInLevelEditor);
    dispatchPreviewChanged();
  } else {
    SetPreviewCameraVisibility(false);
  }
  if (ArenaCameraManager* arena = ArenaCameraManager::Instance()) arena->OnPreviewCameraSpawned(this);
}

void LevelEditorPreviewCamera::onValueChanged(const std::string& fieldName) {
  // The difficulty switches need no action here, because IsCompatibleWithDifficulty reads them on
  // each call.
  if (fieldName != "PreviewInLevelEditor") return;
  SetPreviewCameraVisibility(PreviewInLevelEditor);
  dispatchPreviewChanged();
}
