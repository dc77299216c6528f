/*
 * Builds the surroundings that armour code needs on top of the body-part fixture. SetUp registers
 * the audio module first, then creates the audio, library and attack objects and gives both effect
 * pools templates with a marker component, which Effects later finds and counts. MakeTemplate
 * makes a loose piece for an armour manager to copy, while Wear skips the manager and ties a piece
 * straight to a part and a robot. A derived fixture that overrides SetUp or TearDown has to call
 * these versions.
 */
#pragma once
// Armour tests on a small robot: a Character that notes its armour reactions,
// body parts hung under it, armour templates by object name, a silent audio
// device with an armour-destroyed clip and a break effect to count.
#include <memory>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "core/PooledObject.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/ArmorPiece.h"

namespace bodypartstest {

// A robot that remembers how it was told about armour.
class ArmourTestRobot : public Character {
 public:
  int shatterReactions = 0;
  engine::Vector3 lastShatterDirection;
  int placementReports = 0;
  // Each call overwrites the direction, so after several pieces break it holds that of the last
  // one.
  void PlayArmorShatteredAnimation(const engine::Vector3& impactDirection) override {
    ++shatterReactions;
    lastShatterDirection = impactDirection;
  }
  // Counts placement passes, not pieces: one pass that fits several pieces adds one.
  void OnAttemptedToAddArmorPieces() override { ++placementReports; }
};

// Marks the effect objects the fixture's templates make.
class ArmourBreakEffect : public engine::Behaviour {};
// A separate type, so that counting armour breaks does not pick up EMP blasts.
class EmpBlastEffect : public engine::Behaviour {};

class ArmorFixture : public BodyPartFixture {
 protected:
  void SetUp() override {
    _audioModule = engine::AudioModule::CreateNull();
    // The engine gets a reference only; _audioModule keeps ownership, so the module has to be
    // unregistered before it is freed.
    engine.RegisterModule(*_audioModule);
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    library->ArmorDestroyed = {Tone()};
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    attacks->ArmorBreakVFXPool.Template =
        engine::Template("ArmorBreak", [](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<ArmourBreakEffect>();
          root.AddComponent<PooledObject>();
        });
    attacks->EMPExplosionVFXPool.Template =
        engine::Template("EMPBlast", [](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<EmpBlastEffect>();
          root.AddComponent<PooledObject>();
        });
  }
  void TearDown() override {
    // The base teardown runs while the audio module is still registered. Only then is the module
    // taken out of the engine and destroyed.
    BodyPartFixture::TearDown();
    engine.UnregisterModule(*_audioModule);
    _audioModule.reset();
  }

  ArmourTestRobot* MakeRobot(const char* name = "Robot") {
    return engine::GameObject::Create(name)->AddComponent<ArmourTestRobot>();
  }
  // A 1-voxel part whose parent object (named `parentName`) hangs under `holder`.
  MechBodyPart* MakePartUnder(engine::Transform* holder, const char* parentName, MechBodyPartType type,
                              const engine::Vector3& position = engine::Vector3::zero()) {
    MechBodyPart* part = MakePart(1, 1, 1, parentName, type);
    engine::Transform* parent = part->transform()->parent();
    // The parent object is moved, not the part itself, so the part keeps its place under that
    // parent. To chain parts, pass the transform of another part's parent as the holder.
    parent->SetParent(holder, false);
    parent->SetPosition(position);
    return part;
  }
  static ArmorPiece* MakeTemplate(const char* objectName, MechBodyPartType type, bool protectParent = false) {
    auto* piece = engine::GameObject::Create(objectName)->AddComponent<ArmorPiece>();
    piece->ShieldingBodyPart = type;
    piece->ProtectParent = protectParent;
    return piece;
  }
  // A piece worn on the part by the robot, as placement leaves it.
  static ArmorPiece* Wear(MechBodyPart* part, Character* robot, MechBodyPartType type, bool protectParent = false) {
    // The piece becomes a sibling of the part, under the same parent object.
    auto* piece = engine::GameObject::Create("Worn", part->transform()->parent())->AddComponent<ArmorPiece>();
    piece->ShieldingBodyPart = type;
    piece->ProtectParent = protectParent;
    // The link goes three ways: the piece knows its part and robot, the part knows its piece, and
    // the robot tracks it. With a null robot the tracking is left out.
    piece->Initialize(part, robot);
    part->SetArmor(piece);
    if (robot != nullptr) robot->TrackArmorPiece(piece);
    return piece;
  }
  template <class Effect>
  static std::vector<Effect*> Effects() {
    return engine::FindObjectsOfType<Effect>();
  }
  int SoundsPlaying() const { return audio->GetNumSoundsPlaying(); }

  AudioManager* audio = nullptr;
  AudioLibrary* library = nullptr;
  AttackManager* attacks = nullptr;

 private:
  static AudioClipDefinition Tone() {
    const int rate = 8000;
    // The rate serves as length and as frequency, so the mono clip lasts one second and is still
    // playing when a test counts sounds right after a break.
    auto clip = engine::AudioClip::Create("crunch", rate, 1, rate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
    return AudioClipDefinition{clip, nullptr, 0.0f};
  }
  std::unique_ptr<engine::AudioModule> _audioModule;
};

}  // namespace bodypartstest
