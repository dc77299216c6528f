#pragma once
// The placeable templates of the levels folder: the self-building floors,
// platforms, ramps, wedges and boxes, the trigger zones and logic zones, the
// level section, the mechanics objects, the editor's playtest spawn point,
// the arena, light, sound, effect and story objects, each registered with the engine under its catalogue path. A level
// load finds them there by the path its saved objects carry.
//
//   LevelObjectTemplates::RegisterAll();  // once; later calls do nothing
//   engine::Template::Find(LevelObjectTemplates::TileFull);

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class LevelObjectTemplates {
 public:
  static constexpr const char* TileFull = "Prefabs/LevelObjects/Geometry/TileFull";
  static constexpr const char* TileTop = "Prefabs/LevelObjects/Geometry/TileTop";
  static constexpr const char* Platform = "Prefabs/LevelObjects/Geometry/Platform";
  static constexpr const char* Ramp = "Prefabs/LevelObjects/Geometry/Ramp";
  static constexpr const char* Plane = "Prefabs/LevelObjects/Geometry/EnergyPlane";
  static constexpr const char* Wedge = "Prefabs/LevelObjects/Geometry/Wedge";
  static constexpr const char* WedgeCorner = "Prefabs/LevelObjects/Geometry/WedgeCorner";
  static constexpr const char* ConveyorBox = "Prefabs/LevelObjects/Geometry/ConveyorBox";
  static constexpr const char* LavaBox = "Prefabs/LevelObjects/Geometry/LavaBox";

  static constexpr const char* TriggerZone = "Prefabs/LevelObjects/AITriggerArea/TriggerZone";
  static constexpr const char* LevelLoadedZone = "Prefabs/LevelObjects/AITriggerArea/LevelLoadedTrigger";
  static constexpr const char* CloneActivatedZone = "Prefabs/LevelObjects/AITriggerArea/CloneActivatedTrigger";
  static constexpr const char* NobodyInsideZone = "Prefabs/LevelObjects/AITriggerArea/NobodyInsideTrigger";
  static constexpr const char* UseButtonZone = "Prefabs/LevelObjects/AITriggerArea/UseButtonTrigger";
  static constexpr const char* CoopZone = "Prefabs/LevelObjects/AITriggerArea/CoopTrigger";
  static constexpr const char* BlocksDestroyedZone =
      "Prefabs/LevelObjects/AITriggerArea/DestroyDestructibleBlocksTrigger";
  static constexpr const char* AsteroidsDestroyedZone = "Prefabs/LevelObjects/AITriggerArea/DestroyAsteroidsTrigger";
  static constexpr const char* CheckPoint = "Prefabs/LevelObjects/AITriggerArea/AdventureCheckPoint";
  static constexpr const char* CheckpointComputer = "Prefabs/LevelObjects/Checkpoints/CheckpointComputer";
  static constexpr const char* StoryCheckpoint = "Prefabs/LevelObjects/AITriggerArea/StoryCheckpoint";
  // Fires when the story's tutorial it names is finished.
  static constexpr const char* StoryTutorialZone = "Prefabs/LevelObjects/AITriggerArea/StoryTutorialTrigger";
  static constexpr const char* OrZone = "Prefabs/LevelObjects/AITriggerArea/Logic/OrTrigger";
  static constexpr const char* AndZone = "Prefabs/LevelObjects/AITriggerArea/Logic/AndTrigger";
  static constexpr const char* DelayZone = "Prefabs/LevelObjects/AITriggerArea/Logic/TriggerDelay";
  static constexpr const char* RandomDelayZone = "Prefabs/LevelObjects/AITriggerArea/Logic/RandomDelayTrigger";

  static constexpr const char* GarbageCleaner = "Prefabs/LevelObjects/Triggers/GarbageCleanArea";
  static constexpr const char* KillRobots = "Prefabs/LevelObjects/Triggers/KillAllRobots";
  static constexpr const char* LoseChallenge = "Prefabs/LevelObjects/Triggers/LoseChallenge";
  static constexpr const char* WinChallenge = "Prefabs/LevelObjects/Triggers/WinChallenge";
  static constexpr const char* PlayMusic = "Prefabs/LevelObjects/Triggers/PlayMusic";
  static constexpr const char* ScreenShaker = "Prefabs/LevelObjects/Triggers/ScreenShaker";
  static constexpr const char* SkillPointSetter = "Prefabs/LevelObjects/Triggers/SkillPointSetter";
  static constexpr const char* ScreenEffect = "Prefabs/LevelObjects/Triggers/ScreenEffect";
  static constexpr const char* CharacterPusher = "Prefabs/LevelObjects/Triggers/CharacterPusher";
  static constexpr const char* LevelLoader = "Prefabs/LevelObjects/Triggers/LevelLoader";
  static constexpr const char* LevelUnloader = "Prefabs/LevelObjects/Triggers/LevelUnloader";
  static constexpr const char* MindTransfer = "Prefabs/LevelObjects/Triggers/MindTransferIntoClosestCharacter";
  static constexpr const char* AllyMindTransfer = "Prefabs/LevelObjects/StoryMode/AllyMindTransferIntoClosestCharacter";

  static constexpr const char* Section = "Prefabs/LevelObjects/Sections/LevelSection";

  static constexpr const char* Elevator = "Prefabs/LevelObjects/Mechanics/Elevator";
  static constexpr const char* DestructibleBlock = "Prefabs/LevelObjects/Mechanics/DestructibleBlock";
  static constexpr const char* PatrolPoint = "Prefabs/LevelObjects/Mechanics/PatrolWayPoint";
  static constexpr const char* GarbageGravity = "Prefabs/LevelObjects/Mechanics/GarbageGravity";
  static constexpr const char* PlaytestSpawnpoint = "Prefabs/LevelObjects/LevelEditor/PlaytestSpawnpoint";
  // Last bot standing's zone that fires at the match's moments (its markers
  // name their own places: BattleRoyaleSpawnTarget::TemplatePath and the rest).
  static constexpr const char* BattleRoyaleTriggerZone = "Prefabs/LevelObjects/BattleRoyale/BattleRoyaleTrigger";

  static constexpr const char* ArenaCamera = "Prefabs/LevelObjects/Arena/ArenaCamera";
  static constexpr const char* ArenaSettings = "Prefabs/LevelObjects/Arena/ArenaSettings";
  static constexpr const char* CameraOptionsTweaker = "Prefabs/LevelObjects/Arena/CameraOptionsTweaker";
  static constexpr const char* CinematicCamera = "Prefabs/LevelObjects/Cameras/CinematicCamera";
  static constexpr const char* PreviewCamera = "Prefabs/LevelObjects/Cameras/LevelPreviewCamera";
  static constexpr const char* PointLight = "Prefabs/LevelObjects/Lights/PointLight";
  static constexpr const char* SpotLight = "Prefabs/LevelObjects/Lights/SpotLight";
  // A level's sun, sky, fog and grading; the main one is one of a kind and
  // its values are the arena's own light.
  static constexpr const char* MainLightSettings = "Prefabs/LevelObjects/Lights/LevelLightSettings";
  static constexpr const char* OverrideLightSettings = "Prefabs/LevelObjects/Lights/OverrideLightSettings";
  static constexpr const char* TimeScaleSetter = "Prefabs/LevelObjects/Mechanics/AnimatedTimeScaleSetter";
  static constexpr const char* WeldingArm = "Prefabs/LevelObjects/Props/WeldingArm";
  static constexpr const char* RandomizeCharacterColor = "Prefabs/LevelObjects/Mechanics/RandomizeCharacterColor";

  static constexpr const char* PlaySound = "Prefabs/LevelObjects/Audio/PlaySound";
  static constexpr const char* IgnoreSpeechPauses = "Prefabs/LevelObjects/Audio/IgnoreSpeechPauses";
  static constexpr const char* TriggeredEffect = "Prefabs/LevelObjects/Triggers/TriggeredVFX";

  static constexpr const char* CloneSpawnPoint = "Prefabs/LevelObjects/StoryMode/AdventureCloneSpawnPoint";
  static constexpr const char* MetagameSetter = "Prefabs/LevelObjects/StoryMode/AnimatedMetagameSetter";
  static constexpr const char* CutsceneMarker = "Prefabs/LevelObjects/StoryMode/CutsceneMarker";
  static constexpr const char* DelayLoadingScreen = "Prefabs/LevelObjects/StoryMode/DelayLoadingScreenHiding";
  static constexpr const char* ShowCredits = "Prefabs/LevelObjects/StoryMode/ShowCredits";
  static constexpr const char* PlayerLookAtTarget = "Prefabs/LevelObjects/StoryMode/PlayerLookAtTarget";
  static constexpr const char* Chapter4Completed = "Prefabs/LevelObjects/StoryMode/SetChapter4Completed";
  static constexpr const char* TransferCountSetter =
      "Prefabs/LevelObjects/StoryMode/SetConsciousnessTransferCountFromAnimation";
  static constexpr const char* Spacewalk = "Prefabs/LevelObjects/StoryMode/SpacewalkActivator";

  // A keyframe animation of the level's objects (made by the editor's
  // animation panel, not from the library).
  static constexpr const char* Animation = "Prefabs/LevelObjects/Animation/LevelAnimation";
  // Takes the player's robot through a cutscene.
  static constexpr const char* PlayerAnimator = "Prefabs/LevelObjects/Cutscenes/PlayerAnimator";
  // Plays recorded speech sentences from an animation's keyframes.
  static constexpr const char* SpeechSequence = "Prefabs/LevelObjects/Audio/PlaySpeechSequence";

  // Registers every template above (and the spawn-point markers of the level
  // flow, the enemy spawners and path-finding link of the AI) with the engine, leaving a path that already has a
  // template alone; later calls do nothing.
  static void RegisterAll();
  // Registers a level object's template; a path someone registered first (a
  // test, a tool) keeps its template.
  static void Add(const char* path, engine::TemplateBuilder builder);
  // Level geometry is the environment: robots stand on it (their ground
  // probes and the AI's sight rays look for that layer) and blades bounce off it.
  static void MarkAsEnvironment(engine::GameObject& root);
  // The parts templates build objects from: a child object at a local
  // position, and a box collider (solid or a trigger) around a local centre.
  static engine::GameObject* Child(engine::GameObject& parent, const char* name,
                                   const engine::Vector3& localPosition = engine::Vector3::zero());
  static engine::BoxCollider* Box(engine::GameObject& object, const engine::Vector3& size,
                                  const engine::Vector3& centre, bool trigger);
  // The catalogue paths of the templates registered here, in catalogue order.
  static const std::vector<std::string_view>& Paths();
  // Every path the object catalogue lists, in its order: the paths above, then
  // the spawn-point markers, the hazards, the AI's objects, the story's and the
  // space battle's. The catalogue picture tool photographs them in this order.
  static std::vector<std::string> CataloguePaths();
};
