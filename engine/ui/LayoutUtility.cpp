/*
 * Resolves the layout sizes of a rect from its elements and drives the full layout pass over a
 * tree. Rebuild walks the tree twice per axis: CalculateInputs goes up from the leaves so that
 * groups can sum their children, then SetLayout goes down from the root so that children are
 * placed in parents of final size. The groups' own code calls back into the size getters during
 * both walks.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIDirty.h"

namespace engine {
namespace {

// An element without a Behaviour cannot be disabled, so null counts as active.
bool Active(const Behaviour* behaviour) { return behaviour == nullptr || behaviour->isActiveAndEnabled(); }

// Picks the value of the highest priority, and the larger one on a tie. Negative values are
// skipped before priority is compared: an element of priority 1 reporting -1 leaves a group's 80
// in force, while one reporting 30 replaces it. The fallback stands if no element has a value.
template <class Read>
float Property(const RectTransform& rect, float fallback, Read read) {
  const UINode& node = rect.node();
  float value = fallback;
  int priority = -2147483647;
  for (int i = 0; i < node.elementCount; ++i) {
    const ILayoutElement* element = node.elements[i];
    if (!Active(node.elementBehaviours[i])) continue;
    const float v = read(*element);
    if (v < 0) continue;
    const int p = element->layoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}

void CalculateInputs(Transform* node, int axis) {
  GameObject* object = node->gameObject();
  // An inactive object ends the walk for its whole subtree.
  if (!object->activeInHierarchy()) return;
  // Children come first because a group's totals are built from the sizes they report.
  for (Transform* child : node->children()) CalculateInputs(child, axis);
  const RectTransform* rect = RectTransform::Of(object);
  if (rect == nullptr) return;
  const UINode& info = rect->node();
  for (int i = 0; i < info.elementCount; ++i) {
    if (!Active(info.elementBehaviours[i])) continue;
    if (axis == 0)
      info.elements[i]->CalculateLayoutInputHorizontal();
    else
      info.elements[i]->CalculateLayoutInputVertical();
  }
}

void SetLayout(Transform* node, int axis) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  if (const RectTransform* rect = RectTransform::Of(object)) {
    const UINode& info = rect->node();
    // Fitters first, then groups.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < info.controllerCount; ++i) {
        if (info.selfControllers[i] != (pass == 0) || !Active(info.controllerBehaviours[i])) continue;
        if (axis == 0)
          info.controllers[i]->SetLayoutHorizontal();
        else
          info.controllers[i]->SetLayoutVertical();
      }
    }
  }
  // Descends last, once this object's controllers have set the rects, and also through nodes
  // without a RectTransform.
  for (Transform* child : node->children()) SetLayout(child, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.minWidth(); })
                   : Property(rect, 0, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                    : Property(rect, 0, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // Keeps preferred from falling below minimum, which the groups' interpolation relies on: minimum
  // 120 with preferred 80 gives 120.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const UINode& node = rect.node();
  for (int i = 0; i < node.elementCount; ++i) {
    // The ignorer interface is looked up only on registered layout elements, and a disabled one
    // does not count.
    const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(node.elements[i]);
    if (ignorer != nullptr && Active(node.elementBehaviours[i]) && ignorer->ignoreLayout()) return true;
  }
  return false;
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  UIDirty::LayoutScope scope;
  Transform* node = root.transform();
  // The horizontal axis is finished before vertical input starts, because heights can depend on
  // final widths, as with the row count of a flexible grid.
  CalculateInputs(node, 0);
  SetLayout(node, 0);
  CalculateInputs(node, 1);
  SetLayout(node, 1);
}

}  // namespace engine
