#include "core/CacheManager.h"

#include <gtest/gtest.h>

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
  engine::DestroyImmediate(belt);
  EXPECT_EQ(CacheManager::GetCached<Belt>(t), nullptr);
}

TEST_F(CacheManagerTest, NoInstanceLogsOnClearAndFailsLookups) {
  engine::DestroyImmediate(caches->gameObject());
  CacheManager::CreateOrClearInstance();  // logs the error, does nothing else
  engine::GameObject* object = engine::GameObject::Create("Loose");
  EXPECT_THROW(CacheManager::GetCached<Belt>(object->transform()), engine::MissingReference);
}

}  // namespace
