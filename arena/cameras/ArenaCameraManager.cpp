/*
 * Drives the arena's overview camera by snapping or tweening it to ArenaCameraTarget viewpoints.
 * Lift arrivals and game restarts turn preview mode on or off; while it is on, Update makes one
 * delayed pan to a matching preview camera or the wide view, and OnPreviewCameraSpawned can pan to
 * a camera that appears later. The title screen borrows the same camera position for its level
 * view. A registered level editor camera switches the arena camera off until that same camera is
 * deregistered.
 */
#include "arena/cameras/ArenaCameraManager.h"

#include "arena/ArenaLiftManager.h"
#include "arena/cameras/LevelEditorPreviewCamera.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameModeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "levels/objects/ArenaObjects.h"
#include "modes/ArenaCoopManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/UIManager.h"

using engine::net::Network;

void ArenaCameraManager::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto preview = engine::Delegate<void()>::Bind(this, &ArenaCameraManager::onLiftArrivedOrGameRestarted);
  events->AddEventListener(GlobalEvents::ArenaLiftArrived, preview);
  events->AddEventListener(GlobalEvents::GameRestarted, preview);
  events->AddEventListener(GlobalEvents::ScreenDimensionsChanged,
                           engine::Delegate<void()>::Bind(this, &ArenaCameraManager::refreshLogoCameraRect));
  // Set only after all three listeners are in place; OnDestroy uses it to skip removal when Start
  // found no event manager.
  _hasAddedListeners = true;
}

void ArenaCameraManager::OnDestroy() {
  if (!_hasAddedListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Removal binds a fresh delegate to the same object and method, so the bindings here must stay
    // matched to those in Start.
    const auto preview = engine::Delegate<void()>::Bind(this, &ArenaCameraManager::onLiftArrivedOrGameRestarted);
    events->RemoveEventListener(GlobalEvents::ArenaLiftArrived, preview);
    events->RemoveEventListener(GlobalEvents::GameRestarted, preview);
    events->RemoveEventListener(GlobalEvents::ScreenDimensionsChanged,
                                engine::Delegate<void()>::Bind(this, &ArenaCameraManager::refreshLogoCameraRect));
  }
  _hasAddedListeners = false;
}

void ArenaCameraManager::onLiftArrivedOrGameRestarted() {
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // Any lift target other than the upgrade room, or no lift manager, ends the preview and snaps
  // back to the commentators.
  SetArenaPreviewModeActive(lifts != nullptr && lifts->GetLiftTarget() == ArenaLiftPosition::UpgradeRoom);
}

// Turning the mode on only arms the pan, by clearing the "panned" flag and noting the time; Update
// performs it. Calling it again with true rearms the pan.
void ArenaCameraManager::SetArenaPreviewModeActive(bool active) {
  _isInArenaPreviewMode = active;
  if (active) {
    _hasPannedToLevelPreview = false;
    _arenaPreviewActivationTime = engine::Time::time();
    // In co-op the preview camera may turn up after Update has already settled for the wide view,
    // so this lets OnPreviewCameraSpawned pan once more.
    if (GameModeManager::IsCoop()) _isWaitingForPreviewCameraToSpawn = true;
    engine::Debug::Log("ArenaCameraManager: preview mode on");
  } else {
    SnapToView(CommentatorTarget.get());
  }
  // Only the server of a multiplayer session passes the mode on to the co-op manager.
  if (Network::IsServer() && !Network::IsSinglePlayer())
    if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->SetArenaPreviewCameraActive(active);
}

// A null target leaves the camera as it is, so callers can pass an unset reference. Position and
// angles go through ArenaCameraTransform and the field of view through ArenaCamera; either may be
// missing without blocking the other.
void ArenaCameraManager::SnapToView(const ArenaCameraTarget* target) {
  if (target == nullptr) return;
  if (engine::Transform* camera = ArenaCameraTransform.get()) {
    camera->SetPosition(target->transform()->position());
    camera->SetEulerAngles(target->transform()->eulerAngles());
  }
  if (engine::Camera* camera = ArenaCamera.get()) camera->SetFieldOfView(target->TargetFieldOfView);
  engine::Debug::Log("ArenaCameraManager: snapped to " + target->gameObject()->name());
}

void ArenaCameraManager::PanToView(const ArenaCameraTarget* target, const TweenHash& settings) {
  if (target == nullptr) return;
  if (TweenMover* mover = ArenaCameraMover.get()) {
    // All three tweens take the same settings, so position, rotation and field of view change
    // together.
    mover->MoveTo(target->transform()->position(), settings);
    mover->RotateTo(target->transform()->eulerAngles(), settings);
    mover->FieldOfViewTo(target->TargetFieldOfView, settings);
  }
  engine::Debug::Log("ArenaCameraManager: panning to " + target->gameObject()->name());
}

bool ArenaCameraManager::acceptsCurrentTier(const LevelEditorPreviewCamera& previewCamera) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  // Without an endless mode manager the preview camera is tested against the None tier.
  return previewCamera.IsCompatibleWithDifficulty(endless != nullptr ? endless->GetCurrentDifficultyTier()
                                                                     : DifficultyTier::None);
}

void ArenaCameraManager::Update() {
  if (!_isInArenaPreviewMode || _hasPannedToLevelPreview) return;
  // Waits a little over 0.2 seconds after activation: a preview armed at time 10.0 searches on the
  // first frame past 10.2.
  if (engine::Time::time() - _arenaPreviewActivationTime <= 0.2f) return;
  // Set before the search so that it runs once per activation, even when it ends in the wide view.
  _hasPannedToLevelPreview = true;
  for (LevelEditorPreviewCamera* preview : engine::FindObjectsOfType<LevelEditorPreviewCamera>()) {
    // The first compatible camera found wins; when several match, the choice follows the order of
    // the search result.
    if (preview != nullptr && acceptsCurrentTier(*preview)) {
      PanToView(preview->CameraTarget.get());
      return;
    }
  }
  PanToView(WideArenaTarget.get());
}

void ArenaCameraManager::OnPreviewCameraSpawned(LevelEditorPreviewCamera* previewCamera) {
  // An incompatible camera leaves the waiting flag set, so a later one that fits the tier can
  // still be taken.
  if (!_isWaitingForPreviewCameraToSpawn || previewCamera == nullptr || !acceptsCurrentTier(*previewCamera)) return;
  PanToView(previewCamera->CameraTarget.get());
  _isWaitingForPreviewCameraToSpawn = false;
  // If the camera spawns before the delay in Update has passed, this stops Update from starting a
  // second pan over this one.
  _hasPannedToLevelPreview = true;
}

void ArenaCameraManager::ShowTitleScreenCamera() {
  if (engine::Camera* logo = TitleScreenLogoCamera.get()) logo->gameObject()->SetActive(true);
  // Has to follow the activation above, because refreshLogoCameraRect does nothing while the logo
  // camera is inactive.
  refreshLogoCameraRect();
  engine::Camera* level = TitleScreenLevelCamera.get();
  if (level == nullptr) return;
  level->gameObject()->SetActive(true);
  // With a zero local pose under the arena camera, the level camera sits exactly on it and follows
  // its snaps and pans. The pose is cleared after parenting, since it is relative to the new
  // parent.
  if (const engine::Camera* arena = ArenaCamera.get()) level->transform()->SetParent(arena->transform(), false);
  level->transform()->SetLocalPosition(engine::Vector3::zero());
  level->transform()->SetLocalEulerAngles(engine::Vector3::zero());
}

void ArenaCameraManager::HideTitleScreenCamera() {
  SnapToView(CommentatorTarget.get());
  if (engine::Camera* level = TitleScreenLevelCamera.get()) level->gameObject()->SetActive(false);
  if (engine::Camera* logo = TitleScreenLogoCamera.get()) logo->gameObject()->SetActive(false);
}

void ArenaCameraManager::SetTitleScreenLogoVisible(bool visible) {
  if (engine::GameObject* logo = TitleScreenLogo.get()) logo->SetActive(visible);
}

void ArenaCameraManager::refreshLogoCameraRect() {
  engine::Camera* logo = TitleScreenLogoCamera.get();
  if (logo == nullptr || logo->gameObject() == nullptr || !logo->gameObject()->activeInHierarchy()) return;
  const GameUIRoot* root = GameUIRoot::Instance();
  const TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
  const engine::RectTransform* buttons = title != nullptr ? title->RootButtonsContainer.get() : nullptr;
  const UIManager* ui = UIManager::Instance();
  const engine::RectTransform* uiRoot = ui != nullptr ? ui->UIRoot.get() : nullptr;
  // The width check also guards the division below while the UI root has no size yet.
  if (buttons == nullptr || uiRoot == nullptr || uiRoot->rect().width() <= 0.0f) return;
  engine::Rect rect = logo->rect();
  rect.SetX(0.0f);
  // The viewport starts at 0, so doubling puts its middle at the container's x plus half its
  // width. With x 100, width 400 and a root 2000 wide, the result is 300 * 2 / 2000 = 0.3, and the
  // middle lies at 0.15, or 300 units.
  rect.SetWidth((buttons->anchoredPosition().x + buttons->rect().width() * 0.5f) * 2.0f / uiRoot->rect().width());
  logo->SetRect(rect);
}

void ArenaCameraManager::setArenaCameraEnabled(bool enabled) {
  engine::Camera* camera = ArenaCamera.get();
  if (camera == nullptr || camera->gameObject() == nullptr) return;
  // Only the camera component is switched; its object stays active, so snaps and pans still move
  // it and its children.
  camera->SetEnabled(enabled);
}

void ArenaCameraManager::RegisterArenaCamera(LevelEditorArenaCamera* camera) {
  // The latest registration replaces the previous one. A null camera clears the reference and
  // changes nothing else.
  _currentLevelEditorArenaCamera = camera;
  if (camera == nullptr) return;
  TurnOffArenaCamera();
  if (ArenaTVManager* tvs = ArenaTVManager::Instance())
    tvs->OnLevelEditorCameraChanged(camera->UseHighDefTexture, camera->UseUnlitTexture);
}

void ArenaCameraManager::DeRegisterArenaCamera(const LevelEditorArenaCamera* camera) {
  // Only the current camera may give control back. If A registers, then B, a late deregistration
  // of A is ignored and B stays in charge.
  if (camera == nullptr || _currentLevelEditorArenaCamera.get() != camera) return;
  _currentLevelEditorArenaCamera = nullptr;
  TurnOnArenaCamera();
  if (ArenaTVManager* tvs = ArenaTVManager::Instance()) tvs->OnLevelEditorCameraChanged(false, false);
}

void ArenaCameraManager::ReparentPlayerCamera(float travelTime, const engine::Delegate<void()>& onComplete) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  engine::Camera* camera = ArenaCamera.get();
  // On this early return onComplete is not invoked, so callers must not count on it when there is
  // no player or arena camera.
  if (player == nullptr || camera == nullptr) return;
  player->ReparentCamera(camera->transform(), travelTime, true, onComplete);
}
