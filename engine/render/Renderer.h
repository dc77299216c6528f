#pragma once
// The base of everything drawn in the world (mesh, particle, line, trail and
// billboard renderers): materials, shadow flags and the enabled flag. An
// enabled renderer on an active object is in the render registry; each camera
// asks it for its draw items.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class DrawList;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  // The shared material (the first slot); changing it changes every renderer
  // that shares it.
  Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of the first material, made on first use; later
  // calls return the same copy. Assigning a shared material drops the copy.
  Material* material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // Own copies of every slot.
  std::vector<Material*> materials();

  ShadowCastingMode shadowCastingMode() const { return _shadowCasting; }
  void SetShadowCastingMode(ShadowCastingMode mode) { _shadowCasting = mode; }
  bool receiveShadows() const { return _receiveShadows; }
  void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

  // World-space box of what is drawn (empty box at the object when nothing is).
  virtual Bounds bounds() const;

  // Adds what this renderer draws for `camera` to `list`.
  virtual void Collect(const Camera& camera, DrawList& list) = 0;
  // Asks the processor to fetch what Collect will read (called a few
  // renderers ahead, to overlap memory reads across a large scene).
  virtual void Prefetch() const {}

  int registryIndex() const { return _registryIndex; }

 protected:
  Renderer();
  Renderer(const Renderer& other);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _instanced;  // slot holds this renderer's own copy
  ShadowCastingMode _shadowCasting = ShadowCastingMode::On;
  bool _receiveShadows = true;
  int _registryIndex = -1;
};

}  // namespace engine
