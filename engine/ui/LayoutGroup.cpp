/*
 * Measures and places the children of row, column and grid groups, and resizes rects that fit
 * their content. The work runs in a fixed order: horizontal input, horizontal placement, vertical
 * input, vertical placement. The horizontal input step collects the child list that the three
 * later steps reuse, and each input step stores per-axis totals that the group reports to its
 * parent. Row and column placement reads those totals back to share out the space, so placing
 * without fresh input would use stale numbers.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// --- LayoutGroup -------------------------------------------------------------

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Rebuilt on every horizontal input step and kept as raw pointers for the rest of the pass.
  // Inactive children, children without a RectTransform and those that opt out get no cell and add
  // no spacing.
  _children.clear();
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    RectTransform* rect = RectTransform::Of(child);
    if (rect == nullptr || LayoutUtility::IgnoresLayout(*rect)) continue;
    _children.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  _totalMin[axis] = totalMin;
  _totalPreferred[axis] = totalPreferred;
  _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? AnchorColumn(_childAlignment) : AnchorRow(_childAlignment);
}

// Finds where content starts so that the child alignment divides the spare room. With a width of
// 200, padding of 10 on both sides and 80 required, the surplus is 100; an alignment of 0.5 gives
// 10 + 50 = 60. When content is too big the surplus is negative, and the same formula lets it
// spill over the edges according to the alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width() : r.height();
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

// Passes the child's own sizeDelta back as the size, for children whose size the group does not
// control.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

// --- HorizontalOrVerticalLayoutGroup -------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  // An uncontrolled child has equal minimum and preferred sizes, so the later interpolation
  // between them leaves its cell at that size.
  if (!controlSize) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the weight to at least 1 but keeps a larger one, so a child with weight 3 still gets
  // three times the share of a plain one.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
  const bool forceExpand = axis == 0 ? _expandWidth : _expandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when the axis runs across the group's direction: the width of a column or the height of a
  // row. Children then overlap in extent, so the largest counts; along the direction they add up.
  const bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + _spacing;
      totalPreferred += preferred + _spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, but there is one gap fewer than children. Three
  // children of 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group has no
  // gap to take back.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis, using the totals CalcAlongAxis stored for that axis. Both use
// GetChildSizes with the same flags, so the sizes handed out here match the sums measured there.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Rect r = rectTransform()->rect();
  const float size = axis == 0 ? r.width() : r.height();
  const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
  const bool forceExpand = axis == 0 ? _expandWidth : _expandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  const bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (alongOtherAxis) {
    const float inner = size - padding;
    for (RectTransform* child : children) {
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner space, others stop at their preferred size, and none goes
      // below its minimum. With size 200, padding 20, minimum 50 and preferred 120, the result is
      // 120, or 180 if flexible.
      const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float position = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
  float flexibleMultiplier = 0;
  // Spare room beyond the preferred total either moves the whole run by the alignment, when no
  // child is flexible, or is divided by weight. A surplus of 60 over a total weight of 3 gives 20
  // per unit, so a child of weight 2 grows by 40.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      position = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
    else
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // How far children move from minimum to preferred: totals of 100 and 300 in a size of 200 give
  // 0.5. Equal totals skip the division by zero, and 0 is then right because each child's two
  // sizes are equal too.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int i = 0; i < count; ++i) {
    RectTransform& child = *children[static_cast<std::size_t>(_reverse ? count - 1 - i : i)];
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, position, childSize);
    } else {
      // The child keeps its size and is aligned within its cell; the position still advances by
      // the cell, not by the child.
      const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, position + offsetInCell);
    }
    position += childSize + _spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, as it refills the child list that CalcAlongAxis measures.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

// --- GridLayoutGroup -----------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = _constraintCount;
  } else if (_constraint == Constraint::FixedRowCount) {
    // The small subtraction keeps float error in an exact quotient from adding a column. 7
    // children in 3 rows give 2.333, so 3 columns; 6 give 2.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(_constraintCount) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children give a root of 3.16, so 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float padding = static_cast<float>(this->padding().horizontal());
  // Each column brings one spacing and the last is taken back. The -1 reports no opinion on
  // flexible size.
  SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                        padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (_constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(_constraintCount) - 0.001f));
  } else if (_constraint == Constraint::FixedRowCount) {
    minRows = _constraintCount;
  } else {
    // Reads the width set by the horizontal placement, so this must run after it. One spacing is
    // added because the last column has none: cells of 100 with spacing 10 fit three times in 320,
    // as 330 / 110 = 3.
    const float width = rectTransform()->rect().width();
    const int cellCountX =
        std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + _spacing.x + 0.001f) /
                                                (_cellSize.x + _spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  const float size = padding().vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
  SetLayoutInputForAxis(size, size, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  if (axis == 0) return;  // both axes are placed together in the vertical pass
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const Rect r = rectTransform()->rect();
  int cellCountX = 1, cellCountY = 1;
  if (_constraint == Constraint::FixedColumnCount) {
    cellCountX = _constraintCount;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (_constraint == Constraint::FixedRowCount) {
    cellCountY = _constraintCount;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the count becomes unbounded here and is
    // clamped to the children below.
    cellCountX =
        _cellSize.x + _spacing.x <= 0
            ? INT_MAX
            : std::max(1, static_cast<int>(std::floor((r.width() - padding().horizontal() + _spacing.x + 0.001f) /
                                                      (_cellSize.x + _spacing.x))));
    cellCountY =
        _cellSize.y + _spacing.y <= 0
            ? INT_MAX
            : std::max(1, static_cast<int>(std::floor((r.height() - padding().vertical() + _spacing.y + 0.001f) /
                                                      (_cellSize.y + _spacing.y))));
  }
  // Relies on the order of Corner: odd values are the right corners, and values from 2 up are the
  // lower ones.
  const int cornerX = static_cast<int>(_startCorner) % 2;
  const int cornerY = static_cast<int>(_startCorner) / 2;
  int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
  if (_startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Limits the block to cells in use, so alignment works on the real content: room for 8 columns
    // with 3 children counts as 3.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  const Vector2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                         actualY * _cellSize.y + (actualY - 1) * _spacing.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    if (_startAxis == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors the index for a right or lower start corner: with 3 columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
  }
}

// --- ContentSizeFitter ---------------------------------------------------------

void ContentSizeFitter::Fit(int axis, FitMode mode) {
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rect = rectTransform();
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
