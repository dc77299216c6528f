/*
 * Keeps one shared render texture filled by the level's cameras and shows or hides the area that
 * displays it. Editor events lead to refreshVisibility, which first lets the selected animation
 * choose a cinematic camera, then points the cameras at the texture, and last shows the area if
 * some camera has its preview flag set. Initalize must run once the event manager exists, or no
 * events arrive. Dragging is separate: a press stores an offset and Update moves the window until
 * the button is released.
 */
#include "editor/dialogs/CinematicCameraPreviewPanel.h"

#include <optional>
#include <vector>

#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "arena/cameras/LevelEditorPreviewCamera.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/objects/ArenaObjects.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIManager.h"

namespace {

using Callback = GlobalEventManager::Callback;

// The mouse in the UI root's anchored coordinates, or zero without a UI manager. The press and the
// drag both measure with it, so their difference is in one unit.
engine::Vector2 pointer() {
  const UIManager* ui = UIManager::Instance();
  return ui != nullptr ? ui->GetUIRootAnchoredPositionFromMousePosition() : engine::Vector2::zero();
}

// The events after which the previewed camera may be another, and the
// refresh each gets.
struct Listened {
  const char* event;
  void (CinematicCameraPreviewPanel::*refresh)();
};
// Initalize adds and OnDestroy removes exactly the rows of this table, so a new event needs only a
// new row. The frame change gets the immediate refresh alone, so a run of frame changes starts no
// delayed routines.
constexpr Listened kListened[] = {
    {GlobalEvents::LevelEditorLevelOpened, &CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon},
    {GlobalEvents::LevelEditorObjectDeleted, &CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon},
    {GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged,
     &CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon},
    {GlobalEvents::SectionVisibilityChanged, &CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon},
    // A camera's preview flag was switched.
    {GlobalEvents::LevelEditorCinematicCameraPreviewChanged, &CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon},
    {GlobalEvents::LevelEditorAnimationCurrentFrameChanged, &CinematicCameraPreviewPanel::refreshVisibility},
};

// The camera's own reference comes first, then the component on its game object. The result is
// null when neither exists, and the caller skips that camera.
ObjectPlacedInLevel* placedObjectOf(LevelEditorCinematicCamera& camera) {
  if (ObjectPlacedInLevel* placed = camera.GetObjectPlacedInLevel()) return placed;
  return camera.GetComponent<ObjectPlacedInLevel>();
}

// The cinematic camera whose "TurnOn" call is the latest at or before the
// animation's current frame (the first found on equal frames), or none.
LevelEditorCinematicCamera* turnedOnLast(const LevelEditorAnimation& animation,
                                         const std::vector<LevelEditorCinematicCamera*>& cameras) {
  LevelEditorCinematicCamera* winner = nullptr;
  int winnerFrame = 0;
  for (LevelEditorCinematicCamera* camera : cameras) {
    ObjectPlacedInLevel* placed = placedObjectOf(*camera);
    if (placed == nullptr) continue;
    // The cast gives null when the object has no such track or the track is not a string track.
    // The camera then has no keyframe and is passed over.
    const auto* track =
        dynamic_cast<const AnimatedStringTrack*>(animation.GetTrackForObject(placed, AnimatedPropertyType::CallMethod));
    const AnimatedStringKeyframe* keyframe =
        track != nullptr ? track->GetValueBeforeOrOn(animation.GetCurrentFrame()) : nullptr;
    // The last call up to the current frame must itself be TurnOn. With TurnOn at frame 10 and a
    // different call at frame 20, the camera is a candidate at frame 15 but not at frame 30.
    if (keyframe == nullptr || keyframe->Value != "TurnOn") continue;
    // The null test lets the first candidate in whatever its frame is. After that only a strictly
    // later frame replaces it: candidates at frames 5, 12 and 12 leave the second one as winner.
    if (winner == nullptr || keyframe->Frame > winnerFrame) {
      winner = camera;
      winnerFrame = keyframe->Frame;
    }
  }
  return winner;
}

}  // namespace

CinematicCameraPreviewPanel* CinematicCameraPreviewPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("CinematicCameraPreviewPanel", parent);
  engine::RectTransform* area = UIFactory::Panel("PreviewArea", root)->rectTransform();
  UIFactory::Label("TitleLabel", area, LocalizationManager::GetTranslatedString("Camera preview"));
  auto* picture = engine::RectTransform::Create("Picture", area)->gameObject()->AddComponent<engine::RawImage>();
  // The picture takes no raycasts, so it does not catch the press that starts a drag.
  picture->SetRaycastTarget(false);
  // The picture and the panel share this texture: what a camera draws into PreviewTexture appears
  // in the picture with no further copying. Its 384 by 216 pixels make a 16:9 image.
  auto texture = std::make_shared<engine::RenderTexture>(384, 216);
  picture->SetTexture(texture);
  UIFactory::ApplyLayout(*root, "cinematic_camera_preview_panel");
  return UIFactory::Make<CinematicCameraPreviewPanel>(root, [&](CinematicCameraPreviewPanel& p) {
    p.PreviewArea = area->gameObject();
    p.PreviewTexture = texture;
  });
}

// Can be called again: the listeners are added once, while the refreshes run every time. The flag
// is set only when an event manager was there, so a later call can still register.
void CinematicCameraPreviewPanel::Initalize() {
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      for (const Listened& listened : kListened)
        events->AddEventListener(listened.event, Callback::Bind(this, listened.refresh));
      _hasAddedEventListeners = true;
    }
  }
  refreshVisibility();
  _refreshVisibilityNextFrame = true;
}

void CinematicCameraPreviewPanel::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const Listened& listened : kListened)
      events->RemoveEventListener(listened.event, Callback::Bind(this, listened.refresh));
}

void CinematicCameraPreviewPanel::refreshVisibilityNowAndSoon() {
  refreshVisibility();
  if (gameObject()->activeInHierarchy()) StartRoutine(refreshSoon());
}

engine::Routine CinematicCameraPreviewPanel::refreshSoon() {
  co_await engine::Wait::Seconds(0.2f);
  refreshVisibility();
}

void CinematicCameraPreviewPanel::refreshVisibility() {
  const std::vector<LevelEditorCinematicCamera*> cinematics = engine::FindObjectsOfType<LevelEditorCinematicCamera>();
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  const LevelEditorAnimation* animation = animations != nullptr ? animations->GetSelectedAnimation() : nullptr;
  // The animation overrides the preview flags only if it has a winner. All cinematic cameras are
  // then set, so the others are switched off. With no winner the flags stay as they were.
  if (animation != nullptr && !cinematics.empty()) {
    if (LevelEditorCinematicCamera* winner = turnedOnLast(*animation, cinematics))
      for (LevelEditorCinematicCamera* camera : cinematics) camera->SetPreviewCameraVisibility(camera == winner);
  }

  bool anyPreview = false;
  // Gives a camera the shared texture as its target. It is called for cameras that are not
  // previewing too, so the target is already in place when one is switched on.
  const auto drawHere = [this](const engine::Ref<engine::Camera>& camera) {
    if (engine::Camera* lens = camera.get()) lens->SetTargetTexture(PreviewTexture);
  };
  for (LevelEditorCinematicCamera* camera : cinematics) {
    anyPreview = anyPreview || camera->PreviewInLevelEditor;
    drawHere(camera->PreviewCamera);
  }
  for (LevelEditorPreviewCamera* camera : engine::FindObjectsOfType<LevelEditorPreviewCamera>()) {
    anyPreview = anyPreview || camera->PreviewInLevelEditor;
    drawHere(camera->PreviewCamera);
  }
  // Arena cameras only count towards showing the area; their render target is not set here.
  for (const LevelEditorArenaCamera* camera : engine::FindObjectsOfType<LevelEditorArenaCamera>())
    anyPreview = anyPreview || camera->PreviewInLevelEditor;
  // Only the child area is switched, never the panel's own object, so the panel keeps updating and
  // can show the area again later.
  if (engine::GameObject* area = PreviewArea.get()) area->SetActive(anyPreview);
}

void CinematicCameraPreviewPanel::OnMouseDown() {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
  if (rect == nullptr) return;
  // Remembers where in the window it was grabbed, so it does not jump to the pointer. Pointer
  // (300, 200) and window (250, 180) give (50, 20); with the pointer at (320, 210) the window goes
  // to (270, 190).
  _dragOffset = pointer() - rect->anchoredPosition();
  _isDragging = true;
}

void CinematicCameraPreviewPanel::Update() {
  if (_refreshVisibilityNextFrame) {
    _refreshVisibilityNextFrame = false;
    refreshVisibility();
  }
  // The release is read from the mouse itself, not from an event on the panel, so a drag also ends
  // when the pointer is elsewhere.
  if (engine::Input::GetMouseButtonUp(0)) _isDragging = false;
  if (!_isDragging) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    rect->SetAnchoredPosition(pointer() - _dragOffset);
}
