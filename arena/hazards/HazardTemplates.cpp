/*
 * Turns tuned values into hazard objects: RegisterAll binds template paths to builder functions,
 * and a builder fills the bare root it gets with components, boxes and child objects. Builders
 * have two roles. Some make the hazard itself, others a spawner or source that a level places; the
 * jump pad and the lava use one builder for both, fed with the hazard object's tuning. Values
 * missing from the data fall back to the defaults given here or to those the component already
 * holds.
 */
#include "arena/hazards/HazardTemplates.h"

#include <utility>

#include "arena/ConveyorBelt.h"
#include "arena/FireManager.h"
#include "arena/JumpPad.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/SawBlade.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/hazards/FireTrap.h"
#include "arena/hazards/FloorSpikePanel.h"
#include "arena/hazards/FloorSpikePlane.h"
#include "arena/hazards/HazardModel.h"
#include "arena/hazards/LavaFloor.h"
#include "arena/platforms/MoveGroup.h"
#include "engine/Guid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/geometry/BoxConstructors.h"
#include "ui/widgets/FollowWorldPosition.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

namespace {

void add(const char* path, engine::TemplateBuilder builder) { LevelObjectTemplates::Add(path, std::move(builder)); }

// Tuned values of a registered hazard object, from data/templates/<name>.json.
const TemplateValues& tuning(const char* name) {
  // An unregistered name gives this empty set, so the readers fall back to their own defaults; it
  // is static because a reference to it is returned.
  static const TemplateValues none;
  const engine::Template* found = engine::Template::Find(name);
  return found != nullptr ? found->values() : none;
}

GameObject* child(GameObject& parent, const char* name, const Vector3& localPosition = Vector3::zero()) {
  return LevelObjectTemplates::Child(parent, name, localPosition);
}
engine::BoxCollider* box(GameObject& object, const Vector3& size, const Vector3& centre, bool trigger) {
  return LevelObjectTemplates::Box(object, size, centre, trigger);
}

// The editor's floating label over a move group: a world text that follows
// the group and shows its display name.
const engine::Template& moveGroupLabel() {
  // Made on the first call and kept for the rest of the program, so the move groups can hold its
  // address.
  static const engine::Template label("LevelEditor/MoveGroupLabel", [](GameObject& root, const TemplateValues& v) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(60.0f, 30.0f));
    auto* text = root.AddComponent<engine::Text>();
    text->SetFontSize(v.GetInt("FontSize", 22));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    root.AddComponent<FollowWorldTransform>();
  });
  return label;
}

// ---- what the level objects create ------------------------------------------------------------------

void buildJumpPad(GameObject& root, const TemplateValues& v) {
  auto* pad = root.AddComponent<JumpPad>();
  pad->VelocityMagnitude = v.GetFloat("VelocityMagnitude", 20.0f);
  pad->AIMaxSeekDistance = v.GetFloat("AIMaxSeekDistance", 0.0f);
  pad->IsRepulseVFXForward = v.GetBool("IsRepulseVFXForward", false);
  const Vector3 size = v.GetVector3("PadSize", Vector3(2.0f, 0.3f, 2.0f));
  HazardModel::Add(root, v);
  // The plate robots step on leads to the pad; its trigger launches what lands.
  GameObject* plate = child(root, "Plate");
  LevelObjectTemplates::MarkAsEnvironment(*plate);
  // Raised by half its height so the plate stands on the root: 0.3 thick puts the centre at 0.15
  // and the top at 0.3.
  box(*plate, size, Vector3(0.0f, size.y * 0.5f, 0.0f), false);
  plate->AddComponent<JumpPadReference>()->JumpPad = pad;
  // Centred on the plate's top, so half of it sticks out above: 0.6 high around 0.3 reaches from 0
  // to 0.6.
  box(root, Vector3(size.x, v.GetFloat("TriggerHeight", 0.6f), size.z), Vector3(0.0f, size.y, 0.0f), true);
  pad->RepulseVFXPosition = child(root, "RepulseVFX", Vector3(0.0f, size.y, 0.0f))->transform();
  // Looked up by path when the pad is built, so the ball has to be registered by then.
  pad->TestBallTemplate = engine::Template::Find(HazardTemplates::JumpPadTestBall);
}

void buildTestBall(GameObject& root, const TemplateValues& v) {
  root.AddComponent<engine::SphereCollider>()->SetRadius(v.GetFloat("Radius", 0.3f));
  root.AddComponent<engine::Rigidbody>()->SetMass(v.GetFloat("Mass", 1.0f));
}

void buildFireTrap(GameObject& root, const TemplateValues& v) {
  auto* trap = root.AddComponent<FireTrap>();
  // The field's own value is the default, so a key the data leaves out changes nothing.
  trap->TimeBetweenJets = v.GetFloat("TimeBetweenJets", trap->TimeBetweenJets);
  trap->InitialTimeOffset = v.GetFloat("InitialTimeOffset", trap->InitialTimeOffset);
  trap->UsePointLight = v.GetBool("UsePointLight", trap->UsePointLight);
  trap->DelayBeforeTrigger = v.GetFloat("DelayBeforeTrigger", trap->DelayBeforeTrigger);
  trap->PerTrapPitchVariation = v.GetFloat("PerTrapPitchVariation", trap->PerTrapPitchVariation);
  trap->PerFlamePitchVariation = v.GetFloat("PerFlamePitchVariation", trap->PerFlamePitchVariation);
  trap->TrapAudioDropOffMultiplier = v.GetFloat("TrapAudioDropOffMultiplier", trap->TrapAudioDropOffMultiplier);
  trap->FireTriggerDuration = v.GetFloat("FireTriggerDuration", trap->FireTriggerDuration);
  const float reach = v.GetFloat("FlameLength", 3.0f);
  const float width = v.GetFloat("FlameWidth", 1.0f);
  // The nozzle sits on the floor and spits upwards.
  HazardModel::Add(root, v);
  auto* flame = child(root, "Flame")->AddComponent<engine::ParticleSystem>();
  // The flame stays off when the object wakes; the trap gets hold of it through FireParticles just
  // below.
  flame->SetPlayOnAwake(false);
  trap->FireParticles = flame;
  GameObject* area = child(root, "FlameArea");
  // Starts at the nozzle and rises by the flame's length: a reach of 3 puts the centre at 1.5 and
  // covers 0 to 3.
  box(*area, Vector3(width, reach, width), Vector3(0.0f, reach * 0.5f, 0.0f), true);
  FireSpreadDefinition base;
  base.DamageSourceType = DamageSourceType::FireTrap;
  auto* fire = area->AddComponent<SetFireOnTrigger>();
  fire->FireSpread = FireManager::ReadDefinition(v, "FireSpread.", base);
  // Copied from the definition just read, so the trigger and its fire spread name the same damage
  // source.
  fire->DamageSourceType = fire->FireSpread.DamageSourceType;
  trap->FireTrigger = area;
}

// ---- the level objects --------------------------------------------------------------------------------

void buildMagnet(GameObject& root, const TemplateValues& v) {
  auto* spawner = root.AddComponent<MagnetSpawner>();
  spawner->StartActive = v.GetBool("StartActive", spawner->StartActive);
  spawner->Range = v.GetFloat("Range", spawner->Range);
  spawner->AccelerationPerPulse = v.GetFloat("AccelerationPerPulse", spawner->AccelerationPerPulse);
  spawner->WaitBetweenPulses = v.GetFloat("WaitBetweenPulses", spawner->WaitBetweenPulses);
  GameObject* sphere = child(root, "RangePreview");
  sphere->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  spawner->PreviewRangeSphere = sphere->transform();
}

void buildSawBladeSpawner(GameObject& root, const TemplateValues& v) {
  auto* spawner = root.AddComponent<SawBladeSpawner>();
  spawner->TravelDistance = v.GetFloat("TravelDistance", spawner->TravelDistance);
  spawner->MoveTime = v.GetFloat("MoveTime", spawner->MoveTime);
  spawner->UseTravelDistanceValue = true;
  // Uses the distance read above, so TravelDistance must be set first; the end point then lies
  // that far along the local z axis.
  spawner->MoveToTransform = child(root, "MoveTo", Vector3(0.0f, 0.0f, spawner->TravelDistance))->transform();
  spawner->PathCube = child(root, "PathCube")->transform();
}

void buildLava(GameObject& root, const TemplateValues& v) {
  root.AddComponent<LavaConstructor>();
  const Vector3 size = v.GetVector3("Size", Vector3(12.8f, 1.28f, 12.8f));
  // Half the size as centre puts the box's lowest corner at the root, unlike the pad and the
  // platform, which are centred on it in x and z: 12.8 wide covers 0 to 12.8. AddSurface counts
  // from the same corner.
  box(root, size, size * 0.5f, false);
  LavaFloor::AddSurface(root, size, v.GetFloat("SurfaceTriggerHeight", LavaFloor::DefaultSurfaceHeight));
}

void buildMovingPlatform(GameObject& root, const TemplateValues& v) {
  LevelObjectTemplates::MarkAsEnvironment(root);
  const Vector3 size = v.GetVector3("Size", Vector3(4.0f, 0.5f, 4.0f));
  box(root, size, Vector3(0.0f, size.y * 0.5f, 0.0f), false);
  HazardModel::Add(root, v);
  auto* platform = root.AddComponent<::MovingPlatform>();
  const Vector3 travel = v.GetVector3("Travel", Vector3(0.0f, 0.0f, 8.0f));
  platform->TravelX = travel.x;
  platform->TravelY = travel.y;
  platform->TravelZ = travel.z;
  platform->TimeToTravel = v.GetFloat("TimeToTravel", 4.0f);
  platform->EaseInOut = v.GetBool("EaseInOut", false);
  // The preview sits at the same offset the platform travels, so both come from one value.
  platform->EndLocationPreview = child(root, "EndLocationPreview", travel)->transform();
  // The platform's move group: placed objects that pick it travel with it.
  auto* group = child(root, "MoveGroup")->AddComponent<MoveGroup>();
  group->MovingPlatform = platform;
  // A fresh ID for the group of each platform built, so objects bound to one are not mistaken for
  // another's.
  group->GroupID = engine::Guid::NewGuid();
  group->LetterDisplayTemplate = &moveGroupLabel();
}

void buildConveyorBelt(GameObject& root, const TemplateValues& v) {
  LevelObjectTemplates::MarkAsEnvironment(root);
  root.AddComponent<ConveyorConstructor>();
  const Vector3 size = v.GetVector3("Size", Vector3(12.8f, 1.28f, 3.2f));
  box(root, size, size * 0.5f, false);
  auto* belt = root.AddComponent<::ConveyorBelt>();
  belt->DefaultSpeedMultiplier = v.GetFloat("DefaultSpeedMultiplier", belt->DefaultSpeedMultiplier);
  // What lies on the belt is inside its move area, just above the surface.
  GameObject* area = child(root, "MoveArea");
  const float depth = v.GetFloat("MoveAreaHeight", 1.0f);
  // Rests on the belt's top: with a belt 1.28 high and an area 1 high the centre is at 1.78,
  // covering 1.28 to 2.28.
  box(*area, Vector3(size.x, depth, size.z), Vector3(size.x * 0.5f, size.y + depth * 0.5f, size.z * 0.5f), true);
  auto* move = area->AddComponent<ConveyorMoveArea>();
  move->MoveSpeed = v.GetFloat("MoveSpeed", move->MoveSpeed);
  belt->MoveArea = move;
}

// A plane of floor spikes over two marked areas side by side: waves of
// random spikes sweep across the plane's box and rise only inside the areas.
// Spikes rise from the height 0 of the world, so the boxes reach a metre
// below and above the object.
void buildSpikePlane(GameObject& root, const TemplateValues& v) {
  const Vector3 size = v.GetVector3("AreaSize", Vector3(6.0f, 2.0f, 6.0f));
  const float gap = v.GetFloat("AreaGap", 4.0f);
  // Covers both areas and the gap between them: two widths of 6 and a gap of 4 make 16, from -8 to
  // 8.
  box(root, Vector3(size.x * 2.0f + gap, size.y, size.z), Vector3::zero(), true);
  auto* plane = root.AddComponent<FloorSpikePlane>();
  plane->SpikePosOffsetX = v.GetFloat("SpikePosOffsetX", plane->SpikePosOffsetX);
  plane->SpikePosOffsetZ = v.GetFloat("SpikePosOffsetZ", plane->SpikePosOffsetZ);
  plane->TimeBetweenWaves = v.GetFloat("TimeBetweenWaves", plane->TimeBetweenWaves);
  plane->ChanceForSpike = v.GetFloat("ChanceForSpike", plane->ChanceForSpike);
  plane->TimeToTraverseArena = v.GetFloat("TimeToTraverseArena", plane->TimeToTraverseArena);
  const char* names[] = {"SpikeAreaA", "SpikeAreaB"};
  for (int i = 0; i < 2; ++i) {
    // Half of width plus gap to either side: 6 and 4 give centres at -5 and 5, so the areas cover
    // -8 to -2 and 2 to 8.
    const float x = (i == 0 ? -1.0f : 1.0f) * (size.x + gap) * 0.5f;
    GameObject* area = child(root, names[i], Vector3(x, 0.0f, 0.0f));
    box(*area, size, Vector3::zero(), true);
    plane->SpikeAreas.emplace_back(area->AddComponent<FloorSpikeArea>());
  }
}

void buildLaserZone(GameObject& root, const TemplateValues& v) {
  const Vector3 size = v.GetVector3("Size", Vector3(12.8f, 6.4f, 12.8f));
  // The zone stands on the root: 6.4 high, its centre is at 3.2.
  box(root, size, Vector3(0.0f, size.y * 0.5f, 0.0f), true);
  auto* zone = root.AddComponent<AutomatedLaserTrigger>();
  zone->AbortOnExit = v.GetBool("AbortOnExit", zone->AbortOnExit);
}

}  // namespace

void HazardTemplates::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  add(JumpPadTestBall, buildTestBall);
  add(JumpPadObject, buildJumpPad);
  add(FireTrapObject, buildFireTrap);
  add(LavaObject, buildLava);

  // Inside this class the bare names JumpPad, Magnet and so on mean the path constants, not the
  // component classes. The level object's own values are ignored here in favour of the pad
  // object's tuning, looked up anew at each build.
  add(JumpPad, [](GameObject& root, const TemplateValues&) { buildJumpPad(root, tuning(JumpPadObject)); });
  add(Magnet, buildMagnet);
  add(SawBlade, buildSawBladeSpawner);
  add(SpikeTrap, [](GameObject& root, const TemplateValues&) { root.AddComponent<SpikeTrapSpawner>(); });
  add(FireTrap, [](GameObject& root, const TemplateValues& v) {
    auto* spawner = root.AddComponent<FireTrapSpawner>();
    const TemplateValues& trap = tuning(FireTrapObject);
    // Three layers of defaults: the level object's value wins, then the trap object's tuning, then
    // the number here. If only the trap object sets 5, the spawner gets 5.
    spawner->TimeBetweenJets = v.GetFloat("TimeBetweenJets", trap.GetFloat("TimeBetweenJets", 3.0f));
    spawner->InitialTimeOffset = v.GetFloat("InitialTimeOffset", trap.GetFloat("InitialTimeOffset", 0.0f));
    spawner->Template = engine::Template::Find(FireTrapObject);
  });
  add(Lava, [](GameObject& root, const TemplateValues&) { buildLava(root, tuning(LavaObject)); });
  add(MovingPlatform, buildMovingPlatform);
  add(ConveyorBelt, buildConveyorBelt);
  add(LaserZone, buildLaserZone);
  add(SpikePlane, buildSpikePlane);
  add(LaserSource, [](GameObject& root, const TemplateValues& v) {
    root.AddComponent<AutomatedLaserBlastSource>();
    HazardModel::Add(root, v);
  });
}

const std::vector<std::string_view>& HazardTemplates::Paths() {
  // Lists the level objects only; the four objects under Hazards/ are left out. A new level object
  // needs an entry here as well as an add call above. The views point at string constants, so they
  // stay valid as long as the static list.
  static const std::vector<std::string_view> paths = {JumpPad,   Magnet,      SawBlade,       SpikeTrap,
                                                      FireTrap,  Lava,        MovingPlatform, ConveyorBelt,
                                                      LaserZone, LaserSource, SpikePlane};
  return paths;
}
