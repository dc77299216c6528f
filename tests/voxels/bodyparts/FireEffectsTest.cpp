// What a burning or cut part shows and plays: big fire particles only for
// voxels that burn, the flame sound while the part burns, the pop when fire
// cuts a piece loose, stab debris under a level's gravity, the impact sounds
// of replayed hits, and the joint voxels painted by the developer switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/FireManager.h"
#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/NonMovingHammerMeleeArea.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/FireSoundManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/VoxelPositionsToken.h"
#include "platform/DebugManager.h"
#include "robots/FirstPersonMover.h"
#include "tests/arena/FireTables.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/VoxelParticleSystem.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using engine::Vector3;

namespace {

AudioClipDefinition Tone(float seconds, const char* name) {
  const int rate = 8000;
  auto clip = engine::AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate);
  clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
  return AudioClipDefinition{clip, nullptr, 0.0f};
}

// A humanoid attacker that notes the weapon sounds asked of it.
class ListeningMover : public FirstPersonMover {
 public:
  std::vector<int> impactSounds;
  void TryPlayImpactSoundForCurrentWeapon(int attackID, BaseBodyPart* /*soundOrigin*/) override {
    impactSounds.push_back(attackID);
  }
};

// A level hammer that notes its sounds and effects.
class ListeningHammer : public NonMovingHammerMeleeArea {
 public:
  std::vector<int> sounds;
  std::vector<Vector3> effects;
  bool TryPlayImpactSoundForAttackID(int attackID, BaseBodyPart* /*bodyPart*/, Character* /*owner*/) override {
    if (!sounds.empty() && sounds.back() == attackID) return false;
    sounds.push_back(attackID);
    return true;
  }
  void TryCreateImpactVFX(const Vector3& position) override { effects.push_back(position); }
};

class FireEffectsTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    _audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audioModule);
    engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    library->FirePop = {Tone(2.0f, "pop")};
    library->SwordImpacts = {Tone(2.0f, "sword")};
    library->FireSwordImpacts = {Tone(2.0f, "fire sword")};
    library->FirePersonOnFireSounds = {Tone(30.0f, "flames")};
    particles = engine::GameObject::Create("Flames")->AddComponent<GlobalFireParticleSystem>();
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();

    fire.FireType = FireType::Weapon1;
    fire.StartSpreadProbability = 1.0f;
    fire.MinSpreadProbability = 1.0f;
    fire.WaitBetweenSpreads = 100.0f;  // no spread while these tests look
    fire.WaitBeforeDestroy = 100.0f;
    firetest::Use(FireType::Weapon1, fire);
  }
  void TearDown() override {
    for (const auto& [meta, object] : _made) meta->Return(object);  // the events this test made
    _made.clear();
    BodyPartFixture::TearDown();
    engine.UnregisterModule(*_audioModule);
    _audioModule.reset();
  }
  const FireSpreadDefinition* Fire() const { return FireManager::GetFireSpreadDefinition(FireType::Weapon1); }

  // The pooled sounds now playing a clip of that name.
  static std::vector<WorldAudioSource*> Playing(const std::string& clipName) {
    std::vector<WorldAudioSource*> found;
    for (WorldAudioSource* s : engine::FindObjectsOfType<WorldAudioSource>(true)) {
      const engine::AudioSource* source = s->GetAudioSource();
      if (s->IsInUse() && source != nullptr && source->clip() && source->clip()->name() == clipName) found.push_back(s);
    }
    return found;
  }

  template <class Event, class Meta>
  Event* Make() {
    engine::net::NetObject* object = Meta::Instance().Create();
    _made.push_back({&Meta::Instance(), object});
    return static_cast<Event*>(object);
  }

  std::unique_ptr<engine::AudioModule> _audioModule;
  std::vector<std::pair<const engine::net::TypeDescriptor*, engine::net::NetObject*>> _made;
  AudioManager* audio = nullptr;
  AudioLibrary* library = nullptr;
  GlobalFireParticleSystem* particles = nullptr;
  AttackManager* attacks = nullptr;
  FireSpreadDefinition fire;
};

TEST_F(FireEffectsTest, OnlyBurningVoxelsThrowFireParticlesAtTheirPace) {
  attacks->TimeBetweenFireParticles = 0.4f;
  stepSeconds(0.1);  // a particle is due once the clock has passed its time (0 for a new record)
  MechBodyPart* part = MakePart(4, 4, 4);
  part->DestroyVoxelAfterWait({0, 0, 0}, nullptr);  // struck by a plain blade: never burns
  part->TrySetOnFire(CubrixPoint(3, 3, 3), Fire(), DamageSourceType::FireTrap);
  part->UpdateMe();  // lights the fire; nothing burned yet when the particles were due
  EXPECT_EQ(particles->GetNumSpawned(), 0);
  part->UpdateMe();
  EXPECT_EQ(particles->GetNumSpawned(), 1) << "the burning voxel's first flame comes on the next tick";
  part->UpdateMe();
  EXPECT_EQ(particles->GetNumSpawned(), 1) << "the next flame waits 0.5 to 1.5 times the particle pace";
  stepSeconds(0.61);
  part->UpdateMe();
  EXPECT_EQ(particles->GetNumSpawned(), 2);
}

TEST_F(FireEffectsTest, AFireBladeThrowsTwoFlamesPerStruckVoxelAndAPlainOneNone) {
  for (const bool burning : {true, false}) {
    const int before = particles->GetNumSpawned();
    MechBodyPart* part = MakePart(4, 4, 4);
    ASSERT_TRUE(part->TryCutVolume({0.5f, 3.9f, 0.5f}, {0.5f, 3.9f, 3.5f}, {0.5f, 0.1f, 0.5f}, {0.5f, 0.1f, 3.5f}, 4,
                                   false, nullptr, DamageSourceType::Sword, burning ? Fire() : nullptr, false));
    const int struck = static_cast<int>(part->lastStruckPositions().size());
    EXPECT_EQ(particles->GetNumSpawned() - before, burning ? 2 * struck : 0) << burning;
  }
}

TEST_F(FireEffectsTest, FirePopsOnlyWhenTheBurningCutsAPieceLoose) {
  struct Case {
    int length, burnAt;
    bool pops;
  };
  // A root bar along x lit at one voxel: a loose island of 4 or more falls off as a copy; 1 to 3 are debris.
  for (const Case c : {Case{10, 4, true}, Case{3, 1, false}, Case{5, 4, false}}) {
    stepSeconds(3.0);  // earlier pops end
    ASSERT_TRUE(Playing("pop").empty());
    MechBodyPart* part = MakePart(c.length, 1, 1);
    part->TrySetOnFire(CubrixPoint(c.burnAt, 0, 0), Fire(), DamageSourceType::FireTrap);
    part->UpdateMe();
    const std::vector<WorldAudioSource*> pops = Playing("pop");
    ASSERT_EQ(pops.size(), c.pops ? 1u : 0u) << c.length << "@" << c.burnAt;
    if (!c.pops) continue;
    const engine::AudioSource& source = *pops[0]->GetAudioSource();
    EXPECT_FLOAT_EQ(source.maxDistance(), 500.0f * 0.7f);
    EXPECT_GE(source.pitch(), 0.85f);
    EXPECT_LE(source.pitch(), 1.15f);
  }
}

TEST_F(FireEffectsTest, TheFlameSoundStartsWithTheFireAndFadesWhenNothingBurnsAnyMore) {
  auto* fireSounds = engine::GameObject::Create("FireSounds")->AddComponent<FireSoundManager>();
  fireSounds->MinSecondsBetweenIdleFlameStarts = 0.0f;
  fire.WaitBeforeDestroy = 0.5f;
  firetest::Use(FireType::Weapon1, fire);
  stepSeconds(1.0);
  MechBodyPart* part = MakePart(3, 3, 3);
  part->TrySetOnFire(CubrixPoint(1, 1, 1), Fire(), DamageSourceType::FireTrap);
  part->UpdateMe();
  ASSERT_TRUE(part->IsFireClipPlaying());
  const std::vector<WorldAudioSource*> flames = Playing("flames");
  ASSERT_EQ(flames.size(), 1u);
  // A second batch while the flame plays starts no second one.
  part->TrySetOnFire(CubrixPoint(0, 0, 0), Fire(), DamageSourceType::FireTrap);
  part->UpdateMe();
  EXPECT_EQ(Playing("flames").size(), 1u);
  stepSeconds(0.6);
  part->UpdateMe();  // both voxels burnt away: the queue is empty
  EXPECT_FALSE(part->IsAnyVoxelWaitingtoBeDestroyed());
  EXPECT_FALSE(part->IsFireClipPlaying());
  EXPECT_TRUE(flames[0]->IsFadingOut());
  stepSeconds(1.0);
  EXPECT_TRUE(Playing("flames").empty());
}

TEST_F(FireEffectsTest, UnderALevelsGravitySomeStabDebrisScattersEveryWay) {
  auto* debrisObject = engine::GameObject::Create("Debris");
  auto* system = debrisObject->AddComponent<engine::ParticleSystem>();
  system->SetMaxParticles(1000);
  debrisObject->AddComponent<Cubrix::VoxelParticleSystem>();
  auto* physics = engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  step();  // the debris emitter starts
  for (const bool levelGravity : {false, true}) {
    if (levelGravity) physics->OverrideRigidbodyGravity(Vector3(0.0f, -3.0f, 0.0f));
    engine::Random::InitState(levelGravity ? 5 : 6);
    system->Clear();
    int scattered = 0, struck = 0;
    for (int i = 0; i < 8; ++i) {
      MechBodyPart* part = MakePart(3, 3, 3);
      ASSERT_TRUE(part->TryStabVolume({1.5f, 5.0f, 1.5f}, {1.5f, 1.5f, 1.5f}, 50 + i, 1, nullptr, FireType::None, false,
                                      DamageSourceType::Arrow));
      struck += static_cast<int>(part->lastStruckPositions().size());
    }
    ASSERT_EQ(system->particleCount(), struck) << "one debris particle per stabbed voxel";
    // Aimed debris flies at most 6 m/s (impact direction plus the way out, times 3); scattered debris up to 7 per axis.
    for (const engine::Particle& p : system->particles()) {
      EXPECT_LE(std::max({std::abs(p.velocity.x), std::abs(p.velocity.y), std::abs(p.velocity.z)}), 7.0f);
      scattered += p.velocity.magnitude() > 6.001f ? 1 : 0;
    }
    if (levelGravity)
      EXPECT_GT(scattered, 0) << "about one in seven scatters";
    else
      EXPECT_EQ(scattered, 0);
  }
  physics->RestoreRigidBodyGravity();
}

TEST_F(FireEffectsTest, AReplayedGenericCutSoundsOncePerAttack) {
  struct Case {
    DamageSourceType source;
    int attackID;
    FireType fireType;
    const char* clip;  // the clip that plays, or none
  };
  // Arrows, saws, spikes and deflected arrows share the sword impacts; a fire hit the fire-sword ones.
  const Case cases[] = {
      {DamageSourceType::Arrow, 21, FireType::None, "sword"},
      {DamageSourceType::SawBlade, 21, FireType::None, nullptr},  // the same attack again: silent
      {DamageSourceType::SpikeTrap, 22, FireType::None, "sword"},
      {DamageSourceType::DeflectedArrow, 23, FireType::Weapon1, "fire sword"},
      {DamageSourceType::Sword, 24, FireType::None, nullptr},  // a sword's sound is its wielder's
  };
  for (const Case& c : cases) {
    stepSeconds(3.0);
    MechBodyPart* part = MakePart(4, 4, 4);
    auto* e = Make<BodyPartDamageEvent, BodyPartDamageEvent_Meta>();
    e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{5}));
    e->SetAttackID(c.attackID);
    e->SetIsCuttingDamage(true);
    e->SetFireType(static_cast<int>(c.fireType));
    e->SetDamageSourceType(static_cast<int>(c.source));
    part->ProcessDamageEvent(*e, nullptr);
    const std::size_t swords = Playing("sword").size(), fireSwords = Playing("fire sword").size();
    const std::string clip = c.clip ? c.clip : "";
    EXPECT_EQ(swords, clip == "sword" ? 1u : 0u) << c.attackID;
    EXPECT_EQ(fireSwords, clip == "fire sword" ? 1u : 0u) << c.attackID;
  }
}

TEST_F(FireEffectsTest, AReplayedBladeHitAsksItsWielderForTheWeaponSound) {
  auto* mover = engine::GameObject::Create("Attacker")->AddComponent<ListeningMover>();
  MechBodyPart* part = MakePart(4, 4, 4);
  for (const bool cutting : {true, false}) {
    auto* e = Make<BodyPartDamageEvent, BodyPartDamageEvent_Meta>();
    e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{cutting ? 1 : 2}));
    e->SetAttackID(cutting ? 31 : 32);
    e->SetIsCuttingDamage(cutting);
    e->SetDamageSourceType(static_cast<int>(DamageSourceType::Sword));
    part->ProcessDamageEvent(*e, mover);
  }
  EXPECT_EQ(mover->impactSounds, std::vector<int>{31}) << "only cutting damage sounds the weapon";
}

TEST_F(FireEffectsTest, AReplayedHammerSoundsTheLevelHammerOrTheWielder) {
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
  auto* hammer = engine::GameObject::Create("Crusher")->AddComponent<ListeningHammer>();
  auto* plain = engine::GameObject::Create("Spikes")->AddComponent<MeleeImpactArea>();
  level->TrackNonMovingMeleeImpactArea(5, hammer);
  level->TrackNonMovingMeleeImpactArea(6, plain);
  auto* mover = engine::GameObject::Create("Attacker")->AddComponent<ListeningMover>();
  struct Case {
    int areaID, attackID;
    std::size_t hammerSounds, hammerEffects, moverSounds;
  };
  const Case cases[] = {
      {5, 40, 1, 1, 0},   // the level hammer plays and shows its effect at the impact
      {5, 40, 1, 1, 0},   // the same attack again: no sound, so no effect
      {9, 41, 1, 1, 0},   // an area the level does not know: nothing, not even the wielder
      {6, 42, 1, 1, 0},   // not a hammer: nothing
      {-1, 43, 1, 1, 1},  // no level area: the wielder's weapon sound
  };
  for (const Case& c : cases) {
    MechBodyPart* part = MakePart(3, 3, 3);
    auto* e = Make<HammerImpactEvent, HammerImpactEvent_Meta>();
    e->SetEnvironmentMeleeAreaID(c.areaID);
    e->SetAttackID(c.attackID);
    e->SetNumPieces(2);
    e->SetVFXImpactPosition(Vector3(1.0f, 2.0f, 3.0f));
    part->ProcessHammerImpactEvent(*e, mover);
    EXPECT_EQ(hammer->sounds.size(), c.hammerSounds) << c.areaID << "/" << c.attackID;
    EXPECT_EQ(hammer->effects.size(), c.hammerEffects) << c.areaID << "/" << c.attackID;
    EXPECT_EQ(mover->impactSounds.size(), c.moverSounds) << c.areaID << "/" << c.attackID;
  }
  ASSERT_FALSE(hammer->effects.empty());
  EXPECT_EQ(hammer->effects[0], Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(FireEffectsTest, SeamSwitchPaintsParentSideRedAndChildSideGreenAtStart) {
  for (const bool on : {true, false}) {
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
    debug->ShowBodyPartSeams = on;
    MechBodyPart* torso = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
    MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
    bodypartstest::JoinParts(torso, arm, 13);
    step();  // the parts start
    const auto red = engine::Color32(255, 0, 0, 255), green = engine::Color32(0, 255, 0, 255);
    const engine::Color32 grey = bodypartstest::Solid().Color;
    EXPECT_EQ(FrameOf(torso).GetVoxelAtArrayPosition(FrameOf(torso).GetVoxelArrayPosition(13))->Color, on ? red : grey);
    EXPECT_EQ(FrameOf(arm).GetVoxelAtArrayPosition(0, 0, 0)->Color, on ? green : grey);
    EXPECT_EQ(FrameOf(torso).GetVoxelAtArrayPosition(0, 0, 0)->Color, grey) << "only joint voxels are painted";
    EXPECT_TRUE(MechBodyPart::IsLive(FrameOf(torso).GetVoxelAtArrayPosition(FrameOf(torso).GetVoxelArrayPosition(13))));
    engine::Destroy(debug->gameObject());
    step();
  }
}

}  // namespace
