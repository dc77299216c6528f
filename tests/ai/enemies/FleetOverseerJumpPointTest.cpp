// Jump points are invisible in play and stay visible in the level editor.
#include "ai/enemies/FleetOverseerJumpPoint.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/ai/AIFixture.h"

namespace {

class FleetOverseerJumpPointTest : public aitest::AIFixture {};

TEST_F(FleetOverseerJumpPointTest, HiddenInPlayShownInTheEditor) {
  for (GameMode mode : {GameMode::Endless, GameMode::LevelEditor}) {
    // The mode is set before the marker exists, and each mode gets a new marker, so neither result
    // depends on the other.
    flow->SetCurrentGameMode(mode);
    engine::GameObject* marker = engine::GameObject::Create("JumpPoint");
    auto* renderer = marker->AddComponent<engine::MeshRenderer>();
    marker->AddComponent<FleetOverseerJumpPoint>();
    // The component needs a frame to act. The renderer should then be off in Endless and on in
    // LevelEditor.
    step();
    EXPECT_EQ(renderer->enabled(), mode == GameMode::LevelEditor);
  }
}

}  // namespace
