#include "story/space/SpaceLevelObjectTemplates.h"

#include "engine/core/GameObject.h"
#include "levels/data/LevelObjectTemplates.h"
#include "story/space/BattleCruiserTemplates.h"
#include "story/space/Chapter5SpaceTutorialController.h"
#include "story/space/SpaceCombatStarter.h"

void SpaceLevelObjectTemplates::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  LevelObjectTemplates::Add(Starter, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<SpaceCombatStarter>();
  });
  LevelObjectTemplates::Add(Stopper, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<SpaceCombatStopper>();
  });
  LevelObjectTemplates::Add(Tutorial, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<Chapter5SpaceTutorialController>()->TutorialUITemplate = &BattleCruiserTemplates::TutorialPanel();
  });
}

const std::vector<std::string_view>& SpaceLevelObjectTemplates::Paths() {
  static const std::vector<std::string_view> paths = {Starter, Stopper, Tutorial};
  return paths;
}
