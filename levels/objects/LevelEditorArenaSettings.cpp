/*
 * Holds one level's arena look and reports changes to the shared ArenaCustomizationManager, which
 * is asked to do the restyling. ReadValues fills the fields from a template; Start hands this
 * object to the manager and OnDestroy withdraws it. Inspector edits and animated values arrive
 * through separate methods, which differ in when they ask for the refresh. Apart from ReadValues,
 * the methods look the manager up anew and do nothing when there is none.
 */
#include "levels/objects/LevelEditorArenaSettings.h"

#include "arena/lift/ArenaCustomizationManager.h"
#include "flow/GameModeManager.h"

// The macro turns each member name into the field's name, so renaming a member renames the field
// too. Styles and audience flags carry no animation mark, unlike the colours and material values.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorArenaSettings, void,
    ({VORNAK_FIELD(LevelEditorArenaSettings, ArenaStyle, IncludeInLevelEditor::Range(0, 2)),
      VORNAK_FIELD(LevelEditorArenaSettings, BannerStyle, IncludeInLevelEditor::Range(0, 2)),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorMetallic, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, FloorSmoothness, IncludeInLevelEditor::Range(0, 1).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, HighlightColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, HighlightEmission, IncludeInLevelEditor::Range(0, 10).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, LightsColor, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, LightsEmission, IncludeInLevelEditor::Range(0, 10).Animated()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideUpperAudience, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideMiddleAudience, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorArenaSettings, HideLowerAudience, IncludeInLevelEditor::Plain())}),
    ({}))

namespace {

// Fewer than three numbers, as for a missing or cut-off colour, give the whole fallback. A fourth
// number is alpha; without one alpha is 1, not the fallback's: 0.2, 0.4, 0.6 becomes (0.2, 0.4,
// 0.6, 1).
engine::Color readColor(const engine::TemplateValues& values, std::string_view key, const engine::Color& fallback) {
  const std::vector<double> numbers = values.GetNumbers(key);
  if (numbers.size() < 3) return fallback;
  return engine::Color(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                       numbers.size() > 3 ? static_cast<float>(numbers[3]) : 1.0f);
}

}  // namespace

// Each current value is passed as its own default, so later calls layer over earlier ones. Only
// the fields change here; the arena isn't told.
void LevelEditorArenaSettings::ReadValues(const engine::TemplateValues& values) {
  ArenaStyle = values.GetInt("ArenaStyle", ArenaStyle);
  BannerStyle = values.GetInt("BannerStyle", BannerStyle);
  FloorColor = readColor(values, "FloorColor", FloorColor);
  FloorMetallic = values.GetFloat("FloorMetallic", FloorMetallic);
  FloorSmoothness = values.GetFloat("FloorSmoothness", FloorSmoothness);
  HighlightColor = readColor(values, "HighlightColor", HighlightColor);
  HighlightEmission = values.GetFloat("HighlightEmission", HighlightEmission);
  LightsColor = readColor(values, "LightsColor", LightsColor);
  LightsEmission = values.GetFloat("LightsEmission", LightsEmission);
  HideUpperAudience = values.GetBool("HideUpperAudience", HideUpperAudience);
  HideMiddleAudience = values.GetBool("HideMiddleAudience", HideMiddleAudience);
  HideLowerAudience = values.GetBool("HideLowerAudience", HideLowerAudience);
}

void LevelEditorArenaSettings::Start() {
  ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance();
  if (arena == nullptr) return;
  // Registered before the refresh, so that the refresh can already find these settings.
  arena->OnArenaSettingsLoaded(this);
  if (GameModeManager::IsInLevelEditor()) arena->RefreshArenaAppearance(true);
}

void LevelEditorArenaSettings::OnDestroy() {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance()) arena->OnArenaSettingsDestroyed(this);
}

void LevelEditorArenaSettings::OnValueEdited() {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance()) arena->RefreshArenaAppearance(true);
}

void LevelEditorArenaSettings::OnValueAnimated() {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance())
    arena->RefreshArenaAppearanceNextFrame(false);
}
