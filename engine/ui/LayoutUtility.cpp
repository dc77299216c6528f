#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIDirty.h"

namespace engine {
namespace {

bool Active(Component* component) {
  auto* behaviour = dynamic_cast<Behaviour*>(component);
  return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

template <class Read>
float Property(const RectTransform& rect, float fallback, Read read) {
  const GameObject* object = rect.gameObject();
  float value = fallback;
  int priority = -2147483647;
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(component);
    if (element == nullptr || !Active(component)) continue;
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
  if (!object->activeInHierarchy()) return;
  for (Transform* child : node->children()) CalculateInputs(child, axis);
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(component);
    if (element == nullptr || !Active(component)) continue;
    if (axis == 0) element->CalculateLayoutInputHorizontal();
    else element->CalculateLayoutInputVertical();
  }
}

void SetLayout(Transform* node, int axis) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  // Fitters first, then groups.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      auto* controller = dynamic_cast<ILayoutController*>(component);
      if (controller == nullptr || !Active(component)) continue;
      const bool self = dynamic_cast<ILayoutSelfController*>(component) != nullptr;
      if (self != (pass == 0)) continue;
      if (axis == 0) controller->SetLayoutHorizontal();
      else controller->SetLayoutVertical();
    }
  }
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
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const GameObject* object = rect.gameObject();
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component);
    if (ignorer != nullptr && Active(component) && ignorer->ignoreLayout()) return true;
  }
  return false;
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  UIDirty::LayoutScope scope;
  Transform* node = root.transform();
  CalculateInputs(node, 0);
  SetLayout(node, 0);
  CalculateInputs(node, 1);
  SetLayout(node, 1);
}

}  // namespace engine
