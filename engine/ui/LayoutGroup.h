#pragma once
// Layout groups place the active children of their object (those not marked
// to ignore layout) inside its rect minus padding. Horizontal and vertical
// groups lay them in a row or column with spacing: sizes run from the
// children's minimum towards their preferred size as space allows, space left
// over goes to flexible children (or all of them with force expand), and the
// child alignment places what does not fill the rect. Groups also report the
// sizes they need, so nested groups and fitters size themselves to content.

#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDirty.h"
#include "engine/ui/UITypes.h"

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& padding() const { return _padding; }
  void SetPadding(const RectOffset& padding) { Set(_padding, padding); }
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { Set(_childAlignment, alignment); }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return _totalMin[0]; }
  float preferredWidth() const override { return _totalPreferred[0]; }
  float flexibleWidth() const override { return _totalFlexible[0]; }
  float minHeight() const override { return _totalMin[1]; }
  float preferredHeight() const override { return _totalPreferred[1]; }
  float flexibleHeight() const override { return _totalFlexible[1]; }

 protected:
  LayoutGroup() = default;
  void OnEnable() override { UIDirty::MarkLayout(); }
  void OnDisable() override { UIDirty::MarkLayout(); }

  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    UIDirty::MarkLayout();
  }
  const std::vector<RectTransform*>& rectChildren() const { return _children; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
  float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
  float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
  // Places a child at `position` from the left (axis 0) or top (axis 1) edge.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);

 private:
  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _children;
  float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Set(_spacing, spacing); }
  bool childControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool on) { Set(_controlWidth, on); }
  bool childControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool on) { Set(_controlHeight, on); }
  bool childForceExpandWidth() const { return _expandWidth; }
  void SetChildForceExpandWidth(bool on) { Set(_expandWidth, on); }
  bool childForceExpandHeight() const { return _expandHeight; }
  void SetChildForceExpandHeight(bool on) { Set(_expandHeight, on); }
  bool reverseArrangement() const { return _reverse; }
  void SetReverseArrangement(bool on) { Set(_reverse, on); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float _spacing = 0;
  bool _controlWidth = true, _controlHeight = true;
  bool _expandWidth = true, _expandHeight = true;
  bool _reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of one size in rows and columns, filled from a start corner along a
// start axis, with a flexible or fixed number of columns or rows.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { Set(_cellSize, size); }
  Vector2 spacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
  Corner startCorner() const { return _startCorner; }
  void SetStartCorner(Corner corner) { Set(_startCorner, corner); }
  Axis startAxis() const { return _startAxis; }
  void SetStartAxis(Axis axis) { Set(_startAxis, axis); }
  Constraint constraint() const { return _constraint; }
  void SetConstraint(Constraint constraint) { Set(_constraint, constraint); }
  int constraintCount() const { return _constraintCount; }
  void SetConstraintCount(int count) { Set(_constraintCount, count < 1 ? 1 : count); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Vector2 _cellSize{100, 100};
  Vector2 _spacing{0, 0};
  Corner _startCorner = Corner::UpperLeft;
  Axis _startAxis = Axis::Horizontal;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

// Sizes its own rect to the minimum or preferred size of its content.
class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode mode) {
    if (mode != _horizontal) {
      _horizontal = mode;
      UIDirty::MarkLayout();
    }
  }
  FitMode verticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode mode) {
    if (mode != _vertical) {
      _vertical = mode;
      UIDirty::MarkLayout();
    }
  }
  void SetLayoutHorizontal() override { Fit(0, _horizontal); }
  void SetLayoutVertical() override { Fit(1, _vertical); }

 private:
  void Fit(int axis, FitMode mode);
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine
