/*
 * Lists a renderer in the registry while it is enabled and manages its material slots. _materials
 * and _instanced run in parallel, so code that resizes one must resize the other.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Renderer::Renderer() = default;
// The registry index is not copied: the copy starts unlisted and joins through its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      _materials(other._materials),
      _instanced(other._instanced),
      _shadowCasting(other._shadowCasting),
      _receiveShadows(other._receiveShadows) {
  // A copied object gets its own copies of the source's private materials.
  for (std::size_t i = 0; i < _materials.size(); ++i)
    if (_instanced[i] && _materials[i]) _materials[i] = _materials[i]->Clone();
}

// Covers destruction while still enabled; after OnDisable this has no effect.
Renderer::~Renderer() { RenderRegistry::Remove(this); }

void Renderer::OnEnable() { RenderRegistry::Add(this); }
void Renderer::OnDisable() { RenderRegistry::Remove(this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
    _instanced.push_back(false);
  } else {
    // Only the first slot changes; later slots keep their materials and copies.
    _materials[0] = std::move(material);
    _instanced[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _instanced.assign(_materials.size(), false);
}

Material* Renderer::material() {
  if (_materials.empty()) SetSharedMaterial(std::make_shared<Material>());
  if (!_instanced[0]) {
    // An empty slot gets a new material instead of a clone. A clone of "Wood" becomes "Wood
    // (Instance)", once, as the flag then blocks further cloning.
    _materials[0] = _materials[0] ? _materials[0]->Clone() : std::make_shared<Material>();
    _materials[0]->SetName(_materials[0]->name() + " (Instance)");
    _instanced[0] = true;
  }
  return _materials[0].get();
}

// Unlike material(), this adds no slot when there are none and returns an empty list. The slots
// keep ownership of the returned pointers.
std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    if (!_instanced[i]) {
      _materials[i] = _materials[i] ? _materials[i]->Clone() : std::make_shared<Material>();
      _materials[i]->SetName(_materials[i]->name() + " (Instance)");
      _instanced[i] = true;
    }
    out.push_back(_materials[i].get());
  }
  return out;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace engine
