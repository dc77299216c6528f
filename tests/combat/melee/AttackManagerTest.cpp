/*
 * Checks the manager that hands out attack ids, plays cut sounds and shows combat effects, mostly
 * by counting what is in the scene afterwards. Each test starts with a plain manager and fills in
 * the fields it needs; the last two replace it with the one built from the game's own template.
 * Effects are reused in two ways: pools of PooledObject, counted through the pool itself, and
 * copies of a template, counted by searching the scene. Since lifetimes run out and destroyed
 * objects go only as frames pass, the order and length of the steps are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/melee/EffectTemplates.h"
#include "core/PooledObject.h"
#include "core/audio/AudioLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "tests/core/audio/AudioFixture.h"

namespace {

// The two clips have different names so that Playing can tell them apart, and last 2 s so that
// sounds started in a test are still in use when they are counted.
class AttackManagerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    library->SwordImpacts = {Tone(2.0f, "sword")};
    library->FireSwordImpacts = {Tone(2.0f, "fire sword")};
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    target = engine::GameObject::Create("Part")->transform();
  }

  // The game's own manager, built from its template, in place of the plain one.
  AttackManager* Shipped() {
    // The step lets the destruction take effect before the new manager is made, so that Instance()
    // answers with the new one. `attacks` points to the destroyed manager afterwards and must not
    // be used.
    engine::Destroy(attacks->gameObject());
    step();
    engine::Instantiate(AttackManager::MakeTemplate());
    return AttackManager::Instance();
  }

  int Playing(const std::string& clipName) const {
    int count = 0;
    for (WorldAudioSource* s : engine::FindObjectsOfType<WorldAudioSource>(true)) {
      const engine::AudioSource* source = s->GetAudioSource();
      if (s->IsInUse() && source != nullptr && source->clip() && source->clip()->name() == clipName) ++count;
    }
    return count;
  }

  AudioLibrary* library = nullptr;
  AttackManager* attacks = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(AttackManagerTest, IdsCountUpFromZeroInEveryScene) {
  EXPECT_EQ(attacks->GetNextAttackID(), 0);
  EXPECT_EQ(attacks->GetNextAttackID(), 1);
  // The static call draws from the same counter as the instance, so it continues with 2.
  EXPECT_EQ(AttackManager::TakeNextAttackID(), 2);
  // A reloaded scene makes a new manager, whose counter starts again.
  engine::Destroy(attacks->gameObject());
  step();
  auto* next = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
  EXPECT_EQ(AttackManager::Instance(), next);
  EXPECT_EQ(next->GetNextAttackID(), 0);
}

TEST_F(AttackManagerTest, ReplayedCutsSoundOncePerAttackInARow) {
  // The counts are running totals, as no time passes between the cases. Only the last id is
  // remembered: 0 sounds, 0 again is silent, 5 sounds with the fire clip, 0 sounds once more
  // because 5 came between, and the last 0 is silent even though it is now a fire cut.
  struct Case {
    int attackID;
    bool fire;
    int swords, fireSwords;
  };
  // Id 0 is a real attack: the first replayed cut of a peer sounds.
  const Case cases[] = {{0, false, 1, 0}, {0, false, 1, 0}, {5, true, 1, 1}, {0, false, 2, 1}, {0, true, 2, 1}};
  for (const Case& c : cases) {
    attacks->PlayCutDamageSoundForNewtworkCutEvent(c.attackID, c.fire, target);
    EXPECT_EQ(Playing("sword"), c.swords) << c.attackID;
    EXPECT_EQ(Playing("fire sword"), c.fireSwords) << c.attackID;
  }
}

TEST_F(AttackManagerTest, EnvironmentHazardsAreTheLevelsOwnSources) {
  using D = DamageSourceType;
  for (const D hazard :
       {D::Lava, D::FireTrap, D::EnvironmentFire, D::SawBlade, D::EnergyBeam, D::SpikeTrap, D::AutoLaser})
    EXPECT_TRUE(AttackManager::IsDamageFromEnvironmentHazard(hazard)) << static_cast<int>(hazard);
  // Burning alone does not make a hazard: FlameBreath is on this side, FireTrap and
  // EnvironmentFire are on the other.
  for (const D other : {D::None, D::Sword, D::Laser, D::Hammer, D::Arrow, D::Spear, D::FlameBreath})
    EXPECT_FALSE(AttackManager::IsDamageFromEnvironmentHazard(other)) << static_cast<int>(other);
}

TEST_F(AttackManagerTest, FireParticlePaceVariesByHalfEitherWay) {
  attacks->TimeBetweenFireParticles = 0.2f;
  // The pace is random, so many draws are needed for a value outside 0.1 to 0.3 to show; the
  // margin of 1e-6 allows for float rounding.
  for (int i = 0; i < 200; ++i) {
    const float t = attacks->GetTimeBetweenFireParticlesWithRandomOffset();
    ASSERT_GE(t, 0.1f - 1e-6f);
    ASSERT_LE(t, 0.3f + 1e-6f);
  }
}

TEST_F(AttackManagerTest, FireOffsetIsDrawnAgainEachFrameAndTuningFallsBackWithoutAManager) {
  std::vector<float> offsets;
  for (int i = 0; i < 20; ++i) {
    step();
    const float offset = AttackManager::FireSpreadTimingOffset();
    ASSERT_GE(offset, -1.0f);
    ASSERT_LE(offset, 1.0f);
    // Asked twice without a step between, so a fresh draw per call would be noticed.
    EXPECT_EQ(offset, AttackManager::FireSpreadTimingOffset()) << "one value for the whole frame";
    offsets.push_back(offset);
  }
  EXPECT_NE(offsets.front(), offsets.back());

  attacks->VoxelCutDuration = 0.7f;
  EXPECT_EQ(AttackManager::Tuning().VoxelCutDuration, 0.7f);
  engine::Destroy(attacks->gameObject());
  step();
  // Without a manager Tuning() answers with the defaults of AttackTuning, and the 0.7 set above
  // must not survive.
  EXPECT_EQ(AttackManager::Tuning().VoxelCutDuration, AttackTuning{}.VoxelCutDuration);
}

// A pooled effect goes back to its pool after its lifetime; the armour break
// plays its "Break" state from the start.
TEST_F(AttackManagerTest, PooledEffectsComeBackAfterTheirTime) {
  attacks->ArmorBreakVFXPool.Template =
      engine::Template("Effects/ArmorBreak", [](engine::GameObject& root, const engine::TemplateValues& v) {
        (void)v;
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<PooledObject>();
      });
  attacks->CreateArmorBreakVFX({1, 2, 3});
  ASSERT_EQ(attacks->ArmorBreakVFXPool.GetNumActiveObjects(), 1);
  const engine::Transform* effect = attacks->ArmorBreakVFXPool.GetAllActiveObjects()[0];
  EXPECT_EQ(effect->position(), engine::Vector3(1, 2, 3));
  EXPECT_TRUE(effect->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
  // The lifetime is one second: at 0.9 s the effect is still out, at 1.1 s it is back.
  stepSeconds(0.9);
  EXPECT_EQ(attacks->ArmorBreakVFXPool.GetNumActiveObjects(), 1);
  stepSeconds(0.2);
  EXPECT_EQ(attacks->ArmorBreakVFXPool.GetNumActiveObjects(), 0);
  attacks->CreateArmorBreakVFX({0, 0, 0});
  EXPECT_EQ(attacks->ArmorBreakVFXPool.GetAllInstantiatedObjects().size(), 1u) << "the instance is reused";

  // No countdown for effects the caller keeps.
  attacks->EnergySpikeTravelVFXPool.Template = attacks->ArmorBreakVFXPool.Template;
  ASSERT_NE(attacks->CreateEnergySpikeTravelVFX({0, 0, 0}), nullptr);
  stepSeconds(5.0);
  EXPECT_EQ(attacks->EnergySpikeTravelVFXPool.GetNumActiveObjects(), 1);
}

// A block's sparks are a copy of the effect that goes back to the manager
// when its removal comes and plays again at the next block; a copy still
// playing is never taken, and a new template in the field gets copies of its own.
TEST_F(AttackManagerTest, EffectCopiesGoBackAfterTheirWaitAndPlayAgain) {
  attacks->SwordBlockVFXTemplate = EffectTemplates::ParticleEffect("Effects/SwordBlockSparks");
  // Sorted by address, so that two lists of the same copies compare equal in whatever order the
  // search finds them.
  const auto copies = [] {
    std::vector<engine::ParticleSystem*> made = engine::FindObjectsOfType<engine::ParticleSystem>(true);
    std::sort(made.begin(), made.end());
    return made;
  };
  const auto active = [](const std::vector<engine::ParticleSystem*>& made) {
    return std::count_if(made.begin(), made.end(), [](auto* p) { return p->gameObject()->activeSelf(); });
  };
  // The copies run one second each, started at 0 and 0.5 s. At 1.1 s the first is over and the
  // second has 0.4 s left; at 1.6 s both are put away.
  attacks->CreateSwordBlockVFX({1, 0, 0});
  stepSeconds(0.5);
  attacks->CreateSwordBlockVFX({2, 0, 0});
  const std::vector<engine::ParticleSystem*> first = copies();
  ASSERT_EQ(first.size(), 2u) << "the first copy still plays: a second one is made";
  for (engine::ParticleSystem* sparks : first) EXPECT_TRUE(sparks->isPlaying());
  stepSeconds(0.6);
  EXPECT_EQ(active(first), 1) << "the first copy's second is over";
  stepSeconds(0.5);
  EXPECT_EQ(active(first), 0);

  attacks->CreateSwordBlockVFX({4, 0, 0});
  attacks->CreateSwordBlockVFX({5, 0, 0});
  ASSERT_EQ(copies(), first) << "the same two copies play again";
  for (engine::ParticleSystem* sparks : first) {
    EXPECT_TRUE(sparks->gameObject()->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    // Which copy is taken first is left open, so each may be at either place.
    const float x = sparks->transform()->position().x;
    EXPECT_TRUE(x == 4.0f || x == 5.0f) << x;
  }

  // Swapped while both still play.
  attacks->SwordBlockVFXTemplate = EffectTemplates::ParticleEffect("Effects/GreatSwordBlockSparks");
  attacks->CreateSwordBlockVFX({6, 0, 0});
  // Destroyed objects leave the scene only with a step; before it the old copies could still be
  // found.
  step();
  const std::vector<engine::ParticleSystem*> swapped = copies();
  ASSERT_EQ(swapped.size(), 1u) << "the old template's copies are let go";
  EXPECT_EQ(swapped[0]->gameObject()->name(), "Effects/GreatSwordBlockSparks(Clone)");
}

// The shipped manager: every template and pool it names is one of our effect
// files, and the armour break animates.
TEST_F(AttackManagerTest, TheGamesManagerNamesEveryEffect) {
  AttackManager* shipped = Shipped();
  ASSERT_NE(shipped, nullptr);
  EXPECT_FLOAT_EQ(shipped->VoxelCutDuration, 0.3f);
  for (const engine::Template* t :
       {&shipped->SwordBlockVFXTemplate, &shipped->GreatSwordBlockVFXTemplate, &shipped->SwordHitVFXTemplate,
        &shipped->KickHitVFXTemplate, &shipped->HammerHitEffectTemplate, &shipped->ForcefieldVFXTemplate,
        &shipped->ArmorBreakVFXPool.Template, &shipped->EMPExplosionVFXPool.Template,
        &shipped->MindSpaceCubeDestroyedPool.Template, &shipped->ShootDownArrowExplosionVFXPool.Template}) {
    ASSERT_TRUE(t->valid()) << t->name();
    EXPECT_FALSE(t->values().empty()) << t->name() << " has no effect file";
  }
  shipped->CreateArmorBreakVFX({0, 1, 0});
  // at() makes an empty pool throw here rather than read past its end.
  const engine::Transform* effect = shipped->ArmorBreakVFXPool.GetAllActiveObjects().at(0);
  const engine::Animator* animator = effect->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Break"));
}

// The game's manager makes the copies of a crowded fight's sparks when it
// starts, out of sight and put away: the fight's blocks take them, and only a
// block beyond them makes a new copy.
TEST_F(AttackManagerTest, TheGamesManagerMakesItsBlockSparksAheadAndTheFightsBlocksTakeThem) {
  AttackManager* shipped = Shipped();
  ASSERT_NE(shipped, nullptr);
  const std::string copyName = shipped->SwordBlockVFXTemplate.name() + "(Clone)";
  // The copies carry a PooledTemplateReference, so the search passes over objects without one, and
  // the name picks out the sword block's copies from those of other effects.
  const auto sparks = [&copyName](bool activeOnly) {
    int count = 0;
    for (const PooledTemplateReference* copy : engine::FindObjectsOfType<PooledTemplateReference>(true))
      if (copy->gameObject()->name() == copyName && (!activeOnly || copy->gameObject()->activeSelf())) ++count;
    return count;
  };
  step();
  EXPECT_EQ(sparks(false), AttackManager::kBlockCopiesAhead);
  EXPECT_EQ(sparks(true), 0) << "made and put away at once";
  // All blocks come in the same frame, so no copy has time to go back: the copies made ahead are
  // used up exactly, and the next block has to make one more.
  for (int i = 0; i < AttackManager::kBlockCopiesAhead; ++i)
    shipped->CreateSwordBlockVFX({static_cast<float>(i), 0, 0});
  EXPECT_EQ(sparks(false), AttackManager::kBlockCopiesAhead);
  EXPECT_EQ(sparks(true), AttackManager::kBlockCopiesAhead);
  shipped->CreateSwordBlockVFX({0, 1, 0});
  EXPECT_EQ(sparks(false), AttackManager::kBlockCopiesAhead + 1);
}

}  // namespace
