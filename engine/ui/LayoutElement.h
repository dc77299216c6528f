/*
 * Holds layout numbers set from outside and reports them through the layout interfaces, where
 * LayoutUtility weighs them against the other elements on the same object. The setters go through
 * Set, which requests a new layout pass only when a value really changes.
 */
#pragma once
// Overrides the layout sizes of its object (any negative value leaves the
// property to the other elements) or takes the object out of its parent's
// layout group altogether.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDirty.h"

namespace engine {

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool on) { Set(_ignoreLayout, on); }
  float minWidth() const override { return _minWidth; }
  float minHeight() const override { return _minHeight; }
  float preferredWidth() const override { return _preferredWidth; }
  float preferredHeight() const override { return _preferredHeight; }
  float flexibleWidth() const override { return _flexibleWidth; }
  float flexibleHeight() const override { return _flexibleHeight; }
  int layoutPriority() const override { return _layoutPriority; }
  void SetMinWidth(float v) { Set(_minWidth, v); }
  void SetMinHeight(float v) { Set(_minHeight, v); }
  void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
  void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
  void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
  void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
  void SetLayoutPriority(int v) { Set(_layoutPriority, v); }

 protected:
  // Inactive elements are skipped when sizes are read, so switching this one on or off changes the
  // result and needs a new pass.
  void OnEnable() override { UIDirty::MarkLayout(); }
  void OnDisable() override { UIDirty::MarkLayout(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    UIDirty::MarkLayout();
  }
  bool _ignoreLayout = false;
  // -1 means unset, since LayoutUtility skips negatives; 0 is a real value and can override.
  float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1;
  float _flexibleWidth = -1, _flexibleHeight = -1;
  // One above the interface default of 0, so a value set here beats a layout group's on the same
  // object, even a larger one.
  int _layoutPriority = 1;
};

}  // namespace engine
