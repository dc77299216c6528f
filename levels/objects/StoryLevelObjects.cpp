/*
 * Small level objects that let animations and triggers drive the story: progress steps, cutscene
 * state, credits, camera turns, space walks and the order of clone spawn points. Most methods are
 * entry points called from an animation through the tables below, and they hand the work on to a
 * global manager. Managers reached through Instance() are tested for null first, so a step without
 * its manager is skipped quietly. Little state is kept here; SpacewalkActivator remembers whether
 * it was activated, so its Deactivate has to follow an Activate.
 */
#include "levels/objects/StoryLevelObjects.h"

#include <algorithm>

#include "ai/controllers/AIManager.h"
#include "core/PhysicsManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/objects/DelayLoadingScreenHiding.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "platform/GameplayAchievementManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/EndChapterPanel.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/CreditsCrawlAnimation.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

// In these tables the first list holds the fields shown in the level editor and the second the
// methods an animation may call. Renaming a listed member means changing its entry as well.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    DelayLoadingScreenHiding, void,
    ({VORNAK_FIELD(DelayLoadingScreenHiding, DelaySeconds, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(AdventureCloneSpawnPoint, void,
                                  ({VORNAK_FIELD(AdventureCloneSpawnPoint, SpawnOrder, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    AnimatedMetagameSetter, void, ({}),
    ({VORNAK_ANIMATION_METHOD(AnimatedMetagameSetter, Set9_ArrivedInBattlecruiser, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(AnimatedMetagameSetter, Set11_StartedSpaceCombat, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(AnimatedMetagameSetter, Set12_DefeatedStoryMode, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(CutsceneMarker, void, ({}),
                                  ({VORNAK_ANIMATION_METHOD(CutsceneMarker, EnterCutscene, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(CutsceneMarker, ExitCutscene, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelEditorShowCredits, void, ({}),
                                  ({VORNAK_ANIMATION_METHOD(LevelEditorShowCredits, ShowCredits, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    PlayerLookAtTarget, void,
    ({VORNAK_FIELD(PlayerLookAtTarget, ActivationTrigger, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayerLookAtTarget, TimeBeforePanBack, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayerLookAtTarget, InstantlySnapFacing, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayerLookAtTarget, DisablePlayerInput, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(PlayerLookAtTarget, TriggerFromAnimation, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SetChapter4Completed, void, ({}),
                                  ({VORNAK_ANIMATION_METHOD(SetChapter4Completed, SetChapterCompleted,
                                                            CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(SetChapter4Completed, ShowUIMenu, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SetConsciousnessTransferCountFromAnimation, void,
    ({VORNAK_FIELD(SetConsciousnessTransferCountFromAnimation, ValueToSet, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(SetConsciousnessTransferCountFromAnimation, SetTheValue, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SpacewalkActivator, void,
                                  ({VORNAK_FIELD(SpacewalkActivator, CancelBodyPartImpactVelocity,
                                                 IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(SpacewalkActivator, Activate, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(SpacewalkActivator, Deactivate, CallFromAnimation{})}))

namespace {

// The value is passed on without comparing it with the current progress, so an animation played
// again sends the same step again.
void setProgress(MetagameProgress progress) {
  if (MetagameProgressManager* manager = MetagameProgressManager::Instance()) manager->SetProgress(progress);
}

void setHudVisible(bool visible) {
  if (GameUIRoot* root = GameUIRoot::Instance()) root->SetPlayerHUDVisible(visible);
}

// Every living robot that is a humanoid controller.
template <class F>
void forEachLivingMover(F&& apply) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  // A copy: nothing below changes who lives, but the list is not ours.
  const std::vector<engine::Ref<Character>> living = tracker->GetAllLivingCharacters();
  // Reaches the robots alive at the moment of the call. One that spawns later isn't touched until
  // the next call.
  for (const engine::Ref<Character>& character : living) {
    // Characters of other kinds, and handles that have become null, both give a null cast and are
    // passed over.
    if (auto* mover = dynamic_cast<FirstPersonMover*>(character.get())) apply(*mover);
  }
}

}  // namespace

// ---------------------------------------------------------------- clone spawn points

int AdventureCloneSpawnPoint::CompareBySpawnOrder(const AdventureCloneSpawnPoint* x,
                                                  const AdventureCloneSpawnPoint* y) {
  // Gives -1, 0 or 1: orders 1 and 3 give -1, 3 and 1 give 1, 2 and 2 give 0. Both pointers must
  // be non-null.
  if (x->SpawnOrder < y->SpawnOrder) return -1;
  return x->SpawnOrder > y->SpawnOrder ? 1 : 0;
}

std::vector<AdventureCloneSpawnPoint*> AdventureCloneSpawnPoint::GetSortedActiveSpawnPoints() {
  std::vector<AdventureCloneSpawnPoint*> points = engine::FindObjectsOfType<AdventureCloneSpawnPoint>();
  // A stable sort, so points with the same SpawnOrder keep the sequence in which they were found.
  std::stable_sort(points.begin(), points.end(),
                   [](const AdventureCloneSpawnPoint* x, const AdventureCloneSpawnPoint* y) {
                     return CompareBySpawnOrder(x, y) < 0;
                   });
  return points;
}

// ---------------------------------------------------------------- story progress

void AnimatedMetagameSetter::Set9_ArrivedInBattlecruiser() { setProgress(MetagameProgress::P8_SpawnedInBattleCruiser); }
void AnimatedMetagameSetter::Set11_StartedSpaceCombat() { setProgress(MetagameProgress::P11_StartedSpaceCombat); }
void AnimatedMetagameSetter::Set12_DefeatedStoryMode() { setProgress(MetagameProgress::P12_DefeatedStoryMode); }

void SetChapter4Completed::SetChapterCompleted() {
  // The HUD is hidden here and not shown again by this class; ShowUIMenu brings up the chapter
  // panel as a separate animation call.
  setHudVisible(false);
  setProgress(MetagameProgress::P10_ConqueredBattlecruiser);
}

void SetChapter4Completed::ShowUIMenu() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr) return;
  if (EndChapterPanel* panel = root->EndChapter4Panel.get()) panel->Show();
  // Comes after the panel is shown, so the cursor state is worked out with the panel already up.
  // It also runs when there is no panel.
  root->RefreshCursorEnabled();
}

void SetConsciousnessTransferCountFromAnimation::SetTheValue() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetNumConsciousnessTransfersLeft(ValueToSet);
}

// ---------------------------------------------------------------- cutscenes and credits

void CutsceneMarker::EnterCutscene() {
  CutSceneManager::SetIsInCutscene(true);
  setHudVisible(false);
}

void CutsceneMarker::ExitCutscene() {
  CutSceneManager::SetIsInCutscene(false);
  // Shows the HUD without regard to its state before EnterCutscene, so a HUD that was already
  // hidden by then becomes visible here.
  setHudVisible(true);
}

void LevelEditorShowCredits::ShowCredits() {
  // Outside story chapter 5 the call does nothing, neither achievement nor credits.
  if (!GameModeManager::IsStoryChapter5()) return;
  if (GameplayAchievementManager* achievements = GameplayAchievementManager::Instance())
    achievements->TryUnlockChapter5Insane();
  GameUIRoot* root = GameUIRoot::Instance();
  // The achievement has been tried by this point, so a missing UI root or credits object costs
  // only the crawl.
  if (root != nullptr && root->CreditsCrawl) root->CreditsCrawl->Show();
}

// ---------------------------------------------------------------- looking at a target

void PlayerLookAtTarget::Start() {
  // In editor mode the target isn't registered with its zones, so they don't turn the view while a
  // level is being built.
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, ActivationTrigger);
}

void PlayerLookAtTarget::ActivateFromTrigger(const std::string&) {
  if (gameObject() == nullptr) return;
  // Snapping ignores TimeBeforePanBack and DisablePlayerInput; both matter only for the pan, which
  // also returns by itself.
  if (InstantlySnapFacing) {
    CutSceneManager::InstantlySnapPlayerOrientationTo(transform());
  } else {
    CutSceneManager::PanToObjectAndBack(transform(), TimeBeforePanBack, DisablePlayerInput);
  }
}

std::vector<ToggleListOption> PlayerLookAtTarget::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool PlayerLookAtTarget::IsOptionSelected(const std::string& option, const std::string&) {
  // ActivationTrigger holds several zone IDs in one comma-separated string, so an option is looked
  // up as an entry of that list and not compared with the whole text.
  return IsCommaSeparatedEntry(ActivationTrigger, option);
}

// ---------------------------------------------------------------- space walks

void SpacewalkActivator::Activate() {
  if (!GameModeManager::SupportsSpaceWalks()) return;
  if (PhysicsManager* physics = PhysicsManager::Instance())
    physics->OverrideRigidbodyGravity(engine::Vector3{0.0f, 0.0f, 0.0f});
  // Zero gravity alone would leave the robots without footing, so each living one is switched to
  // mag boots and has its base speed set from its own MaxSpeed.
  forEachLivingMover([](FirstPersonMover& mover) {
    mover.IsUsingMagBoots = true;
    mover.OverrideBaseMoveSpeed(mover.MaxSpeed);
  });
  if (CancelBodyPartImpactVelocity) {
    if (SeveredVolumeGenerator* severed = SeveredVolumeGenerator::Instance()) severed->SetImpactVelocityCancelled(true);
  }
  // Set only after the mode test has passed, so Deactivate won't restore gravity that was never
  // overridden here.
  _hasActivated = true;
}

void SpacewalkActivator::Deactivate() {
  // A second Deactivate, or one without an Activate before it, stops here and leaves gravity and
  // boots alone.
  if (!GameModeManager::SupportsSpaceWalks() || !_hasActivated) return;
  _hasActivated = false;
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->RestoreRigidBodyGravity();
  // Goes over those living now, which can differ from those Activate reached: robots that spawned
  // in between lose their boots too.
  forEachLivingMover([](FirstPersonMover& mover) {
    mover.IsUsingMagBoots = false;
    mover.OverrideBaseMoveSpeed(mover.MaxSpeed);
  });
  // Cleared whatever CancelBodyPartImpactVelocity says, so changing that field during the walk
  // can't leave the cancelling switched on.
  if (SeveredVolumeGenerator* severed = SeveredVolumeGenerator::Instance()) severed->SetImpactVelocityCancelled(false);
}
