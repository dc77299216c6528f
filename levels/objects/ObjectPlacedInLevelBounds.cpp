// The bounds, centres and geometric queries of a placed object, the selection
// of a child transform, the editor's selection look and the material swaps
// other level objects ask for.

#include <cmath>
#include <typeinfo>
#include <vector>

#include "ai/enemies/LevelEnemySpawner.h"
#include "core/util/TransformUtils.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "levels/geometry/SharedMaterialManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/TriggerWorksInLevelEditor.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

// swappable() turns down objects with this tag, so the selection look, glow and material swaps all
// leave them as they are.
constexpr const char* kDontSwapTag = "DontSwapMaterialInEditor";

// The world box around local points taken through a transform.
engine::Bounds boxOfPoints(const engine::Transform& transform, const engine::Vector3* points, int count) {
  // The matrix is brought up to date once, not for every point.
  const engine::Matrix4x4& toWorld = transform.localToWorldMatrix();
  // Starts as the first point with zero size, so the world origin isn't drawn in. This needs at
  // least one point; an empty list must be caught by the caller.
  engine::Bounds box(toWorld.MultiplyPoint3x4(points[0]), engine::Vector3::zero());
  for (int i = 1; i < count; ++i) box.Encapsulate(toWorld.MultiplyPoint3x4(points[i]));
  return box;
}

// All eight corners go through the matrix, because under a rotation any of them can become an
// extreme. A 2x2x2 box turned 45 degrees about y comes out about 2.83 wide in x and z and still 2
// high.
engine::Bounds boxOfLocalBox(const engine::Transform& transform, const engine::Vector3& center,
                             const engine::Vector3& size) {
  const engine::Vector3 h = size * 0.5f;
  const engine::Vector3 corners[8] = {
      center + engine::Vector3{-h.x, -h.y, -h.z}, center + engine::Vector3{h.x, -h.y, -h.z},
      center + engine::Vector3{-h.x, h.y, -h.z},  center + engine::Vector3{h.x, h.y, -h.z},
      center + engine::Vector3{-h.x, -h.y, h.z},  center + engine::Vector3{h.x, -h.y, h.z},
      center + engine::Vector3{-h.x, h.y, h.z},   center + engine::Vector3{h.x, h.y, h.z}};
  return boxOfPoints(transform, corners, 8);
}

// The world box of a collider from its own shape, whether or not a physics
// world holds it.
engine::Bounds colliderBounds(const engine::Collider& collider) {
  const engine::Transform& t = *collider.transform();
  // Most are plain boxes: told by their class alone, without a cast.
  if (typeid(collider) == typeid(engine::BoxCollider)) {
    const auto& box = static_cast<const engine::BoxCollider&>(collider);
    return boxOfLocalBox(t, box.center(), box.size());
  }
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    return boxOfLocalBox(t, box->center(), box->size());
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    // The sphere is handled as its enclosing cube, which turns with the transform, so the box can
    // be wider than the ball: radius 1 turned 45 degrees about y gives about 2.83, not 2.
    const float d = sphere->radius() * 2.0f;
    return boxOfLocalBox(t, sphere->center(), engine::Vector3{d, d, d});
  }
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    const float d = capsule->radius() * 2.0f;
    // The height is measured end to end, caps included, and can't fall below the diameter: radius
    // 0.5 with height 0.6 gives 1.0.
    const float h = std::max(capsule->height(), d);
    engine::Vector3 size{d, d, d};
    if (capsule->direction() == 0) size.x = h;
    if (capsule->direction() == 1) size.y = h;
    if (capsule->direction() == 2) size.z = h;
    return boxOfLocalBox(t, capsule->center(), size);
  }
  if (const auto* controller = dynamic_cast<const engine::CharacterController*>(&collider)) {
    const float d = controller->radius() * 2.0f;
    return boxOfLocalBox(t, controller->center(), engine::Vector3{d, std::max(controller->height(), d), d});
  }
  if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
    const auto& vertices = mesh->sharedMesh().vertices;
    // boxOfPoints reads the first point unconditionally, so a mesh without vertices is left to the
    // collider's own bounds() below.
    if (!vertices.empty()) return boxOfPoints(t, vertices.data(), static_cast<int>(vertices.size()));
  }
  return collider.bounds();
}

// The component as a T, or null: whether components of a class are a T is
// the same for every component of that class, so a class is cast once and
// then only looked up. A cast that fails goes through the whole class tree,
// and the editor asks this of every component of thousands of objects (a
// drag of every selected object each frame, a band's first selection of a
// whole level).
template <class T>
T* asClass(engine::Component& component) {
  struct Known {
    const std::type_info* type;
    bool matches;
  };
  // Each T has its own list and each thread its own copy, so no lock is needed. It grows by one
  // entry per concrete class met, not per component, which keeps the linear search short.
  thread_local std::vector<Known> known;
  const std::type_info* type = &typeid(component);
  for (const Known& k : known)
    if (k.type == type) return k.matches ? dynamic_cast<T*>(&component) : nullptr;
  T* const cast = dynamic_cast<T*>(&component);
  // Failed casts are stored too, since remembering the misses is what saves the long walks.
  known.push_back({type, cast != nullptr});
  return cast;
}

// The object's first component that is a T, as GetComponent finds it.
template <class T>
T* firstOfClass(const engine::GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    engine::Component* component = object.componentAt(i);
    if (component == nullptr) continue;
    if (T* match = asClass<T>(*component)) return match;
  }
  return nullptr;
}

// Every component of the object and its active children that is a T, in the
// order GetComponents finds them.
template <class T, class Out>
void collectOfClass(engine::GameObject& object, std::vector<Out>& out) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    engine::Component* component = object.componentAt(i);
    if (component == nullptr) continue;
    if (T* match = asClass<T>(*component)) out.emplace_back(match);
  }
  // An inactive child is skipped with its whole subtree. The starting object itself isn't tested,
  // so an inactive root still gives its own components.
  for (engine::Transform* child : object.transform()->children())
    if (child->gameObject()->activeSelf()) collectOfClass<T>(*child->gameObject(), out);
}

// The test reads only the renderer's own object, so a tag on a parent doesn't cover its children.
bool swappable(const engine::Renderer& renderer) {
  const engine::GameObject* object = renderer.gameObject();
  return object->GetComponent<engine::ParticleSystem>() == nullptr && !object->CompareTag(kDontSwapTag);
}

}  // namespace

// ---------------------------------------------------------------- bounds

engine::Bounds ObjectPlacedInLevel::CalculateGlobalBounds() const {
  // Reused: the editor asks this of every selected object every frame of a drag.
  thread_local std::vector<engine::Collider*> colliders;
  // The list keeps its old entries between calls and collectOfClass only appends, so without this
  // the previous object's colliders would be merged in.
  colliders.clear();
  collectOfClass<engine::Collider>(*gameObject(), colliders);
  std::optional<engine::Bounds> merged;
  for (const engine::Collider* collider : colliders) {
    // Trigger volumes don't add to the object's size unless a TriggerWorksInLevelEditor sits
    // beside the collider.
    if (collider->isTrigger() && collider->GetComponent<TriggerWorksInLevelEditor>() == nullptr) continue;
    const engine::Bounds box = colliderBounds(*collider);
    if (merged) {
      merged->Encapsulate(box);
    } else {
      merged = box;
    }
  }
  if (merged) return *merged;
  const engine::Vector3 position = transform()->position();
  // With no collider counted, a spawner takes its size from the enemy's controller shape. The
  // centre is added to the position directly, so the spawner's rotation and scale play no part.
  if (const LevelEnemySpawner* spawner = GetEnemySpawner()) {
    if (const auto shape = spawner->GetEnemyTemplateController()) {
      return engine::Bounds(position + shape->Center,
                            engine::Vector3{shape->Radius * 2.0f, shape->Height, shape->Radius * 2.0f});
    }
  }
  // Raised by half its height so that the box stands on the object's position: a height of 2
  // reaches from 0 to 2 above it.
  return engine::Bounds(position + engine::Vector3{0.0f, FallBackBoundsSize.y * 0.5f, 0.0f}, FallBackBoundsSize);
}

// Undoes position and scale but not rotation, so the result fits the transform's local space only
// while the object is unrotated, and each scale component must be above zero. On one axis, world 8
// to 12 with position 10 and scale 2 gives -2 to 2, then -1 to 1.
engine::Bounds ObjectPlacedInLevel::calculateLocalBounds() const {
  const engine::Bounds global = CalculateGlobalBounds();
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 scale = transform()->localScale();
  const engine::Vector3 lo = global.min() - position;
  const engine::Vector3 hi = global.max() - position;
  engine::Bounds local;
  local.SetMinMax(engine::Vector3{lo.x / scale.x, lo.y / scale.y, lo.z / scale.z},
                  engine::Vector3{hi.x / scale.x, hi.y / scale.y, hi.z / scale.z});
  return local;
}

// The middle of the bottom face, found in local space before the transform, so on a turned object
// it stays on the object's own underside.
engine::Vector3 ObjectPlacedInLevel::GetGlobalMoveCenterPosition() const {
  const engine::Vector3 c = _localBounds.center();
  return transform()->TransformPoint(engine::Vector3{c.x, c.y - _localBounds.extents().y, c.z});
}

engine::Vector3 ObjectPlacedInLevel::GetCenterOfBoundsPosition() const {
  return transform()->TransformPoint(_localBounds.center());
}

engine::Vector3 ObjectPlacedInLevel::GetCenterOfObjects(const std::vector<ObjectPlacedInLevel*>& objects,
                                                        bool useMoveCenter) {
  engine::Vector3 sum = engine::Vector3::zero();
  int count = 0;
  for (const ObjectPlacedInLevel* object : objects) {
    if (object == nullptr) continue;
    sum += useMoveCenter ? object->GetGlobalMoveCenterPosition() : object->GetCenterOfBoundsPosition();
    ++count;
  }
  // If the list is empty or holds only nulls, the zero sum is returned as it is, which avoids
  // dividing by zero.
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Steps from the centre by the full diagonal, which for a unit direction lands outside the box,
// then clamps back per axis. This isn't where a ray would leave the box: for a 4x2x2 box around
// the origin, direction (0.6, 0.8, 0) steps to about (2.94, 3.92, 0) and clamps to (2, 1, 0).
engine::Vector3 ObjectPlacedInLevel::GetPointOnBoundsInDirection(const engine::Vector3& direction) const {
  const engine::Bounds global = CalculateGlobalBounds();
  const float length = global.size().magnitude();
  return global.ClosestPoint(global.center() + direction * length);
}

engine::Vector3 ObjectPlacedInLevel::GetWorldPositionOfLocalPointOpposite(const engine::Vector3& localDirection) const {
  const engine::Vector3 c = _localBounds.center();
  const engine::Vector3 e = _localBounds.extents();
  // Takes the side facing away from the direction, or the centre when that part is 0.1 or less.
  // With centre 0 and extent 2, direction 0.5 gives -2, -0.5 gives 2 and 0.05 gives 0.
  const auto axis = [](float center, float extent, float direction) {
    if (std::fabs(direction) <= 0.1f) return center;
    return direction < 0.0f ? center + extent : center - extent;
  };
  return transform()->TransformPoint(engine::Vector3{axis(c.x, e.x, localDirection.x), axis(c.y, e.y, localDirection.y),
                                                     axis(c.z, e.z, localDirection.z)});
}

// The diagonal of the scaled box. Extents are half sizes, hence the doubling: extents (1.5, 2, 0)
// at scale 1 give sides 3, 4 and 0 and a length of 5.
float ObjectPlacedInLevel::GetCrossSectionWorldLength() const {
  const engine::Vector3 e = _localBounds.extents();
  const engine::Vector3 s = transform()->localScale();
  const engine::Vector3 size{2.0f * e.x * s.x, 2.0f * e.y * s.y, 2.0f * e.z * s.z};
  return std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z);
}

std::optional<engine::Bounds> ObjectPlacedInLevel::GetGlobalRendererBounds() const {
  // In this mode a missing controller means no result; the renderer isn't tried instead.
  if (_isUsingCharacterController) {
    const auto* controller = GetComponentInChildren<engine::CharacterController>();
    if (controller == nullptr) return std::nullopt;
    return colliderBounds(*controller);
  }
  const engine::Renderer* renderer = GetComponentInChildren<engine::Renderer>();
  if (renderer == nullptr) return std::nullopt;
  return renderer->bounds();
}

// ---------------------------------------------------------------- child selection

void ObjectPlacedInLevel::SetChildTransformSelected(std::string_view childName) {
  _selectedChildTransform = TransformUtils::FindChildRecursive(transform(), childName);
}

std::optional<std::string> ObjectPlacedInLevel::GetSelectedChildName() const {
  const engine::Transform* child = _selectedChildTransform.get();
  if (child == nullptr) return std::nullopt;
  return child->gameObject()->name();
}

engine::Transform* ObjectPlacedInLevel::GetSelectedChildOrRootTransform() const {
  engine::Transform* child = _selectedChildTransform.get();
  return child != nullptr ? child : transform();
}

// ---------------------------------------------------------------- selection look

const std::vector<engine::Ref<engine::Renderer>>& ObjectPlacedInLevel::cachedRenderers() {
  // Collected once and kept, so renderers added or children activated after the first call aren't
  // in the list. A handle may come back null, which is why the loops over it test get().
  if (!_hasCachedRenderers) {
    collectOfClass<engine::Renderer>(*gameObject(), _cachedRenderers);
    _hasCachedRenderers = true;
  }
  return _cachedRenderers;
}

LevelEditorToolRestriction* ObjectPlacedInLevel::GetToolRestriction() const {
  // The flag is separate because null is also an answer; without it, objects lacking the component
  // would be searched on every call. A component added after the lookup isn't noticed.
  if (!_hasLookedUpToolRestriction) {
    _toolRestriction = firstOfClass<LevelEditorToolRestriction>(*gameObject());
    _hasLookedUpToolRestriction = true;
  }
  return static_cast<LevelEditorToolRestriction*>(_toolRestriction.get());
}

LevelEnemySpawner* ObjectPlacedInLevel::GetEnemySpawner() const {
  if (!_hasLookedUpEnemySpawner) {
    _enemySpawner = firstOfClass<LevelEnemySpawner>(*gameObject());
    _hasLookedUpEnemySpawner = true;
  }
  return static_cast<LevelEnemySpawner*>(_enemySpawner.get());
}

void ObjectPlacedInLevel::swapInSelectionMaterial(engine::Renderer& renderer) {
  if (!swappable(renderer)) return;
  // Noted before the replacement below, or the original would be lost. One material is kept per
  // renderer, null if it had none.
  _currentlySelectedRenderersToOriginalMaterials.emplace_back(
      &renderer, renderer.sharedMaterials().empty() ? nullptr : renderer.sharedMaterials().front());
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const auto selectedTemplate = placement != nullptr ? placement->SelectedMaterialTemplate : nullptr;
  // Each renderer gets its own clone because its main texture is set next; on a shared template
  // the last texture set would show everywhere. Without a manager or template, a plain Unlit
  // material stands in.
  auto material = selectedTemplate ? selectedTemplate->Clone() : std::make_shared<engine::Material>("Unlit");
  if (const engine::Material* current = renderer.sharedMaterial()) {
    if (auto texture = current->GetSharedTexture("_MainTex")) material->SetTexture("_MainTex", std::move(texture));
  }
  renderer.SetSharedMaterial(std::move(material));
}

// The originals must be in place before this call: a second call in a row would note the selection
// material as the original. RefreshSelectionVisuals keeps to that order.
void ObjectPlacedInLevel::ChangeToSelectionVisuals() {
  // With a child selected, only the first of its direct children that has a MechBodyPart changes
  // look. This path leaves _hasSelectionVisuals alone, as the flag stands for the whole-object
  // look.
  if (engine::Transform* child = _selectedChildTransform.get()) {
    MechBodyPart* bodyPart = nullptr;
    for (engine::Transform* grandChild : child->children()) {
      if ((bodyPart = grandChild->gameObject()->GetComponent<MechBodyPart>()) != nullptr) break;
    }
    if (bodyPart == nullptr) return;
    for (engine::Renderer* renderer : bodyPart->gameObject()->GetComponentsInChildren<engine::Renderer>())
      swapInSelectionMaterial(*renderer);
    return;
  }
  for (const engine::Ref<engine::Renderer>& handle : cachedRenderers()) {
    if (engine::Renderer* renderer = handle.get()) swapInSelectionMaterial(*renderer);
  }
  _hasSelectionVisuals = true;
}

void ObjectPlacedInLevel::ChangeToNotSelectedVisuals() {
  // All materials go back before the first listener is told, so a listener that looks at
  // neighbouring renderers finds them restored too.
  for (auto& [handle, original] : _currentlySelectedRenderersToOriginalMaterials) {
    if (engine::Renderer* renderer = handle.get()) renderer->SetSharedMaterial(original);
  }
  for (auto& [handle, original] : _currentlySelectedRenderersToOriginalMaterials) {
    if (engine::Renderer* renderer = handle.get()) notifyMaterialChanged(*renderer->gameObject());
  }
  _currentlySelectedRenderersToOriginalMaterials.clear();
  _selectedChildTransform = nullptr;
  _hasSelectionVisuals = false;
}

void ObjectPlacedInLevel::RefreshSelectionVisuals() {
  // Read first, because the reset on the next line clears the flag.
  const bool wasSelected = _hasSelectionVisuals;
  ChangeToNotSelectedVisuals();
  if (wasSelected) ChangeToSelectionVisuals();
}

void ObjectPlacedInLevel::notifyMaterialChanged(engine::GameObject& object) const {
  if (auto* listener = object.GetComponentInChildren<IOnMaterialChanged>(true)) listener->OnMaterialChanged();
}

// ---------------------------------------------------------------- material swaps

void ObjectPlacedInLevel::SetGlowAmountOfMaterial(const engine::Color& color, float glowAmount) {
  // All four channels are scaled, alpha included: (1, 0.5, 0, 1) with amount 2 gives (2, 1, 0, 2).
  const engine::Color glow(color.r * glowAmount, color.g * glowAmount, color.b * glowAmount, color.a * glowAmount);
  for (const engine::Ref<engine::Renderer>& handle : cachedRenderers()) {
    engine::Renderer* renderer = handle.get();
    if (renderer == nullptr || !swappable(*renderer)) continue;
    if (engine::Material* material = renderer->material()) material->SetColor("_EmissionColor", glow);
  }
}

void ObjectPlacedInLevel::SwapMaterialOut(const std::shared_ptr<engine::Material>& newMaterial,
                                          const engine::Color& color, float glowAmount, float metallic,
                                          float smoothness, float alpha, bool isColorSelectionMaterial,
                                          bool isGlowMaterial, bool isTransparentMaterial) {
  std::shared_ptr<engine::Material> material = newMaterial;
  // Glow and transparency win over the colour flag, and metallic and smoothness then go unused.
  // With no flag set, newMaterial is applied unchanged and the colour values are ignored.
  if (isGlowMaterial || isTransparentMaterial) {
    material = SharedMaterialManager::Get().GetSharedEmissiveMaterial(newMaterial, color, glowAmount, alpha);
  } else if (isColorSelectionMaterial) {
    material = SharedMaterialManager::Get().GetSharedColorMaterial(newMaterial, color, metallic, smoothness, alpha);
  }
  for (const engine::Ref<engine::Renderer>& handle : cachedRenderers()) {
    engine::Renderer* renderer = handle.get();
    if (renderer == nullptr || !swappable(*renderer)) continue;
    renderer->SetSharedMaterial(material);
    // A selected renderer still has its old material noted. Dropping that entry keeps
    // ChangeToNotSelectedVisuals from undoing this swap on deselection.
    std::erase_if(_currentlySelectedRenderersToOriginalMaterials,
                  [renderer](const auto& entry) { return entry.first.get() == renderer; });
  }
  notifyMaterialChanged(*gameObject());
}
