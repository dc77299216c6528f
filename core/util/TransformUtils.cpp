/*
 * Static helpers that walk the transform tree. Layer changes run over the flat list built by the
 * recursive listing, while the name search recurses by itself so it can stop at the first match.
 * Destroying, hiding and showing work on a copied list of direct children.
 */
#include "core/util/TransformUtils.h"

#include "engine/core/Object.h"

std::vector<engine::Transform*> TransformUtils::GetAllChildrenRecursive(engine::Transform* root) {
  std::vector<engine::Transform*> list;
  if (root != nullptr) addSelfAndChildrenToList(root, list);
  return list;
}

void TransformUtils::addSelfAndChildrenToList(engine::Transform* transform,
                                              std::vector<engine::Transform*>& childList) {
  // Adding the object before its children gives pre-order: A with children B and C, where B holds
  // D, lists as A, B, D, C.
  childList.push_back(transform);
  for (int i = 0; i < transform->childCount(); ++i) addSelfAndChildrenToList(transform->GetChild(i), childList);
}

void TransformUtils::ChangeLayersRecursively(engine::Transform* transform, int layerMask) {
  // A null root gives an empty list, so nothing happens.
  for (engine::Transform* t : GetAllChildrenRecursive(transform)) t->gameObject()->SetLayer(layerMask);
}

engine::Transform* TransformUtils::FindChildRecursive(engine::Transform* root, std::string_view childName) {
  if (root == nullptr) return nullptr;
  if (root->gameObject()->name() == childName) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (engine::Transform* found = FindChildRecursive(root->GetChild(i), childName)) return found;
  return nullptr;
}

namespace {

// Copies the child pointers first, so the callers' loops do not depend on child indices staying
// the same while they act on the children.
std::vector<engine::Transform*> directChildren(engine::Transform* parent) {
  std::vector<engine::Transform*> children;
  if (parent == nullptr) return children;
  children.reserve(static_cast<std::size_t>(parent->childCount()));
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
  return children;
}

}  // namespace

void TransformUtils::DestroyAllChildren(engine::Transform* parentTransform) {
  for (engine::Transform* child : directChildren(parentTransform)) engine::Destroy(child->gameObject());
}

void TransformUtils::HideAllChildren(engine::Transform* parentTransform) {
  // Sets the flag on direct children only; the flags of deeper objects are not written here.
  for (engine::Transform* child : directChildren(parentTransform)) child->gameObject()->SetActive(false);
}

void TransformUtils::ShowAllChildren(engine::Transform* parentTransform) {
  for (engine::Transform* child : directChildren(parentTransform)) child->gameObject()->SetActive(true);
}

bool TransformUtils::IsParentOf(const engine::Transform* child, const engine::Transform* parent) {
  if (child == nullptr || child == parent) return false;
  if (parent == nullptr) return true;
  // Climbs from the child towards the root: for A over B over C, asking whether A is above C
  // visits B, then A.
  for (const engine::Transform* t = child->parent(); t != nullptr; t = t->parent())
    if (t == parent) return true;
  return false;
}
