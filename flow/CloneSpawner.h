#pragma once
// The one road by which a player-side robot comes into being: the player's
// robot, the waiting clones and the robots the story hands the player. Only
// the server (the local server in single-player games) spawns them.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class FirstPersonMover;

// One request to spawn a player robot.
struct CloneSpawningData {
  // Where the robot stands and which way it faces.
  engine::Vector3 Position;
  engine::Quaternion Rotation = engine::Quaternion::identity();
  // Remove the construction props from the new model.
  bool DestroyConstructionProps = false;
  // The robot becomes the player the robot registry tracks.
  bool AssignMainPlayer = false;
  // Pattern colour of a player body.
  engine::Color CharacterModelColor = engine::Color::white();
  // Replaces the robot's own model when set.
  const engine::Template* CharacterModel = nullptr;

  CloneSpawningData() = default;
  CloneSpawningData(const engine::Transform* spawnPoint, bool destroyConstructionProps, bool assignMainPlayer,
                    const engine::Color& characterModelColor, const engine::Template* characterModel)
      : DestroyConstructionProps(destroyConstructionProps),
        AssignMainPlayer(assignMainPlayer),
        CharacterModelColor(characterModelColor),
        CharacterModel(characterModel) {
    if (spawnPoint != nullptr) {
      Position = spawnPoint->position();
      Rotation = spawnPoint->rotation();
    }
  }
};

// Spawns every player robot for the game flow, which owns it.
class CloneSpawner {
 public:
  // Copied from the settings before each spawn.
  bool UseSkinInSingleplayer = false;
  engine::Color MultiplayerColor = engine::Color::white();
  engine::Color HumanFavouriteColor = engine::Color::white();

  // The new robot, or none on a peer that is not the server (an error is logged).
  FirstPersonMover* SpawnClone(const CloneSpawningData& spawnData);
};
