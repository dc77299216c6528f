/*
 * Checks how a marker follows a world position on a 1280 by 720 UI root: where it lands, how it
 * scales, and when it hides or clings to a screen edge. The fixture sets up a camera at the origin
 * looking along positive z, a root and a UIManager. Tests set a target, then call UpdatePosition
 * directly or step the engine, and compare the result with hand-computed numbers.
 */
#include "ui/widgets/FollowWorldPosition.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "ui/widgets/UIManager.h"

namespace {

class FollowWorldPositionTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // Matches the 1280 by 720 root below, so viewport and root have the same proportions.
    camera->SetAspect(16.0f / 9.0f);
    root = engine::RectTransform::Create("Root");
    root->SetSizeDelta({1280, 720});
    ui = root->gameObject()->AddComponent<UIManager>();
    ui->UIRoot = root;
  }
  // Returns the base type in both cases. A caller that passes true may cast the result down to
  // FollowWorldTransform.
  FollowWorldPosition* Element(bool transform = false) {
    engine::RectTransform* rect = engine::RectTransform::Create("Marker", root);
    rect->gameObject()->AddComponent<engine::Image>();
    if (transform) return rect->gameObject()->AddComponent<FollowWorldTransform>();
    return rect->gameObject()->AddComponent<FollowWorldPosition>();
  }
  engine::Camera* camera = nullptr;
  engine::RectTransform* root = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(FollowWorldPositionTest, HidesBeyondItsDistanceAndShowsWithin) {
  FollowWorldPosition* marker = Element();
  marker->HideAtDistance = 50.0f;
  auto hidden = engine::GameObject::Create("Hidden");
  marker->ObjectsToHideWhenBehind = {hidden};
  marker->SetTargetPosition({0, 0, 50.1f});
  marker->UpdatePosition();
  EXPECT_FALSE(marker->IsVisible());
  EXPECT_FALSE(hidden->activeSelf());
  marker->SetTargetPosition({0, 0, 49.9f});
  marker->UpdatePosition();
  EXPECT_TRUE(marker->IsVisible());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_NEAR(marker->RectTransform()->anchoredPosition().x, 640.0f, 0.5f);
  // Scale is 30 divided by the distance, here about 0.601.
  EXPECT_NEAR(marker->RectTransform()->transform()->localScale().x, 30.0f / 49.9f, 1e-3f);
}

TEST_F(FollowWorldPositionTest, ATargetBehindAndLeftHugsTheMiddleOfTheLeftEdgeTurnedRound) {
  FollowWorldPosition* marker = Element();
  marker->AlwaysVisible = true;
  marker->HugSidesOfScreenWhenBehind = true;
  marker->SideHuggingMargin = 20.0f;
  marker->ScaleWithDistance = false;
  marker->SideHuggingRotateTarget = engine::RectTransform::Create("Arrow", marker->RectTransform());
  // Behind the camera and to the left at eye height. The marker goes to the left edge, 20 units
  // in, at half of 720.
  marker->SetTargetPosition({-10, 0, -10});
  marker->UpdatePosition();
  EXPECT_TRUE(marker->IsHuggingSides());
  EXPECT_NEAR(marker->RectTransform()->anchoredPosition().x, 20.0f, 1e-3f);
  EXPECT_NEAR(marker->RectTransform()->anchoredPosition().y, 360.0f, 1e-3f);
  // A half turn may be reported as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(marker->SideHuggingRotateTarget->transform()->localEulerAngles().z), 180.0f, 1e-2f);
}

TEST_F(FollowWorldPositionTest, ScalesClampToTheirLimits) {
  FollowWorldPosition* marker = Element();
  marker->MinScale = 0.5f;
  marker->MaxScale = 2.0f;
  // Unclamped, the scales would be 0.1, 6 and 1.5. The first is raised to the minimum, the second
  // cut to the maximum, and the third lies between them.
  for (const auto& [distance, scale] : {std::pair{300.0f, 0.5f}, std::pair{5.0f, 2.0f}, std::pair{20.0f, 1.5f}}) {
    marker->SetTargetPosition({0, 0, distance});
    marker->UpdatePosition();
    EXPECT_NEAR(marker->RectTransform()->transform()->localScale().x, scale, 1e-4f) << distance;
  }
}

TEST_F(FollowWorldPositionTest, TheCameraRectangleMapsTheViewport) {
  camera->SetRect(engine::Rect(0.5f, 0, 0.5f, 1));
  // The camera covers the right half, so its centre is at 0.5 + 0.5 * 0.5 = 0.75 of the width, or
  // 960. With false the rectangle is ignored and the result is 640.
  EXPECT_EQ(ui->GetUIRootAnchoredPositionFromViewportPosition(true, {0.5f, 0.5f, 1}), engine::Vector2(960, 360));
  EXPECT_EQ(ui->GetUIRootAnchoredPositionFromViewportPosition(false, {0.5f, 0.5f, 1}), engine::Vector2(640, 360));
}

TEST_F(FollowWorldPositionTest, LosingItsTargetRestoresTheDesignedLayout) {
  auto* marker = static_cast<FollowWorldTransform*>(Element(true));
  marker->RectTransform()->SetAnchoredPosition({12, 34});
  engine::Transform* target = engine::GameObject::Create("Target")->transform();
  // Distance 15 gives a scale of 30 / 15 = 2, clearly different from the designed 1.
  target->SetPosition({0, 0, 15});
  marker->SetTargetTransform(target);
  step();
  EXPECT_NEAR(marker->RectTransform()->transform()->localScale().x, 2.0f, 1e-3f);
  // No step follows, so the setter itself has to put back the position and scale from before the
  // target was followed.
  marker->SetTargetTransform(nullptr);
  EXPECT_EQ(marker->RectTransform()->anchoredPosition(), engine::Vector2(12, 34));
  EXPECT_EQ(marker->RectTransform()->transform()->localScale().x, 1.0f);
}

}  // namespace
