#pragma once
// The scene's owner of the player cameras: the camera templates (the plain
// game camera, the humanoid robots' camera holder), which camera shows the
// game now, the trigger activators that ride a camera through a mind
// transfer, camera shakes, which go to the player robot's own shaker, and
// the table of colour-grading lookup textures (its order is the index a
// level stores).

#include <memory>
#include <vector>

#include "arena/cameras/ColorGradingLutTextureDescription.h"
#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class PlayerCameraManager : public Singleton<PlayerCameraManager> {
 public:
  // The plain game camera: other parts instantiate it when they need a camera
  // and none is main (spectating).
  static const engine::Template DefaultGameCameraTemplate;
  // The first-person camera holder of humanoid robots: the holder (with the
  // camera rig's animator) over the camera's home "CameraParent", under which
  // sits the camera with its boom, shaker and trigger volume; its pose, lens
  // and boom tuning in data/templates/CameraHolders/MechCamera.json.
  static const engine::Template MechCameraTransformTemplate;
  // The battle cruiser's camera holder: behind and above the ship, with the
  // flags "IsZoomingInOnTarget", "IsDashing" and "IsZoomedInToBridge".
  static const engine::Template BattleCruiserCameraHolderTemplate;
  // The battle cruiser's camera holder (none until the space combat sets one).
  const engine::Template* BattleCruiserCameraTemplate = nullptr;
  PooledTemplate ConsciousnessTransferTriggerActivatorPool;
  std::vector<ColorGradingLutTextureDescription> LutTextures;

  PlayerCameraManager();

  // Shakes the player robot's camera; nothing without a player robot or shaker.
  void ShakeCamera(float amount, float duration) const;
  // The player robot's camera while it is on, else the engine's main camera (or none).
  engine::Camera* GetMainCamera() const;
  // An activator from the pool, active, for the mind transfer to carry.
  engine::Transform* SpawnConsciousnessTransferTriggerActivator();

  // Fills the table with the shipped lookup strips of data/textures/grading/
  // (made by tools/make-grading-strips.py), in the order levels store: a
  // strip that cannot be read is left out with a warning.
  void ReadShippedLutTextures();

  // The table's texture at the index; outside the table the Default look's.
  std::shared_ptr<engine::Texture2D> GetColorGradingLutTexture(int index) const;
  // The texture of the first entry with that look, or none.
  std::shared_ptr<engine::Texture2D> GetColorGradingLutTexture(ColorGradingLutTextureID id) const;
};
