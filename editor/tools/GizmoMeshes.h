#pragma once
// The gizmos' geometry, made in code: meshes of turned boxes, a ring of
// boxes, and the flat colour looks the tool camera draws them with.

#include <memory>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

struct GizmoBox {
  engine::Vector3 Center;
  engine::Vector3 Size;
  engine::Quaternion Rotation = engine::Quaternion::identity();
};

namespace GizmoMeshes {

std::shared_ptr<engine::Mesh> Boxes(const std::string& name, std::span<const GizmoBox> boxes);
// `segments` boxes of the given thickness around a circle of the radius in
// the local XZ plane (the ring's axis is local up).
std::shared_ptr<engine::Mesh> Ring(const std::string& name, float radius, float thickness, int segments);
std::shared_ptr<engine::Material> Look(const std::string& name, const engine::Color& color);
// Gives the object the mesh and the look, and puts it on the gizmos' layer.
engine::MeshRenderer* Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> look);
// Puts the object and everything below it on the gizmos' layer.
void PutOnGizmoLayer(engine::GameObject& object);

}  // namespace GizmoMeshes
