#include "story/chapters/StoryLevelObjectTemplates.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/hazards/HazardModel.h"
#include "core/util/TweenMover.h"
#include "core/util/TwoPositionMover.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/progression/MetagameLevelTrigger.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/VisibilityComponents.h"
#include "robots/CharacterModel.h"
#include "robots/HumanoidModel.h"
#include "robots/StoredBodies.h"
#include "story/chapters/DramaticPillar.h"
#include "story/chapters/ExplodingElevator.h"
#include "story/chapters/GhostFace.h"
#include "story/chapters/HideoutBuilding.h"
#include "story/chapters/Story3_EndCutscene.h"
#include "story/chapters/Story3_IntroCutScene.h"
#include "story/chapters/StoryTowerObjects.h"
#include "story/chapters/WarCubeController.h"
#include "story/speech/CommentatorAnimator.h"
#include "ui/text/LocalizedTextField.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;
using L = LevelObjectTemplates;
using T = StoryLevelObjectTemplates;

namespace {

void add(const char* path, engine::TemplateBuilder builder) { L::Add(path, std::move(builder)); }

engine::ParticleSystem* effect(GameObject& parent, const char* name, const Vector3& at = Vector3::zero()) {
  auto* particles = L::Child(parent, name, at)->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  return particles;
}

engine::Animator* animated(GameObject& root, const char* controller) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController(controller));
  return animator;
}

// A marker the level editor shows and play hides: the object keeps working.
void editorMarker(GameObject& root, const char* model) {
  HazardModel::Add(root, std::string("models/") + model);
  root.AddComponent<ShowRendererOnlyInLevelEditor>()->DisableGameObject = false;
}

// The pillar rises 6 m with the enemy on its plate and sinks back.
void buildPillar(GameObject& root, const TemplateValues& v) {
  auto* pillar = root.AddComponent<DramaticPillar>();
  GameObject* top = L::Child(root, "PillarTop");
  LevelObjectTemplates::MarkAsEnvironment(*top);
  HazardModel::Add(*top, "models/DramaticPillar");
  L::Box(*top, Vector3(1.6f, 0.8f, 1.6f), Vector3(0.0f, 0.4f, 0.0f), false);
  top->AddComponent<TweenMover>();
  auto* mover = top->AddComponent<TwoPositionMover>();
  mover->EndPosIndicator = L::Child(root, "PillarEnd", Vector3(0.0f, v.GetFloat("Rise", 6.0f), 0.0f))->transform();
  mover->MoveToEndHash.TimeToTravel = v.GetFloat("RiseTime", 2.5f);
  mover->MoveToStartHash.TimeToTravel = v.GetFloat("SinkTime", 1.5f);
  pillar->PillarMover = mover;
  pillar->ReleaseParticleSystem = effect(root, "ReleaseVFX", Vector3(0.0f, 6.8f, 0.0f));
  pillar->AlreadySeenOverrideHash.TimeToTravel = v.GetFloat("QuickRiseTime", 0.8f);
}

// The tower's elevator: a cabin whose floor is a trigger, the wreck that
// replaces it, the launch point of the barrage above and in front of it and
// the place past it where the ally is sent.
void buildElevator(GameObject& root, const TemplateValues& v) {
  auto* elevator = root.AddComponent<ExplodingElevator>();
  L::Box(root, Vector3(2.6f, 2.8f, 2.6f), Vector3(0.0f, 1.4f, 0.0f), true);
  elevator->Animator = animated(root, "ExplodingElevator");
  GameObject* whole = L::Child(root, "NonExploded");
  LevelObjectTemplates::MarkAsEnvironment(*whole);
  HazardModel::Add(*whole, "models/StoryElevator");
  elevator->NonExploded = whole;
  GameObject* wreck = L::Child(root, "Exploded");
  LevelObjectTemplates::MarkAsEnvironment(*wreck);
  HazardModel::Add(*wreck, "models/StoryElevatorWreck");
  wreck->SetActive(false);
  elevator->Exploded = wreck;
  elevator->MortarSpawnPoint =
      L::Child(root, "MortarSpawnPoint", v.GetVector3("MortarFrom", Vector3(0.0f, 9.0f, -10.0f)))->transform();
  elevator->MortarTemplate = *engine::Template::Find(T::MortarShell);
  elevator->AfterExplosionAllyTarget =
      L::Child(root, "AfterExplosionAllyTarget", v.GetVector3("AllyTarget", Vector3(0.0f, 0.0f, 6.0f)))->transform();
}

void buildMortarShell(GameObject& root, const TemplateValues&) {
  HazardModel::Add(root, "models/MortarShell");
  root.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  root.AddComponent<engine::Rigidbody>()->SetMass(2.0f);
}

void buildAllyTarget(GameObject& root, const TemplateValues& v) {
  L::Box(root, v.GetVector3("Size", Vector3(4.0f, 3.0f, 1.0f)), Vector3(0.0f, 1.5f, 0.0f), true);
  root.AddComponent<ClearAllyTargetOnCollide>();
}

void buildWarCube(GameObject& root, const TemplateValues&) {
  HazardModel::Add(root, "models/WarCube");
  L::Box(root, Vector3(2.0f, 2.0f, 2.0f), Vector3::zero(), false);
  root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* cube = root.AddComponent<WarCubeController>();
  cube->FlyVFX = effect(root, "FlyVFX", Vector3(0.0f, -1.0f, 0.0f));
}

// The overseer as his TV shows him: a humanoid body whose face speaks
// through the body's own upper animator.
GameObject* assembleOverseerOnTV(const std::string&, engine::Transform* parent) {
  GameObject* body = HumanoidModel::Assemble(HumanoidModel::kLayoutPath, parent);
  if (body->GetComponent<CharacterModel>() == nullptr)
    throw std::runtime_error(std::string(HumanoidModel::kLayoutPath) + ": the body has no character model");
  body->AddComponent<CommentatorAnimator>();
  return body;
}

// The set and, stood in it, the overseer whose face speaks for him.
void buildOverseerTV(GameObject& root, const TemplateValues&) {
  LevelObjectTemplates::MarkAsEnvironment(root);
  HazardModel::Add(root, "models/OverseerTVSet");
  L::Box(root, Vector3(3.2f, 4.0f, 0.8f), Vector3(0.0f, 2.0f, 0.0f), false);
  auto* tv = root.AddComponent<FleetOverseerTVSet>();
  // Stored once per engine, under a name of its own beside the plain humanoid body.
  tv->CharacterModelTemplate =
      StoredBodies::Get("story/FleetOverseerOnTV", &assembleOverseerOnTV, "FleetOverseerTVSet", "FleetOverseerOnTV");
  tv->OverrideAnimatorController = engine::AnimationLibrary::LoadController("FleetOverseerTV");
}

// The hint of the transfer tutorial, a line across the lower screen.
void buildTransferHint(GameObject& root, const TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(engine::Vector2(900.0f, 60.0f));
  rect->SetAnchoredPosition(engine::Vector2(0.0f, -260.0f));
  auto* text = root.AddComponent<engine::Text>();
  text->SetFontSize(30);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText(T::TransferHintText);
  root.AddComponent<LocalizedTextField>()->LocalizationID = T::TransferHintText;
}

void buildTransferTutorial(GameObject& root, const TemplateValues&) {
  editorMarker(root, "StorySpeechMarker");
  L::Box(root, Vector3(1.0f, 1.0f, 1.0f), Vector3::zero(), true);
  root.AddComponent<Story3_ConsiousnessTransferTutorial>()->TutorialTextTemplate =
      *engine::Template::Find(T::TransferHint);
}

void buildSpeechTrigger(GameObject& root, const TemplateValues& v) {
  editorMarker(root, "StorySpeechMarker");
  L::Box(root, v.GetVector3("Size", Vector3(4.0f, 3.0f, 4.0f)), Vector3(0.0f, 1.5f, 0.0f), true);
  root.AddComponent<StorySpeechTrigger>();
}

// The end of the tower: the trigger the humans walk into, their two carriers
// that the animation walks to the main frame, the emperor's landing place
// and the ghost on his bluescreen, a face of floating points.
void buildEndCutscene(GameObject& root, const TemplateValues& v) {
  L::Box(root, Vector3(3.0f, 3.0f, 3.0f), Vector3(0.0f, 1.5f, 0.0f), true);
  auto* end = root.AddComponent<Story3_EndCutscene>();
  end->Animator = animated(root, "Story3_EndCutscene");
  end->Human1Container = L::Child(root, "Human1Container", Vector3(-1.0f, 0.0f, 0.0f))->transform();
  end->Human2Container = L::Child(root, "Human2Container", Vector3(1.0f, 0.0f, 0.0f))->transform();
  end->EmperorFloorCollider = L::Child(root, "EmperorFloorCollider", Vector3(0.0f, 0.0f, 8.0f))->transform();
  GameObject* bluescreen = L::Child(root, "Bluescreen", Vector3(0.0f, 4.0f, 10.0f));
  auto* face = bluescreen->AddComponent<GhostFace>();
  const int facePoints = v.GetInt("FacePoints", 24);
  for (int i = 0; i < facePoints; ++i) {
    const float x = static_cast<float>(i % 6) * 0.4f - 1.0f;
    const float y = static_cast<float>(i / 6) * 0.4f - 0.6f;
    face->FacePoints.emplace_back(L::Child(*bluescreen, "FacePoint", Vector3(x, y, 0.0f))->transform());
  }
  for (int i = 0; i < 6; ++i)
    face->HairPoints.emplace_back(
        L::Child(*bluescreen, "HairPoint", Vector3(static_cast<float>(i) * 0.4f - 1.0f, 1.2f, 0.0f))->transform());
  end->GhostFace = face;
  GameObject* label = L::Child(root, "HumanNameLabel", Vector3(0.0f, 2.6f, 10.0f));
  label->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(300.0f, 40.0f));
  end->HumanNameLabel = label->AddComponent<engine::Text>();
}

// The hideout's chapter-3 intro: its camera and animation, and the places
// where the two humans stand.
void buildIntroCutScene(GameObject& root, const TemplateValues&) {
  auto* intro = root.AddComponent<Story3_IntroCutScene>();
  intro->Animator = animated(root, "Story3_IntroCutScene");
  GameObject* camera = L::Child(root, "IntroCamera", Vector3(0.0f, 2.0f, -6.0f));
  intro->Camera = camera->AddComponent<engine::Camera>();
  intro->FirstHumanContainer = L::Child(root, "FirstHumanContainer", Vector3(-1.5f, 0.0f, 0.0f))->transform();
  intro->SecondHumanContainer = L::Child(root, "SecondHumanContainer", Vector3(1.5f, 0.0f, 0.0f))->transform();
}

// Where an escaped human is built outside the arena: the robot stands at the
// spawn point in the scaffolding, which the construction hides, and the push
// effect plays as it is launched out.
void buildOutsideSpawnPoint(GameObject& root, const TemplateValues&) {
  editorMarker(root, "StorySpeechMarker");
  auto* point = root.AddComponent<::OutsideArenaSpawnPoint>();
  point->SpawnPoint = L::Child(root, "SpawnPoint")->transform();
  point->ConstructionProps = L::Child(root, "ConstructionProps");
  point->PushVFX = effect(root, "PushVFX", Vector3(0.0f, 1.0f, 0.0f));
}

// A zone 6 m across that sets `target` when the player's team walks in.
engine::TemplateBuilder progressZone(MetagameProgress target) {
  return [target](GameObject& root, const TemplateValues& v) {
    editorMarker(root, "StorySpeechMarker");
    L::Box(root, v.GetVector3("Size", Vector3(6.0f, 3.0f, 6.0f)), Vector3(0.0f, 1.5f, 0.0f), true);
    root.AddComponent<MetagameLevelTrigger>()->TargetProgress = target;
  };
}

}  // namespace

void StoryLevelObjectTemplates::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  add(MortarShell, buildMortarShell);
  add(TransferHint, buildTransferHint);
  add(DramaticPillar, buildPillar);
  add(HideoutAnimationTrigger,
      [](GameObject& root, const TemplateValues&) { root.AddComponent<::HideoutAnimationTrigger>(); });
  add(Story3IntroCutScene, buildIntroCutScene);
  add(ExplodingElevator, buildElevator);
  add(ClearAllyTargetOnCollide, buildAllyTarget);
  add(WarCube, buildWarCube);
  add(FleetOverseerTVSet, buildOverseerTV);
  add(ConsciousnessTransferTutorial, buildTransferTutorial);
  add(StorySpeechTrigger, buildSpeechTrigger);
  add(Story3EndCutscene, buildEndCutscene);
  add(OutsideArenaSpawnPoint, buildOutsideSpawnPoint);
  add(EnteredFleetBeaconTrigger, progressZone(MetagameProgress::P6_EnteredFleetBeacon));
  add(ArrivedInSolarSystemTrigger, progressZone(MetagameProgress::P9_ArrivedInSolarSystem));
}

const std::vector<std::string_view>& StoryLevelObjectTemplates::Paths() {
  static const std::vector<std::string_view> paths = {
      DramaticPillar,        HideoutAnimationTrigger,       Story3IntroCutScene,
      ExplodingElevator,     ClearAllyTargetOnCollide,      WarCube,
      FleetOverseerTVSet,    ConsciousnessTransferTutorial, StorySpeechTrigger,
      Story3EndCutscene,     EnteredFleetBeaconTrigger,     ArrivedInSolarSystemTrigger,
      OutsideArenaSpawnPoint};
  return paths;
}
