// A dangling piece swings with its holder's sideways moves (in the holder's
// own axes), never past its limits, and settles back to hanging straight.
#include "ai/enemies/DanglingAppendage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Maps an angle into the range above -180 up to 180, so a swing to the left compares as a negative
// number: 345 becomes -15. fmod keeps the sign and stays within a full turn, so one correction is
// enough, and -180 itself becomes 180.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

class DanglingAppendageTest : public engine::testing::EngineFixture {};

TEST_F(DanglingAppendageTest, SwingsWithSidewaysMovesWithinItsLimitsAndSettles) {
  struct Case {
    const char* name;
    float holderYaw;
    Vector3 move;     // per frame, in world axes
    float swingSign;  // +1 towards MaxZRotation, -1 towards MinZRotation
  };
  // The third case tells world axes from the holder's own: with a yaw of 90 degrees the holder's
  // right points along world -z, so that move must swing the piece like a plain move to the right.
  const Case cases[] = {
      {"right", 0.0f, {0.5f, 0, 0}, 1.0f},
      {"left", 0.0f, {-0.5f, 0, 0}, -1.0f},
      {"right of a holder turned a quarter", 90.0f, {0, 0, -0.5f}, 1.0f},
      {"forward only", 0.0f, {0, 0, 0.5f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetEulerAngles({0, c.holderYaw, 0});
    auto* piece = GameObject::Create("Piece", holder->transform())->AddComponent<DanglingAppendage>();
    piece->ZRotationPerMoveX = 40.0f;
    piece->MinZRotation = -15.0f;
    piece->MaxZRotation = 25.0f;
    piece->DownRotationPerSec = 2.0f;
    // One step with the holder at rest comes before the moves begin.
    step();
    float most = 0.0f;
    for (int i = 0; i < 30; ++i) {
      holder->transform()->SetPosition(holder->transform()->position() + c.move);
      step();
      const float z = Wrapped(piece->transform()->localEulerAngles().z);
      EXPECT_GE(z, -15.0f - 1e-3f);
      EXPECT_LE(z, 25.0f + 1e-3f);
      // Keeps the widest swing with its sign, so the checks below can tell left from right.
      if (std::fabs(z) > std::fabs(most)) most = z;
    }
    // The bounds in the loop would also hold for a piece that never moved, so the swing must come
    // near its limit as well: past 20 of 25 degrees, or past -12 of -15.
    if (c.swingSign > 0) EXPECT_GT(most, 20.0f);
    if (c.swingSign < 0) EXPECT_LT(most, -12.0f);
    if (c.swingSign == 0) EXPECT_NEAR(most, 0.0f, 1e-3f);

    stepSeconds(4.0);
    EXPECT_NEAR(Wrapped(piece->transform()->localEulerAngles().z), 0.0f, 0.1f) << "hangs straight at rest";
    // The holder is removed at once, so the next case starts without it.
    engine::DestroyImmediate(holder);
  }
}

}  // namespace
