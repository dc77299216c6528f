/*
 * Assembles the interface objects under one stretched root, then a separate world object for the
 * laser. Each widget gets its image or text first and then the behaviour that drives it, with the
 * references that behaviour needs. The caller receives the root, and the laser object is not
 * placed under it.
 */
#include "input/aim/LockOnMarkersBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimStateOnUI.h"
#include "input/aim/LockOnBowAimCrosshair.h"
#include "input/aim/LockOnBowAimLaser.h"
#include "input/aim/LockOnCameraTargetPreview.h"
#include "input/aim/LockOnTargetCrosshair.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

using engine::RectTransform;

namespace {

// Joins folder, name and ending, so TargetCrosshair becomes ui/icons/lock_on/TargetCrosshair.png.
// A missing image gives a warning and null, and the marker is still built without it.
std::shared_ptr<engine::Sprite> markerSprite(const char* name) {
  const std::string path = std::string(LockOnMarkersBuilder::ImageFolder) + name + ".png";
  if (!engine::Resources::Exists(path)) {
    engine::Debug::LogWarning("The marker image {} is missing", path);
    return nullptr;
  }
  return engine::Sprite::LoadFromResource(path);
}

// An image that follows a world point and plays its appear clip.
engine::Image* marker(const char* name, RectTransform* parent, const char* sprite, const char* clip) {
  engine::Image* image = UIFactory::Panel(name, parent);
  // As a raycast target the marker could take touches meant for the controls behind it.
  image->SetRaycastTarget(false);
  image->SetSprite(markerSprite(sprite));
  engine::GameObject* object = image->gameObject();
  // This component and the animation must be on the object before its behaviour is made, because
  // the bow crosshair's Reset looks them up there.
  object->AddComponent<FollowWorldPosition>()->ScaleWithDistance = false;
  auto* animation = object->AddComponent<engine::Animation>();
  // The bow crosshair plays its clip itself, on entering and on a new target, so the clip must not
  // start on its own.
  animation->SetPlayAutomatically(false);
  if (auto loaded = engine::AnimationLibrary::LoadClip(clip)) animation->AddClip(std::move(loaded), clip);
  return image;
}

}  // namespace

RectTransform* LockOnMarkersBuilder::Build(RectTransform* parent, AutoAimController* controller) {
  RectTransform* root = UIFactory::Stretched("LockOnMarkers", parent);

  engine::Image* target = marker("TargetCrosshair", root, "TargetCrosshair", "UI_LockOnTargetAppear");
  UIFactory::Make<LockOnTargetCrosshair>(target->rectTransform(), [&](LockOnTargetCrosshair& c) {
    c.Reset();
    c._autoAimController = controller;
  });

  engine::Image* bow = marker("BowCrosshair", root, "BowCrosshair", "UI_BowCrosshairAppear");
  // No controller is passed, since this crosshair adopts the one behind the first bow state it
  // hears of.
  UIFactory::Make<LockOnBowAimCrosshair>(bow->rectTransform(), [](LockOnBowAimCrosshair& c) { c.Reset(); });

  // The preview's ring is its visual element; the object itself only follows.
  RectTransform* preview = UIFactory::Rect("CameraTargetPreview", root);
  preview->gameObject()->AddComponent<FollowWorldPosition>()->ScaleWithDistance = false;
  auto* previewAnimation = preview->gameObject()->AddComponent<engine::Animation>();
  previewAnimation->SetPlayAutomatically(false);
  if (auto clip = engine::AnimationLibrary::LoadClip("UI_CameraTargetPreviewAppear"))
    previewAnimation->AddClip(std::move(clip), "UI_CameraTargetPreviewAppear");
  // Being a child, the ring can be hidden while the preview object stays active, so its late
  // update keeps running and can find the next candidate.
  engine::Image* ring = UIFactory::Panel("Ring", preview);
  ring->SetRaycastTarget(false);
  ring->SetSprite(markerSprite("CameraTargetPreview"));
  UIFactory::Make<LockOnCameraTargetPreview>(preview, [&](LockOnCameraTargetPreview& p) {
    p.Reset();
    p._visualElements.emplace_back(ring->gameObject());
  });

  // "Auto" or "Locked" while lock-on works, and a mark while a target is held by hand.
  engine::Text* state = UIFactory::Label("LockOnStateLabel", root);
  UIFactory::Make<AutoAimTextLabel>(state->rectTransform(), [&](AutoAimTextLabel& l) { l.text = state; });
  RectTransform* lockedIndicator = UIFactory::Rect("LockedIndicator", root);
  // The component made below sits on the parent and is given this child to switch, so switching
  // the mark off does not deactivate the object that carries the component.
  engine::Image* lockedMark = UIFactory::Panel("Mark", lockedIndicator);
  lockedMark->SetRaycastTarget(false);
  lockedMark->SetSprite(markerSprite("TargetCrosshair"));
  UIFactory::Make<AutoAimStateEnableObject>(lockedIndicator, [&](AutoAimStateEnableObject& e) {
    e._enableOnLockedTarget = true;
    e._objectToEnable = lockedMark->gameObject();
  });

  // Runs once the widgets above exist; one added to the root after this call would not get its
  // layout.
  UIFactory::ApplyLayout(*root, LayoutName);

  // The bow laser is a line in the world (a scene object of its own), drawn
  // from the bow to the target.
  engine::GameObject* laserObject = engine::GameObject::Create("BowAimLaser");
  auto* line = laserObject->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetWidthMultiplier(0.03f);
  line->SetEnabled(false);
  // The object is inactive while the laser is wired, so its controller and line are set before
  // activation lets its start-up calls run.
  laserObject->SetActive(false);
  auto* laser = laserObject->AddComponent<LockOnBowAimLaser>();
  laser->_autoAimController = controller;
  laser->_laserTarget = line;
  laserObject->SetActive(true);
  return root;
}
