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
  MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh), _own(false) { ++epoch(); }

  Mesh* sharedMesh() const { return _mesh.get(); }
  const std::shared_ptr<Mesh>& sharedMeshPtr() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _own = false;
    ++epoch();
  }
  Mesh* mesh() {
    if (!_own) {
      _mesh = _mesh ? _mesh->Clone() : std::make_shared<Mesh>();
      _own = true;
      ++epoch();
    }
    return _mesh.get();
  }
  void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }
  // Gives this filter a mesh of its own with no geometry, named as the one it
  // had: for an owner that replaces all of the geometry anyway (a copy would
  // only be thrown away).
  Mesh* OwnEmptyMesh() {
    _mesh = std::make_shared<Mesh>(_mesh ? _mesh->name() : std::string());
    _own = true;
    ++epoch();
    return _mesh.get();
  }

  // Counts mesh assignments on any filter: renderers keep the mesh they found
  // while it has not moved.
  static std::uint64_t& epoch() {
    static std::uint64_t value = 0;
    return value;
  }

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _own = false;
};

}  // namespace engine
