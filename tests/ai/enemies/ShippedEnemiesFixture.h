#pragma once
// The shipped enemy table on the local server: every robot template
// registered and a factory reading data/templates/EnemyFactory.json.
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "tests/ai/AIFixture.h"

namespace aitest {

class ShippedEnemiesFixture : public AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    EnemyTemplates::Register();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    factory->ApplyValues(EnemyFactory::MakeTemplate().values());
  }

  EnemyFactory* factory = nullptr;
};

}  // namespace aitest
