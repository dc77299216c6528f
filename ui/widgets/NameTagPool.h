#pragma once
// Takes a name tag of type Tag from its pool, puts it under the game's UI
// root behind every other element and hands it its robot: the one way every
// kind of name tag comes on screen. Null when there is no UI root or the pool
// gives nothing.

#include <utility>

#include "core/PooledTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/root/GameUIRoot.h"

class Character;

template <class Tag, class... InitializeArgs>
Tag* TakeNameTagFromPool(PooledTemplate& pool, Character* character, InitializeArgs&&... args) {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr) return nullptr;
  engine::Transform* instance = pool.InstantiateNewObject();
  if (instance == nullptr) return nullptr;
  instance->SetParent(root->transform(), false);
  instance->SetAsFirstSibling();
  Tag* tag = instance->gameObject()->template GetComponent<Tag>();
  if (tag != nullptr) tag->Initialize(character, std::forward<InitializeArgs>(args)...);
  return tag;
}
