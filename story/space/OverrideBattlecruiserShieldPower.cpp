/*
 * Tries each frame until the spawner beside it has a battle cruiser with shields, then applies the
 * value once and removes itself.
 */
#include "story/space/OverrideBattlecruiserShieldPower.h"

#include "ai/enemies/LevelEnemySpawner.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "story/space/BattleCruiserController.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    OverrideBattlecruiserShieldPower, void,
    ({VORNAK_FIELD(OverrideBattlecruiserShieldPower, OverrideShieldPower, IncludeInLevelEditor::Plain())}), ({}))

void OverrideBattlecruiserShieldPower::Update() {
  // Only a negative value means no override; zero is passed on as a real shield power.
  if (OverrideShieldPower < 0.0f || GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  const LevelEnemySpawner* spawner = GetComponent<LevelEnemySpawner>();
  auto* cruiser = spawner != nullptr ? dynamic_cast<BattleCruiserController*>(spawner->GetCharacter()) : nullptr;
  if (cruiser == nullptr || !cruiser->HasShields()) return;
  cruiser->OverrideShieldPower(OverrideShieldPower);
  // Destroys this component alone, so the spawner beside it stays.
  engine::Destroy(this);
}
