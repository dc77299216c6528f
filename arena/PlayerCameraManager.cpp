/*
 * Builds the camera hierarchies and answers which camera and which grading texture are in use.
 * Each camera template gets its lens from one shared helper, then adds what its own view needs,
 * with template values taking precedence over the fallbacks written here. Shakes and camera lookup
 * both go through the character tracker's player, and they part ways when there is none: a shake
 * is dropped, a lookup falls back to the engine's main camera. The grading table stays empty until
 * ReadShippedLutTextures has run, and both texture lookups read from it.
 */
#include "arena/PlayerCameraManager.h"

#include <string>
#include <utility>

#include "arena/CameraShaker.h"
#include "arena/PlayerCameraMover.h"
#include "arena/cameras/ColorGradingSwapper.h"
#include "core/PooledObject.h"
#include "engine/Paths.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "levels/triggers/EventTriggers.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

namespace {

// Adds the parts common to the camera templates and returns the camera so that a caller can adjust
// it. The tag is left to the caller, and so are shaker and listener, which the plain game camera
// goes without.
engine::Camera* addLens(engine::GameObject& cameraObject, const engine::TemplateValues& v) {
  auto* camera = cameraObject.AddComponent<engine::Camera>();
  camera->SetFieldOfView(v.GetFloat("FieldOfView", 75.0f));
  camera->SetNearClipPlane(v.GetFloat("NearClipPlane", 0.05f));
  camera->SetFarClipPlane(v.GetFloat("FarClipPlane", 800.0f));
  // The level's colour grading, and the cutscenes' looks over it.
  ColorGradingSwapper::AddTo(cameraObject);
  return camera;
}

}  // namespace

const engine::Template PlayerCameraManager::DefaultGameCameraTemplate("CameraHolders/GameCamera",
                                                                      [](engine::GameObject& root,
                                                                         const engine::TemplateValues& v) {
                                                                        addLens(root, v);
                                                                        root.SetTag("MainCamera");
                                                                      });

// Three levels share the movement: the root carries the offset and the animator, "CameraParent" is
// the resting place, and the camera moves beneath it. The boom writes the camera's local position
// and returns it to zero, so any fixed offset belongs on the root or the parent; on the camera
// itself it would be overwritten.
const engine::Template PlayerCameraManager::MechCameraTransformTemplate(
    "CameraHolders/MechCamera", [](engine::GameObject& root, const engine::TemplateValues& v) {
      root.transform()->SetLocalPosition(v.GetVector3("HolderLocalPosition", engine::Vector3(0.0f, 3.6f, 0.25f)));
      // When no controller can be loaded the holder simply has no animator; the camera below it is
      // still built.
      if (auto rig = engine::AnimationLibrary::LoadController(v.GetString("Controller", "MechCamera")))
        root.AddComponent<engine::Animator>(rig);
      engine::GameObject* home = engine::GameObject::Create("CameraParent", root.transform());
      engine::GameObject* cameraObject = engine::GameObject::Create("PlayerCamera", home->transform());
      addLens(*cameraObject, v);
      // The player's view is the main camera, which a battle cruiser or a cutscene takes over from.
      cameraObject->SetTag("MainCamera");
      // The boom's trigger volume: contacts with level geometry arm the boom.
      auto* volume = cameraObject->AddComponent<engine::SphereCollider>();
      // The sphere exists to report contacts to PlayerCameraMover::OnTriggerStay, not to block the
      // camera. Without these contacts the boom never starts checking for obstacles.
      volume->SetIsTrigger(true);
      volume->SetRadius(v.GetFloat("BoomTriggerRadius", 0.4f));
      cameraObject->AddComponent<CameraShaker>();
      // The player hears the game where the camera is.
      cameraObject->AddComponent<engine::AudioListener>();
      // The shaker is already on the object at this point, and the boom looks it up in its Awake.
      // CenteredCameraRoot is not set here, and the boom's LateUpdate does nothing until it is.
      auto* boom = cameraObject->AddComponent<PlayerCameraMover>();
      boom->CameraRoot = root.transform();
      boom->ShortenedDistanceAddition = v.GetFloat("ShortenedDistanceAddition", 0.2f);
      boom->PositionYChangePerDistance = v.GetFloat("PositionYChangePerDistance", 0.1f);
      boom->MinDistanceFromCenter = v.GetFloat("MinDistanceFromCenter", 0.5f);
    });

// Unlike the robots' holder this one has no boom and no trigger volume, so level geometry does not
// pull the camera in.
const engine::Template PlayerCameraManager::BattleCruiserCameraHolderTemplate(
    "CameraHolders/BattleCruiserCamera", [](engine::GameObject& root, const engine::TemplateValues& v) {
      if (auto rig = engine::AnimationLibrary::LoadController(v.GetString("Controller", "BattleCruiserCamera")))
        root.AddComponent<engine::Animator>(rig);
      // Behind and above the ship, looking a little down over it, so that the ship
      // sits in the lower half of the view and what it flies at shows above it.
      // The pose is the camera's home's: the camera itself rests at zero under it
      // whenever it comes back from a cutscene or a boarding.
      engine::GameObject* home = engine::GameObject::Create("CameraParent", root.transform());
      // With the fallback pose the holder's origin lies atan(20 / 45), about 24 degrees, below the
      // horizontal. The camera looks down 14 degrees, so that origin appears about 10 degrees
      // below the centre of the view. Changing either value alone moves the ship in the picture.
      home->transform()->SetLocalPosition(v.GetVector3("CameraLocalPosition", engine::Vector3(0.0f, 20.0f, -45.0f)));
      home->transform()->SetLocalEulerAngles(v.GetVector3("CameraLocalEuler", engine::Vector3(14.0f, 0.0f, 0.0f)));
      engine::GameObject* cameraObject = engine::GameObject::Create("PlayerCamera", home->transform());
      engine::Camera* camera = addLens(*cameraObject, v);
      // addLens has already set this plane with a fallback of 800. Setting it again only raises
      // the fallback to 3000; a "FarClipPlane" value in the template data gives the same result in
      // both calls.
      camera->SetFarClipPlane(v.GetFloat("FarClipPlane", 3000.0f));
      cameraObject->SetTag("MainCamera");
      cameraObject->AddComponent<CameraShaker>();
      cameraObject->AddComponent<engine::AudioListener>();
    });

PlayerCameraManager::PlayerCameraManager() {
  // Points at a static template, so the pointer needs no owner and is set from construction on.
  BattleCruiserCameraTemplate = &BattleCruiserCameraHolderTemplate;
  ConsciousnessTransferTriggerActivatorPool.Template = engine::Template(
      "ConsciousnessTransferTriggerActivator", [](engine::GameObject& root, const engine::TemplateValues&) {
        // Given back to the pool after each transfer, which asks every instance for its pooled parts.
        root.AddComponent<PooledObject>();
        root.AddComponent<ConsciousnessTransferTriggerActivator>();
      });
}

// Goes to the player's own shaker and not to the camera now on screen, so while another camera has
// taken over, that one is not shaken by this call.
void PlayerCameraManager::ShakeCamera(float amount, float duration) const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  if (CameraShaker* shaker = player->GetCameraShaker()) shaker->ShakeCamera(amount, duration);
}

engine::Camera* PlayerCameraManager::GetMainCamera() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player != nullptr) {
    engine::Camera* camera = player->GetPlayerCamera();
    // A camera can be enabled under an inactive parent and still show nothing, so both are checked
    // before the player's camera is preferred.
    if (camera != nullptr && camera->enabled() && camera->gameObject()->activeInHierarchy()) return camera;
  }
  return engine::Camera::main();
}

engine::Transform* PlayerCameraManager::SpawnConsciousnessTransferTriggerActivator() {
  return ConsciousnessTransferTriggerActivatorPool.InstantiateNewObject();
}

void PlayerCameraManager::ReadShippedLutTextures() {
  // The order is data: levels store a position in this table, so a new look belongs at the end.
  // Inserting or reordering entries would change the look of levels already saved.
  static constexpr ColorGradingLutTextureID kShipped[] = {
      ColorGradingLutTextureID::Default,
      ColorGradingLutTextureID::GhostBlue,
      ColorGradingLutTextureID::TimeSlowed,
      ColorGradingLutTextureID::Desaturated,
      ColorGradingLutTextureID::Desaturated_HighContrast,
      ColorGradingLutTextureID::Saturated,
  };
  // Emptied first so that reading the strips again replaces the table instead of doubling it.
  LutTextures.clear();
  for (const ColorGradingLutTextureID id : kShipped) {
    const char* name = ColorGradingLutTextureName(id);
    std::shared_ptr<engine::Texture2D> strip = engine::Texture2D::Load(
        engine::Paths::Combine(engine::Paths::contentPath(), std::string("textures/grading/") + name + ".png"));
    if (!strip) continue;
    strip->SetName(name);
    // The look's ID is stored beside its texture, so the lookup by ID does not depend on the
    // entry's position.
    LutTextures.push_back({id, std::move(strip)});
  }
}

std::shared_ptr<engine::Texture2D> PlayerCameraManager::GetColorGradingLutTexture(int index) const {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. With six entries, 0 to 5 read the table, while -1 and 6 fall back to the Default look,
  // which is itself null if its strip was not loaded.
  if (index >= 0 && static_cast<std::size_t>(index) < LutTextures.size())
    return LutTextures[static_cast<std::size_t>(index)].LutTexture;
  return GetColorGradingLutTexture(ColorGradingLutTextureID::Default);
}

// Returns shared ownership, so a texture in use survives a later refill of the table.
std::shared_ptr<engine::Texture2D> PlayerCameraManager::GetColorGradingLutTexture(ColorGradingLutTextureID id) const {
  for (const ColorGradingLutTextureDescription& entry : LutTextures)
    if (entry.TextureID == id) return entry.LutTexture;
  return nullptr;
}
