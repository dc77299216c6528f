/*
 * Runs the space combat lessons: the controller creates one panel on demand and forwards each
 * animation call to it, and the panel shows a single lesson root at a time. While the evasion
 * lesson is active, the panel polls its button trackers every frame and dispatches
 * SpaceCombatTutorialFinished. The controller hears that event and destroys its own object, and
 * its OnDestroy then removes the panel and unlocks the laser. The laser lock lives in
 * SpaceCombatManager, so each way out of the tutorial has to release it there.
 */
#include "story/space/Chapter5SpaceTutorialController.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "input/ControllerActionGlyph.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/widgets/UIManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    Chapter5SpaceTutorialController, void, ({}),
    ({VORNAK_ANIMATION_METHOD(Chapter5SpaceTutorialController, ShowTutorialUI1_Lasers, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(Chapter5SpaceTutorialController, ShowTutorialUI2_Missiles, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(Chapter5SpaceTutorialController, ShowTutorialUI3_EvasiveManeuvers, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(Chapter5SpaceTutorialController, HideUI, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(Chapter5SpaceTutorialController, DestroyUI, CallFromAnimation{})}))

void Chapter5SpaceTutorialUI::showOnly(engine::GameObject* lesson) {
  // The panel itself may have been switched off by Hide, so it is switched on again before a
  // lesson is chosen.
  gameObject()->SetActive(true);
  for (const engine::Ref<engine::GameObject>& root :
       {TutorialRoot1_Laser, TutorialRoot2_Missiles, TutorialRoot3_EvasiveManeuvers})
    if (engine::GameObject* object = root.get()) object->SetActive(false);
  // This comes after the loop because the loop has just switched off every root, this lesson's
  // included. With a null lesson the panel stays on with no root showing.
  if (lesson != nullptr) lesson->SetActive(true);
}

void Chapter5SpaceTutorialUI::Hide() { gameObject()->SetActive(false); }

bool Chapter5SpaceTutorialUI::HasPressedAllEvasionButtononTracker(
    const std::vector<engine::Ref<ControllerActionGlyphTutorialPressTracker>>& trackers) {
  for (const engine::Ref<ControllerActionGlyphTutorialPressTracker>& ref : trackers) {
    const ControllerActionGlyphTutorialPressTracker* tracker = ref.get();
    if (tracker == nullptr || !tracker->gameObject()->activeSelf()) continue;
    // A button still held blocks the result, so the lesson ends on release and not in the middle
    // of a manoeuvre.
    if (!tracker->HasBeenPressed() || tracker->IsCurrentlyPressing()) return false;
  }
  return true;
}

void Chapter5SpaceTutorialUI::Update() {
  const engine::GameObject* lesson = TutorialRoot3_EvasiveManeuvers.get();
  // The trackers count only while the evasion root is switched on, so presses cannot end the
  // tutorial during the laser or missile lesson.
  if (lesson == nullptr || !lesson->activeSelf()) return;
  if (HasPressedAllEvasionButtononTracker(EvasiveManeuversButtonTrackersPC) ||
      HasPressedAllEvasionButtononTracker(EvasiveManeuversButtonTrackersTouch) ||
      HasPressedAllEvasionButtononTracker(EvasiveManeuversButtonTrackersController))
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::SpaceCombatTutorialFinished);
}

// The flag records that a listener was really added; without an event manager it stays false and
// OnDestroy has nothing to remove.
void Chapter5SpaceTutorialController::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::SpaceCombatTutorialFinished,
        GlobalEventManager::Callback::Bind(this, &Chapter5SpaceTutorialController::onTutorialFinished));
    _isListening = true;
  }
}

void Chapter5SpaceTutorialController::OnDestroy() {
  if (_isListening)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(
          GlobalEvents::SpaceCombatTutorialFinished,
          GlobalEventManager::Callback::Bind(this, &Chapter5SpaceTutorialController::onTutorialFinished));
  _isListening = false;
  // The panel hangs under the UI root or under no parent, not under this object, so it has to be
  // destroyed explicitly.
  DestroyUI();
  // DestroyUI leaves the laser lock alone, so it is lifted here; otherwise a tutorial ending after
  // the missile lesson would leave the laser disabled.
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->SetLaserDisabledForTutorial(false);
}

void Chapter5SpaceTutorialController::onTutorialFinished() { engine::Destroy(gameObject()); }

// Returns the existing panel or makes one, so the lessons share a single instance. The result is
// null when the template is missing or invalid or when instantiation fails, which is why callers
// test it.
Chapter5SpaceTutorialUI* Chapter5SpaceTutorialController::tryCreateUI() {
  if (_tutorialUI) return _tutorialUI.get();
  if (TutorialUITemplate == nullptr || !TutorialUITemplate->valid()) return nullptr;
  const UIManager* ui = UIManager::Instance();
  engine::Transform* root = ui != nullptr && ui->UIRoot ? static_cast<engine::Transform*>(ui->UIRoot.get()) : nullptr;
  engine::GameObject* panel = engine::Instantiate(*TutorialUITemplate, root);
  if (panel == nullptr) return nullptr;
  panel->transform()->SetAsFirstSibling();
  _tutorialUI = panel->GetComponent<Chapter5SpaceTutorialUI>();
  return _tutorialUI.get();
}

void Chapter5SpaceTutorialController::ShowTutorialUI1_Lasers() {
  if (Chapter5SpaceTutorialUI* panel = tryCreateUI()) panel->ShowTutorial1_Laser();
}

void Chapter5SpaceTutorialController::ShowTutorialUI2_Missiles() {
  if (Chapter5SpaceTutorialUI* panel = tryCreateUI()) panel->ShowTutorial2_Missiles();
  // The third lesson does not touch this lock, so it holds until HideUI or OnDestroy lifts it.
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->SetLaserDisabledForTutorial(true);
}

void Chapter5SpaceTutorialController::ShowTutorialUI3_EvasiveManeuvers() {
  if (Chapter5SpaceTutorialUI* panel = tryCreateUI()) panel->ShowTutorial3_EvasiveManeuvers();
}

// Reads the reference directly instead of calling tryCreateUI, so hiding never creates a panel.
// The hidden panel is kept, and the next lesson switches it on again.
void Chapter5SpaceTutorialController::HideUI() {
  if (Chapter5SpaceTutorialUI* panel = _tutorialUI.get()) panel->Hide();
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) manager->SetLaserDisabledForTutorial(false);
}

void Chapter5SpaceTutorialController::DestroyUI() {
  if (Chapter5SpaceTutorialUI* panel = _tutorialUI.get()) engine::Destroy(panel->gameObject());
  // Clearing the reference lets a later lesson build a new panel through tryCreateUI.
  _tutorialUI = nullptr;
}
