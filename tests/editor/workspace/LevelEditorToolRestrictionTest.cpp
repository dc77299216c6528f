// The catalogue's own restrictions: an enemy spawner may be moved and turned
// but keeps its robot's size, and the arena settings (a setting of the level,
// placed as an object) take no tool at all; a plain box takes every tool.
#include <gtest/gtest.h>

#include <string>

#include "ai/enemies/AILevelObjectTemplates.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "levels/data/LevelObjectTemplates.h"

namespace {

class CatalogueRestrictionTest : public engine::testing::EngineFixture {};

TEST_F(CatalogueRestrictionTest, SpawnersKeepTheirSizeAndTheArenaSettingsTakeNoTool) {
  LevelObjectTemplates::RegisterAll();
  AILevelObjectTemplates::Register();
  struct Case {
    std::string path;
    bool move, rotate, scale;  // restricted
  };
  const Case cases[] = {{LevelObjectTemplates::TileFull, false, false, false},
                        {AILevelObjectTemplates::SpawnerPath("AnalysisBot"), false, false, true},
                        {LevelObjectTemplates::ArenaSettings, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::Template* made = engine::Template::Find(c.path);
    ASSERT_NE(made, nullptr);
    engine::GameObject* object = engine::Instantiate(*made);
    const auto* restriction = object->GetComponent<LevelEditorToolRestriction>();
    const auto restricted = [&](LevelEditorToolType tool) {
      return restriction != nullptr && restriction->IsToolRestricted(tool);
    };
    EXPECT_EQ(restricted(LevelEditorToolType::Move), c.move);
    EXPECT_EQ(restricted(LevelEditorToolType::Rotate), c.rotate);
    EXPECT_EQ(restricted(LevelEditorToolType::Scale), c.scale);
  }
}

}  // namespace
