#pragma once
// The arena scene with the game's own content folder and the hazards
// registered, for tests of the hazards as the game ships them.
#include "arena/hazards/HazardTemplates.h"
#include "engine/Paths.h"
#include "tests/TestPaths.h"
#include "tests/arena/ArenaTestScene.h"

namespace arenatest {

class ShippedHazardsScene : public ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    HazardTemplates::RegisterAll();
  }
  void TearDown() override {
    engine::Paths::SetContentPath("");
    ArenaScene::TearDown();
  }
};

}  // namespace arenatest
