/*
 * Checks the cache that answers component lookups by transform and type. The fixture keeps one
 * CacheManager alive, and the static lookups go through it. The first lookup settles an answer, an
 * absent one included, and that answer stands until CreateOrClearInstance() empties the tables; a
 * cached component that is destroyed reads as null.
 */
#include "core/CacheManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/ParticleSystem.h"

namespace {

struct Crate : engine::Behaviour {};
struct Belt : engine::Behaviour {};

class CacheManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { caches = engine::GameObject::Create("Caches")->AddComponent<CacheManager>(); }
  CacheManager* caches = nullptr;
};

TEST_F(CacheManagerTest, RemembersMissingComponentsUntilCleared) {
  engine::GameObject* object = engine::GameObject::Create("Crate");
  engine::Transform* t = object->transform();
  EXPECT_EQ(CacheManager::GetCached<Crate>(t), nullptr);
  Crate* target = object->AddComponent<Crate>();
  EXPECT_EQ(CacheManager::GetCached<Crate>(t), nullptr);  // added later: not noticed
  // The absent answer takes up an entry of its own, which is why the component added later goes
  // unnoticed.
  EXPECT_EQ(caches->CacheFor<Crate>().size(), 1u);
  CacheManager::CreateOrClearInstance();
  EXPECT_EQ(CacheManager::GetCached<Crate>(t), target);
}

TEST_F(CacheManagerTest, TypesAreCachedApartAndDestroyedAnswersReadAbsent) {
  engine::GameObject* object = engine::GameObject::Create("Belt");
  auto* belt = object->AddComponent<Belt>();
  auto* sparks = object->AddComponent<engine::ParticleSystem>();
  engine::Transform* t = object->transform();
  EXPECT_EQ(CacheManager::GetCached<Crate>(t), nullptr);
  EXPECT_EQ(CacheManager::GetCached<Belt>(t), belt);
  EXPECT_EQ(CacheManager::GetParticleSystem(t), sparks);
  // The entry for the belt was filled while it lived; the lookup must not hand out the old
  // pointer.
  engine::DestroyImmediate(belt);
  EXPECT_EQ(CacheManager::GetCached<Belt>(t), nullptr);
}

// More transforms than the table's first room, so it grows while answers
// are held: every transform keeps its own answer, a transform made after
// another was destroyed gets its own, and after a clear the components added
// since are found.
TEST_F(CacheManagerTest, ManyTransformsKeepTheirOwnAnswersAsTheTableGrows) {
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Crate" + std::to_string(i));
    // Only indices divisible by 3 get a component, so the growing table holds both found and
    // absent answers.
    if (i % 3 == 0) object->AddComponent<Crate>();
    objects.push_back(object);
    EXPECT_EQ(CacheManager::GetCached<Crate>(object->transform()), object->GetComponent<Crate>());
  }
  EXPECT_EQ(caches->CacheFor<Crate>().size(), 1000u);
  for (engine::GameObject* object : objects)
    ASSERT_EQ(CacheManager::GetCached<Crate>(object->transform()), object->GetComponent<Crate>()) << object->name();
  // Object 5 has no crate (5 % 3 = 2), so its stored answer is absent. If the successor were taken
  // for it, the lookup below would return null instead of the new crate.
  engine::DestroyImmediate(objects[5]);
  engine::GameObject* successor = engine::GameObject::Create("Successor");
  Crate* crate = successor->AddComponent<Crate>();
  EXPECT_EQ(CacheManager::GetCached<Crate>(successor->transform()), crate);
  objects[1]->AddComponent<Crate>();
  EXPECT_EQ(CacheManager::GetCached<Crate>(objects[1]->transform()), nullptr);
  CacheManager::CreateOrClearInstance();
  // The fixture's pointer is still valid here: clearing empties the existing instance's tables.
  EXPECT_EQ(caches->CacheFor<Crate>().size(), 0u);
  EXPECT_EQ(CacheManager::GetCached<Crate>(objects[1]->transform()), objects[1]->GetComponent<Crate>());
}

TEST_F(CacheManagerTest, NoInstanceLogsOnClearAndFailsLookups) {
  engine::DestroyImmediate(caches->gameObject());
  CacheManager::CreateOrClearInstance();  // logs the error, does nothing else
  engine::GameObject* object = engine::GameObject::Create("Loose");
  // With no instance a lookup throws; returning null would look like a missing component.
  EXPECT_THROW(CacheManager::GetCached<Belt>(object->transform()), engine::MissingReference);
}

}  // namespace
