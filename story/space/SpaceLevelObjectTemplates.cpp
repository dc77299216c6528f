/*
 * Builds the space chapter's level objects from code and registers each builder under its
 * catalogue path. The starter, stopper and tutorial are little more than a component on an empty
 * root, while the asteroid, planet and garbage builders also read tuning values that a template
 * may override, each with a default given here. RegisterAll has to run before any of these paths
 * can be found.
 */
#include "story/space/SpaceLevelObjectTemplates.h"

#include "ai/enemies/EnemyBody.h"
#include "arena/hazards/HazardModel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "levels/data/LevelObjectTemplates.h"
#include "story/space/Asteroid.h"
#include "story/space/BattleCruiserTemplates.h"
#include "story/space/Chapter5SpaceTutorialController.h"
#include "story/space/PlanetCollider.h"
#include "story/space/SpaceCombatStarter.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

namespace {

// A rock of one voxel body that floats where the level put it until play
// starts, then can be pushed, cut and cracked; marked, it is a missile target.
void buildAsteroid(GameObject& root, const TemplateValues& v) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetMass(v.GetFloat("Mass", 400.0f));
  body->SetDrag(v.GetFloat("Drag", 0.2f));
  body->SetAngularDrag(v.GetFloat("AngularDrag", 0.2f));
  GameObject* rock = EnemyBody::AddTo(root, "bodies/Asteroid");
  auto* asteroid = root.AddComponent<Asteroid>();
  // The search includes inactive children, and if no rock body was made the asteroid's Body stays
  // unset.
  if (rock != nullptr) asteroid->Body = rock->GetComponentInChildren<MechBodyPart>(true);  // still waking up here
  // Only the address is stored, so the marker template must outlive every asteroid built here.
  asteroid->LocationUIMarkerTemplate = &BattleCruiserTemplates::AsteroidMarker();
  asteroid->LocationMarkerWorldOffset = v.GetVector3("LocationMarkerWorldOffset", Vector3(0.0f, 5.0f, 0.0f));
}

// A planet: only a look and the radius the cruisers keep out of.
void buildPlanet(GameObject& root, const TemplateValues& v) {
  HazardModel::Add(root, "models/Planet");
  // The radius is given before scaling, and this builder adds no rigidbody, so the planet is not
  // moved by physics.
  auto* planet = root.AddComponent<PlanetCollider>();
  planet->UnscaledRadius = v.GetFloat("UnscaledRadius", 6.0f);
  planet->PushbackVelocity = v.GetFloat("PushbackVelocity", 15.0f);
}

// A torn hull plate drifting in space, light enough for a cruiser to shove aside.
void buildSpaceGarbage(GameObject& root, const TemplateValues& v) {
  HazardModel::Add(root, "models/SpaceJunk");
  LevelObjectTemplates::Box(root, v.GetVector3("Size", Vector3(4.0f, 1.5f, 4.0f)), Vector3(0.0f, 0.5f, 0.0f), false);
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // With the default masses of 2 here and 400 for an asteroid, the same impulse changes the
  // plate's speed 200 times as much as that of an asteroid released to physics.
  body->SetMass(v.GetFloat("Mass", 2.0f));
  body->SetDrag(v.GetFloat("Drag", 0.05f));
  body->SetAngularDrag(v.GetFloat("AngularDrag", 0.05f));
}

}  // namespace

void SpaceLevelObjectTemplates::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  // Set before the templates are added, so a repeated call returns without adding a path twice.
  registered = true;
  LevelObjectTemplates::Add(Starter,
                            [](GameObject& root, const TemplateValues&) { root.AddComponent<SpaceCombatStarter>(); });
  LevelObjectTemplates::Add(Stopper,
                            [](GameObject& root, const TemplateValues&) { root.AddComponent<SpaceCombatStopper>(); });
  // The panel template is handed over by address as soon as the component exists, and it too must
  // outlive the controller.
  LevelObjectTemplates::Add(Tutorial, [](GameObject& root, const TemplateValues&) {
    root.AddComponent<Chapter5SpaceTutorialController>()->TutorialUITemplate = &BattleCruiserTemplates::TutorialPanel();
  });
  LevelObjectTemplates::Add(SpaceAsteroid, buildAsteroid);
  LevelObjectTemplates::Add(SpacePlanet, buildPlanet);
  LevelObjectTemplates::Add(SpaceGarbage, buildSpaceGarbage);
}

const std::vector<std::string_view>& SpaceLevelObjectTemplates::Paths() {
  // A new level object has to be added both here and in RegisterAll, as neither list is derived
  // from the other. The views point at string constants, so they stay valid for the whole run.
  static const std::vector<std::string_view> paths = {Starter,       Stopper,     Tutorial,
                                                      SpaceAsteroid, SpacePlanet, SpaceGarbage};
  return paths;
}
