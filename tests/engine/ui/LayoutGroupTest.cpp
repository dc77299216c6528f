/*
 * Builds a layout group with identical children, changes its settings, forces a canvas update and
 * compares the resulting child rects with sizes worked out by hand. The fixture's MakeGroup must
 * run first, since it records the group's rect that the other helpers look children up through.
 * Child rects are read from world corners and turned into offsets from the group's top-left
 * corner. Changes made after an update need another forced update before the rects are read again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UITestFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::testing {
namespace {

class LayoutGroupTest : public UITest {
 protected:
  // A group rect of `size` at the canvas centre with `count` children, each with
  // a layout element of the given preferred size and flexibility.
  template <class Group>
  Group* MakeGroup(Vector2 size, int count, Vector2 preferred, float flexible = -1) {
    RectTransform* root = MakeCanvas();
    RectTransform* rect = MakeRect("Group", root, {0, 0}, size);
    // With the pivot at the top-left, a later change of size moves the right and bottom edges and
    // leaves the corner that ChildRect measures from in place.
    rect->SetPivot({0, 1});
    auto* group = rect->gameObject()->AddComponent<Group>();
    for (int i = 0; i < count; ++i) {
      RectTransform* child = RectTransform::Create("Item" + std::to_string(i), rect);
      auto* element = child->gameObject()->AddComponent<LayoutElement>();
      element->SetPreferredWidth(preferred.x);
      element->SetPreferredHeight(preferred.y);
      element->SetFlexibleWidth(flexible);
      element->SetFlexibleHeight(flexible);
    }
    // ChildRect and Element dereference this pointer, which stays null until a group has been
    // made.
    groupRect = rect;
    return group;
  }
  // A child's rect relative to the group's top-left corner (y down), as designers read it.
  Rect ChildRect(int index) {
    auto* child = groupRect->transform()->GetChild(index)->gameObject()->GetComponent<RectTransform>();
    Vector3 c[4], g[4];
    child->GetWorldCorners(c);
    groupRect->GetWorldCorners(g);
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Subtracting the child's
    // top from the group's top turns world y, which grows upwards, into a distance downwards.
    return Rect(c[0].x - g[1].x, g[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y);
  }
  LayoutElement& Element(int index) {
    auto* e = groupRect->transform()->GetChild(index)->gameObject()->GetComponent<LayoutElement>();
    // The method returns a reference, so a missing element has to throw; the test framework then
    // reports it as a failure of the running test.
    if (e == nullptr) throw std::logic_error("no layout element");
    return *e;
  }
  RectTransform* groupRect = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x(), x, 1e-3f);
  EXPECT_NEAR(r.y(), y, 1e-3f);
  EXPECT_NEAR(r.width(), w, 1e-3f);
  EXPECT_NEAR(r.height(), h, 1e-3f);
}

TEST_F(LayoutGroupTest, HorizontalPaddingSpacingAndForceExpandShareTheWidth) {
  auto* group = MakeGroup<HorizontalLayoutGroup>({300, 50}, 3, {40, 20});
  group->SetPadding({10, 10, 5, 5});
  group->SetSpacing(10);
  Canvas::ForceUpdateCanvases();
  // 300 - 20 padding - 20 spacing = 260 shared by three expanding children.
  const float w = 260.0f / 3;
  // Height is forced to expand as well: 50 less 5 padding above and below gives 40, not the
  // preferred 20.
  ExpectRect(ChildRect(0), 10, 5, w, 40);
  ExpectRect(ChildRect(1), 10 + w + 10, 5, w, 40);
  ExpectRect(ChildRect(2), 10 + 2 * (w + 10), 5, w, 40);
}

TEST_F(LayoutGroupTest, WithoutExpandChildrenTakePreferredSizeAndAlign) {
  auto* group = MakeGroup<VerticalLayoutGroup>({100, 200}, 2, {30, 40});
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetSpacing(4);
  group->SetChildAlignment(TextAnchor::LowerRight);
  Canvas::ForceUpdateCanvases();
  // Column of 40 + 4 + 40 = 84 at the bottom, right-aligned children 30 wide.
  ExpectRect(ChildRect(0), 70, 116, 30, 40);
  // The lower child ends at the group's bottom edge, 160 + 40 = 200, and the upper one starts 40 +
  // 4 above it. Right alignment puts both at x = 100 - 30 = 70.
  ExpectRect(ChildRect(1), 70, 160, 30, 40);
}

TEST_F(LayoutGroupTest, TooLittleSpaceShrinksTowardsMinimumAndFlexibleTakesTheRest) {
  auto* group = MakeGroup<HorizontalLayoutGroup>({100, 20}, 2, {80, 20}, 0);
  // Forced expansion would hand spare width to both children and hide the effect of the flexible
  // width set further down.
  group->SetChildForceExpandWidth(false);
  for (int i = 0; i < 2; ++i) Element(i).SetMinWidth(20);
  Canvas::ForceUpdateCanvases();
  // Preferred 160 > 100: sizes lerp from min 20 towards 80 by (100-40)/(160-40) = 0.5.
  EXPECT_NEAR(ChildRect(0).width(), 50, 1e-3f);
  EXPECT_NEAR(ChildRect(1).x(), 50, 1e-3f);

  // Room to spare goes to the flexible child only.
  groupRect->SetSizeDelta({300, 20});
  Element(1).SetFlexibleWidth(1);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(ChildRect(0).width(), 80, 1e-3f);
  // The preferred widths use 160 of 300, and the spare 140 is added to the flexible child's own
  // 80.
  EXPECT_NEAR(ChildRect(1).width(), 220, 1e-3f);
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenAreLeftOut) {
  auto* group = MakeGroup<VerticalLayoutGroup>({100, 90}, 3, {10, 10});
  group->SetSpacing(0);
  Element(0).SetIgnoreLayout(true);
  groupRect->transform()->GetChild(1)->gameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  // The one remaining child gets the full 90 from the top. If the other two still counted, each
  // would get 30 and this one would start at 60.
  ExpectRect(ChildRect(2), 0, 0, 100, 90);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
  // The children's preferred size of zero has no effect here, because the grid gives each child
  // its cell size.
  auto* grid = MakeGroup<GridLayoutGroup>({230, 200}, 5, {0, 0});
  grid->SetCellSize({50, 40});
  grid->SetSpacing({10, 5});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  Canvas::ForceUpdateCanvases();
  ExpectRect(ChildRect(0), 0, 0, 50, 40);
  // Columns advance by 50 + 10, so the third starts at 120; rows advance by 40 + 5, so the fourth
  // item wraps to y = 45.
  ExpectRect(ChildRect(2), 120, 0, 50, 40);
  ExpectRect(ChildRect(3), 0, 45, 50, 40);
  // Five cells in three columns need two rows: 2 * 40 + 5 = 85.
  EXPECT_NEAR(grid->preferredHeight(), 85, 1e-3f);

  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Canvas::ForceUpdateCanvases();
  // The three columns stay 170 wide at the left of the 230-wide group; the corner only reverses
  // the filling order, so the first item takes the column at 120 and not the group's right edge.
  ExpectRect(ChildRect(0), 120, 0, 50, 40);
  ExpectRect(ChildRect(3), 120, 45, 50, 40);

  // Flexible: as many columns as fit in the width.
  grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
  Canvas::ForceUpdateCanvases();
  // Four columns fit exactly, 4 * 50 + 3 * 10 = 230, so this also checks that an exact fit isn't
  // rounded down to three.
  ExpectRect(ChildRect(3), 180, 0, 50, 40);
  ExpectRect(ChildRect(4), 0, 45, 50, 40);
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesToNestedGroupContent) {
  auto* group = MakeGroup<VerticalLayoutGroup>({100, 10}, 4, {60, 25});
  group->SetSpacing(5);
  group->SetPadding({0, 0, 10, 10});
  // The fitter sits on the same object as the group, so the group's preferred size becomes the
  // size of the very rect it arranges its children in.
  auto* fitter = groupRect->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(groupRect->rect().height(), 10 + 4 * 25 + 3 * 5 + 10, 1e-3f);
  // The width shrinks from 100 to the children's preferred 60, as the horizontal padding is 0.
  EXPECT_NEAR(groupRect->rect().width(), 60, 1e-3f);
  ExpectRect(ChildRect(3), 0, 10 + 3 * 30, 60, 25);
}

}  // namespace
}  // namespace engine::testing
