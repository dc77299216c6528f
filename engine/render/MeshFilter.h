#pragma once
// Holds the mesh a MeshRenderer on the same object draws. sharedMesh is the
// shared one; mesh() gives this filter its own copy on first use (later edits
// change only this object).

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh), _own(false) {}

  Mesh* sharedMesh() const { return _mesh.get(); }
  const std::shared_ptr<Mesh>& sharedMeshPtr() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _own = false;
  }
  Mesh* mesh() {
    if (!_mesh) _mesh = std::make_shared<Mesh>();
    else if (!_own) _mesh = _mesh->Clone();
    _own = true;
    return _mesh.get();
  }
  void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _own = false;
};

}  // namespace engine
