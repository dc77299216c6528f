/*
 * Runs the fleet overseer's TV, the mind-transfer tutorial and the speech boxes, which do their
 * work only outside the level editor. The TV builds its model in a routine and hands the model's
 * face to the speech manager. The tutorial sends the player's team to itself, starts the ally's
 * wave from Update, and then waits for global events, each of which removes the hint or ends the
 * tutorial. A speech box reacts to a living player's collider and destroys itself.
 */
#include "story/chapters/StoryTowerObjects.h"

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/StoryPlayerTrigger.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(FleetOverseerTVSet, void,
                                  ({VORNAK_FIELD(FleetOverseerTVSet, HideLegs, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(StorySpeechTrigger, void,
                                  ({VORNAK_FIELD(StorySpeechTrigger, SpeechID, IncludeInLevelEditor::Plain())}), ({}))

namespace {

using Callback = GlobalEventManager::Callback;

// Walks the whole subtree, since the model's parts are separate objects, each with a layer of its
// own.
void setLayerRecursively(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (engine::Transform* child : t->children()) setLayerRecursively(child, layer);
}

// Null when there is no tracker, no ally, or the ally is a character of another kind than
// FirstPersonMover.
FirstPersonMover* allyRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr;
}

}  // namespace

// ---- the fleet overseer's TV --------------------------------------------------------------------

void FleetOverseerTVSet::Start() {
  if (GameFlowManager::IsInEditorMode()) return;
  StartRoutine(setUp());
}

// Works in two parts around a wait: the model is made and trimmed at once, while its layers and
// face are set at the end of the frame. Without a valid template the routine ends here and
// GetCharacterModel stays null.
engine::Routine FleetOverseerTVSet::setUp() {
  engine::GameObject* made =
      CharacterModelTemplate.valid() ? engine::Instantiate(CharacterModelTemplate, transform()) : nullptr;
  if (made == nullptr) co_return;
  made->transform()->SetLocalPosition(engine::Vector3::zero());
  CharacterModel* model = made->GetComponent<CharacterModel>();
  // Kept in a Ref because the raw pointers from before the wait may no longer be good after it.
  _characterModel = model;
  if (model != nullptr) {
    model->SetAllWeaponModelsInactive();
    if (HideLegs)
      if (engine::Animator* legs = model->LegsAnimator.get()) legs->gameObject()->SetActive(false);
  }
  co_await engine::Wait::EndOfFrame();
  // Looks the model up again through the Ref, so a model destroyed during the wait is skipped
  // instead of being touched.
  if (engine::GameObject* still = _characterModel.get() != nullptr ? _characterModel->gameObject() : nullptr) {
    setLayerRecursively(still->transform(), engine::LayerMask::NameToLayer("CutsceneCameraSet"));
    if (auto* face = still->GetComponentInChildren<ISpeechAnimator>()) {
      if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
        speech->SetSpeechAnimator(SpeakerNames::FleetOverseer, face);
      // Only a CommentatorAnimator takes the replacement controller; another kind of face is still
      // registered as the speaker but keeps its own animation.
      if (auto* commentator = dynamic_cast<CommentatorAnimator*>(face);
          commentator != nullptr && OverrideAnimatorController)
        commentator->SetRuntimeAnimatorController(OverrideAnimatorController);
    }
  }
}

// ---- the transfer tutorial ----------------------------------------------------------------------

Story3_ConsiousnessTransferTutorial::Story3_ConsiousnessTransferTutorial() {
  RegisterMessage("OnPostStart", &Story3_ConsiousnessTransferTutorial::OnPostStart);
}

// In the level editor the object stays visible and solid and listens to nothing. In play it loses
// its looks and collider, yet must stay alive, as its transform is the point the player's team is
// sent to.
void Story3_ConsiousnessTransferTutorial::OnPostStart() {
  if (GameFlowManager::IsInEditorMode()) return;
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // The listeners come after our own target's announcement.
  if (AIManager* ai = AIManager::Instance()) ai->SetPlayerTeamOverrideMoveTarget(transform());
  // Listening any earlier would let that announcement reach onOverrideMoveTargetSet, and the
  // tutorial would destroy itself at its own start.
  listen(true);
}

// Adds or removes all four listeners together. The flag makes a repeated call harmless, and it
// lets OnDestroy call listen(false) even when OnPostStart returned early and nothing was added.
// The callbacks are bound anew on each call, so removal depends on a binding of the same object
// and method matching the one that was added.
void Story3_ConsiousnessTransferTutorial::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || add == _haveAddedListeners) return;
  const Callback targetSet = Callback::Bind(this, &Story3_ConsiousnessTransferTutorial::onOverrideMoveTargetSet);
  const Callback complete = Callback::Bind(this, &Story3_ConsiousnessTransferTutorial::onTransferComplete);
  const Callback started = Callback::Bind(this, &Story3_ConsiousnessTransferTutorial::onTransferStarted);
  const auto killed = GlobalEventManager::TypedCallback<Character*>::Bind(
      this, &Story3_ConsiousnessTransferTutorial::onCharacterKilled);
  if (add) {
    events->AddEventListener(GlobalEvents::PlayerTeamOverrideMoveTargetSet, targetSet);
    events->AddEventListener(GlobalEvents::ConsciousnessTransferComplete, complete);
    events->AddEventListener(GlobalEvents::ConsciousnessTransferStarted, started);
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, killed);
  } else {
    events->RemoveEventListener(GlobalEvents::PlayerTeamOverrideMoveTargetSet, targetSet);
    events->RemoveEventListener(GlobalEvents::ConsciousnessTransferComplete, complete);
    events->RemoveEventListener(GlobalEvents::ConsciousnessTransferStarted, started);
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterKilled, killed);
  }
  _haveAddedListeners = add;
}

// Polls until the ally exists and has an enabled AIController, then does its work once: the ally
// starts waving and the hint goes up.
void Story3_ConsiousnessTransferTutorial::Update() {
  if (_hasOverridenWaveAnimation || GameFlowManager::IsInEditorMode()) return;
  FirstPersonMover* ally = allyRobot();
  const auto* ai = ally != nullptr ? ally->GetComponent<AIController>() : nullptr;
  if (ai == nullptr || !ai->enabled()) return;
  // Set before the UI is looked at, so a missing UI root or hint template means a wave with no
  // hint, not another try next frame.
  _hasOverridenWaveAnimation = true;
  if (CharacterModel* model = ally->GetCharacterModel()) model->PlayUpper("Waving");
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr || !TutorialTextTemplate.valid()) return;
  if (engine::GameObject* hint = engine::Instantiate(TutorialTextTemplate, ui->transform())) {
    hint->transform()->SetAsFirstSibling();
    _tutorialText = hint->transform();
  }
}

// Can be called repeatedly: the Ref is cleared after the first removal, so the later call from
// OnDestroy finds nothing to destroy.
void Story3_ConsiousnessTransferTutorial::removeHint() {
  if (engine::Transform* hint = _tutorialText.get()) engine::Destroy(hint->gameObject());
  _tutorialText = nullptr;
}

// Only the hint goes when the transfer starts; the object stays to handle its completion.
void Story3_ConsiousnessTransferTutorial::onTransferStarted() { removeHint(); }

void Story3_ConsiousnessTransferTutorial::onTransferComplete() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The wave is ended on the robot the tracker now gives as the player's, not on the ally, because
  // the player has just moved into the robot that was waving.
  if (FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr)
    if (CharacterModel* model = player->GetCharacterModel()) model->PlayUpper("Waving_ToIdle");
  if (AIManager* ai = AIManager::Instance()) ai->ClearPlayerTeamOverrideMoveTarget();
  engine::Destroy(gameObject());
}

// Somebody has set another move target for the team, so this tutorial is over. The new target is
// left alone, unlike in onTransferComplete, which clears the target.
void Story3_ConsiousnessTransferTutorial::onOverrideMoveTargetSet() {
  if (FirstPersonMover* ally = allyRobot()) ally->RestoreUpperAnimationToIdle();
  engine::Destroy(gameObject());
}

// The death of any character ends the tutorial; who died is not looked at.
void Story3_ConsiousnessTransferTutorial::onCharacterKilled(Character*) {
  removeHint();
  engine::Destroy(gameObject());
}

// Covers each way the object can go, including a level being torn down mid-tutorial: no listener
// keeps pointing at it and no hint stays on screen.
void Story3_ConsiousnessTransferTutorial::OnDestroy() {
  listen(false);
  removeHint();
}

// ---- the speech boxes ---------------------------------------------------------------------------

void StorySpeechTrigger::Awake() {
  if (GameFlowManager::IsInEditorMode()) return;
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

// Colliders that do not belong to a living player leave the box in place. The first that does uses
// it up, even if there is no speech manager to play the sequence.
void StorySpeechTrigger::OnTriggerEnter(engine::Collider& other) {
  if (StoryPlayerTrigger::GetAlivePlayer(other) == nullptr) return;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(SpeechID, false, 0.5f, nullptr);
  engine::Destroy(gameObject());
}
