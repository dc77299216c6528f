/*
 * Keeps each list in step with the _registryIndex of its items: a listed item sits at exactly that
 * index, and -1 means unlisted.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {
template <class T>
void RenderRegistry::AddTo(std::vector<T*>& list, T* item) {
  // A repeated Add is ignored, so no item is listed twice.
  if (item->_registryIndex >= 0) return;
  item->_registryIndex = static_cast<int>(list.size());
  list.push_back(item);
}

template <class T>
void RenderRegistry::RemoveFrom(std::vector<T*>& list, T* item) {
  const int index = item->_registryIndex;
  // Removing an unlisted item does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  T* last = list.back();
  // Removing A from [A, B, C] leaves [C, B], so list order is not joining order.
  list[static_cast<std::size_t>(index)] = last;
  last->_registryIndex = index;
  list.pop_back();
  // Must come last: if the item was itself the last entry, the lines above gave it its index back.
  item->_registryIndex = -1;
}

void RenderRegistry::Add(Renderer* r) { AddTo(s().renderers, r); }
void RenderRegistry::Remove(Renderer* r) { RemoveFrom(s().renderers, r); }
void RenderRegistry::Add(Camera* c) { AddTo(s().cameras, c); }
void RenderRegistry::Remove(Camera* c) { RemoveFrom(s().cameras, c); }
void RenderRegistry::Add(Light* l) { AddTo(s().lights, l); }
void RenderRegistry::Remove(Light* l) { RemoveFrom(s().lights, l); }

}  // namespace engine
