/*
 * Registers the stealth settings with the level editor and shows an edited range as a short-lived
 * sphere around the spawner. Start subscribes to value changes in the level editor only, and a
 * changed range then goes to showRangePreview, which reuses one sphere between edits.
 */
#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"

#include "core/PooledTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEnemySpawnerStealthEnabler, void,
    ({VORNAK_FIELD(LevelEnemySpawnerStealthEnabler, UseStealthGameAI, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEnemySpawnerStealthEnabler, InstantActivationRange, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelEnemySpawnerStealthEnabler, SightRange, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelEnemySpawnerStealthEnabler, PatrolRouteName, IncludeInLevelEditor::Plain())}),
    ({}))

bool LevelEnemySpawnerStealthEnabler::ShouldHideField(const std::string& fieldName) {
  // The switch itself has to stay visible, or stealth could not be turned on again from the
  // editor.
  return !UseStealthGameAI && fieldName != "UseStealthGameAI";
}

void LevelEnemySpawnerStealthEnabler::Start() {
  if (!GameModeManager::IsInLevelEditor()) return;
  if (auto* placed = GetComponent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEnemySpawnerStealthEnabler::onValueChanged));
}

void LevelEnemySpawnerStealthEnabler::onValueChanged(const std::string& fieldName) {
  // A range of zero draws nothing.
  if (fieldName == "SightRange" && SightRange > 0.0f) showRangePreview(SightRange);
  if (fieldName == "InstantActivationRange" && InstantActivationRange > 0.0f) showRangePreview(InstantActivationRange);
}

void LevelEnemySpawnerStealthEnabler::showRangePreview(float radius) {
  // A new sphere is made only when the reference is empty, so quick successive edits resize the
  // same one.
  if (!_rangePreviewSphere) {
    if (EnemyMoveRangePreviewTemplate == nullptr) return;
    engine::GameObject* sphere = engine::Instantiate(*EnemyMoveRangePreviewTemplate);
    if (sphere == nullptr) return;
    _rangePreviewSphere = sphere->transform();
  }
  engine::Transform* sphere = _rangePreviewSphere.get();
  sphere->SetPosition(transform()->position());
  // Scale spans the full width, so a range of 30 gives 60 on each axis.
  const float diameter = radius * 2.0f;
  sphere->SetLocalScale(engine::Vector3(diameter, diameter, diameter));
  auto* wait = sphere->gameObject()->GetComponent<DestroyAfterWait>();
  if (wait == nullptr) wait = sphere->gameObject()->AddComponent<DestroyAfterWait>();
  // Set anew on each edit, on the component already there if possible.
  wait->SetWaitTime(1.0f);
}
