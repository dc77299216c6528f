#pragma once
// A scene for melee areas: a silent audio device with a listener, the event
// bus, the audio library with short tones for the impact sets, the attack
// manager and the component cache; test body parts that note the cuts, stabs
// and cracks asked of them, and a humanoid robot that notes what its weapon
// tells it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordBlockArea.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace meleetest {

// A body part that answers the damage operations as told and remembers the
// calls. A damaging answer marks the attack as the part's last, as real
// parts do.
class TestPart : public BaseBodyPart {
 public:
  struct Cut {
    engine::Vector3 last1, last2, new1, new2;
    int attackID;
    DamageSourceType source;
    bool allowClient;
  };
  struct Crack {
    engine::Vector3 centre, direction;
    int attackID, pieces, environmentAreaID;
  };
  struct Stab {
    engine::Vector3 from, to;
    int attackID, radius;
    FireType fire;
    bool knockBack;
    DamageSourceType source;
  };
  bool cutResult = true;
  bool wouldCutResult = true;
  bool stabResult = true;
  std::vector<Cut> cuts;
  std::vector<Crack> cracks;
  std::vector<Stab> stabs;

  bool TryCutVolume(const engine::Vector3& l1, const engine::Vector3& l2, const engine::Vector3& n1,
                    const engine::Vector3& n2, int attackID, bool, Character*, DamageSourceType source,
                    const FireSpreadDefinition*, bool allowClient) override {
    cuts.push_back({l1, l2, n1, n2, attackID, source, allowClient});
    if (cutResult) _lastDamagedByAttackID = attackID;
    if (cutResult) ++_numTimesCut;
    return cutResult;
  }
  bool WouldCutVolume(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                      const engine::Vector3&) override {
    return wouldCutResult;
  }
  void CrackVolumeAround(const engine::Vector3& centre, const engine::Vector3& direction, int attackID, Character*,
                         int pieces, const FireSpreadDefinition*, int environmentAreaID, DamageSourceType,
                         std::optional<Cubrix::CubrixPoint>) override {
    cracks.push_back({centre, direction, attackID, pieces, environmentAreaID});
    _lastDamagedByAttackID = attackID;
  }
  bool TryStabVolume(const engine::Vector3& from, const engine::Vector3& to, int attackID, int radius, Character*,
                     FireType fire, bool knockBack, DamageSourceType source) override {
    stabs.push_back({from, to, attackID, radius, fire, knockBack, source});
    if (stabResult) _lastDamagedByAttackID = attackID;
    return stabResult;
  }
  void SetNumTimesCut(int n) { _numTimesCut = n; }
};

// A humanoid robot that notes the calls of the weapons that hit it or that it holds.
class TestMover : public FirstPersonMover {
 public:
  std::vector<int> landed;
  std::vector<std::pair<Character*, int>> struck;
  std::vector<engine::Vector3> armourRecoils;
  std::vector<float> stuns;
  int environmentBounces = 0;
  std::vector<engine::Vector3> shatters;
  struct Fall {
    engine::Vector3 direction;
    float power, stayDown, vertical;
    Character* kicker;
  };
  std::vector<Fall> falls;

  bool HasUpgrade(UpgradeType type) const override {
    const UpgradeCollection* upgrades = GetComponent<UpgradeCollection>();
    return upgrades != nullptr && upgrades->HasUpgrade(type);
  }
  void TrackAttackIDLanded(int attackID) override { landed.push_back(attackID); }
  void OnStruckOpponent(Character* opponent, int attackID) override { struck.emplace_back(opponent, attackID); }
  void OnWeaponCollidedWithArmor(const engine::Vector3& direction) override { armourRecoils.push_back(direction); }
  void SetStunned(float seconds) override { stuns.push_back(seconds); }
  void OnWeaponCollidedWithEnvironment() override { ++environmentBounces; }
  void PlayArmorShatteredAnimation(const engine::Vector3& direction) override { shatters.push_back(direction); }
  void SendFalling(const engine::Vector3& direction, float power, float stayDown, float vertical,
                   Character* kicker) override {
    falls.push_back({direction, power, stayDown, vertical, kicker});
  }
};

// A block area that counts the contacts handed to it and answers as told.
class CountingBlockArea : public SwordBlockArea {
 public:
  int blockCalls = 0;
  bool blockResult = true;
  bool TryProcessBlockCollision(MeleeImpactArea*, const engine::Vector3&) override {
    ++blockCalls;
    return blockResult;
  }
};

// Gives the robot the upgrade: a fresh description of class T in the scene's
// upgrade manager (made on first use) at the type's next free level, owned
// at that level by the robot's preconfigured table. Set its values on the
// returned description.
template <class T>
T* GiveUpgrade(FirstPersonMover* robot, UpgradeType type) {
  UpgradeManager* manager = UpgradeManager::Instance();
  if (manager == nullptr) manager = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  int level = 1;
  for (const engine::Ref<UpgradeDescription>& known : manager->UpgradeDescriptions)
    if (known && known->UpgradeType == type && known->Level >= level) level = known->Level + 1;
  T* description = engine::GameObject::Create("Upgrade", manager->transform())->AddComponent<T>();
  description->UpgradeType = type;
  description->Level = level;
  manager->UpgradeDescriptions.emplace_back(description);
  auto* upgrades = robot->GetComponent<PreconfiguredUpgradeCollection>();
  if (upgrades == nullptr) upgrades = robot->gameObject()->AddComponent<PreconfiguredUpgradeCollection>();
  upgrades->Upgrades.push_back({type, level});
  upgrades->InitializeUpgrades();
  return description;
}

class MeleeFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    _audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audioModule);
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    for (auto [clips, name] : {std::pair{&library->SwordImpacts, "sword"},
                               {&library->FireSwordImpacts, "fire sword"},
                               {&library->HammerImpacts, "hammer"},
                               {&library->HammerImpacts2, "hammer2"},
                               {&library->ArmorDestroyed, "armour"},
                               {&library->LaserImpacts, "laser"},
                               {&library->HammerHitEnvironment, "hammer on ground"}})
      *clips = {Tone(name)};
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  }
  void TearDown() override {
    if (_network) _network->Stop(engine);
    EngineFixture::TearDown();
    engine.UnregisterModule(*_audioModule);
    _audioModule.reset();
  }

  static AudioClipDefinition Tone(const std::string& name) {
    const int rate = 8000;
    auto clip = engine::AudioClip::Create(name, rate * 2, 1, rate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
    return AudioClipDefinition{clip, nullptr, 0.0f};
  }
  int Playing(const std::string& clipName) const {
    int count = 0;
    for (WorldAudioSource* s : engine::FindObjectsOfType<WorldAudioSource>(true)) {
      const engine::AudioSource* source = s->GetAudioSource();
      if (s->IsInUse() && source != nullptr && source->clip() && source->clip()->name() == clipName) ++count;
    }
    return count;
  }

  TestMover* MakeRobot(const char* name = "Robot", const engine::Vector3& position = engine::Vector3::zero()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    return object->AddComponent<TestMover>();
  }
  // A part with a trigger-sized box under `owner` (none: a loose piece).
  TestPart* MakePart(Character* owner, MechBodyPartType type = MechBodyPartType::LeftArm,
                     const engine::Vector3& position = engine::Vector3::zero()) {
    engine::GameObject* holder = engine::GameObject::Create("Holder", owner ? owner->transform() : nullptr);
    engine::GameObject* object = engine::GameObject::Create("Part", holder->transform());
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>();
    auto* part = object->AddComponent<TestPart>();
    part->PartType = type;
    return part;
  }
  // Puts the robot on a single-player network started on first use: an
  // attached robot, as every robot of a running game is.
  void Attach(Character* robot) {
    if (!_network) {
      _network = std::make_unique<robotstest::RobotNetwork>();
      ASSERT_TRUE(_network->Start(engine));
    }
    ASSERT_NE(_network->Attach(robot), nullptr);
  }
  static engine::Collider& ColliderOf(BaseBodyPart* part) { return *part->GetComponent<engine::Collider>(); }
  // Whether a worn piece has broken: marked destroyed, or already freed (a
  // broken piece's object goes at the end of the frame it broke in).
  static bool Broken(const engine::Ref<ArmorPiece>& piece) { return !piece || piece->HasBeenDestroyed(); }
  static ArmorPiece* Wear(BaseBodyPart* part, Character* robot) {
    auto* piece = engine::GameObject::Create("Plate", part->transform())->AddComponent<ArmorPiece>();
    piece->ShieldingBodyPart = part->PartType;
    piece->Initialize(part, robot);
    part->SetArmor(piece);
    if (robot != nullptr) robot->TrackArmorPiece(piece);
    return piece;
  }
  // An object with a child at each of the positions (the blade's ends).
  static std::pair<engine::Transform*, engine::Transform*> EdgePoints(engine::Transform* parent,
                                                                      const engine::Vector3& a,
                                                                      const engine::Vector3& b) {
    engine::Transform* p1 = engine::GameObject::Create("Edge1", parent)->transform();
    engine::Transform* p2 = engine::GameObject::Create("Edge2", parent)->transform();
    p1->SetPosition(a);
    p2->SetPosition(b);
    return {p1, p2};
  }

  GlobalEventManager* bus = nullptr;
  AudioManager* audio = nullptr;
  AudioLibrary* library = nullptr;
  AttackManager* attacks = nullptr;
  CharacterTracker* tracker = nullptr;

 private:
  std::unique_ptr<engine::AudioModule> _audioModule;
  std::unique_ptr<robotstest::RobotNetwork> _network;
};

}  // namespace meleetest
