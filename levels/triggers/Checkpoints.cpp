/*
 * Saves progress at checkpoints and prepares the player's next spawn from what was saved. Both
 * checkpoint types work in two steps: before the spawn they settle the character, the transfer
 * state and, for the story, the visible sections; after it they fire their own zone at the end of
 * the frame. The adventure checkpoint passes its choice of character model through the game data,
 * where GetCharacterModel reads it back. The checkpoint computer supplies the animation, sounds,
 * speech and transfer count of a take-over, each called separately by a level animation.
 */
#include "levels/triggers/Checkpoints.h"

#include <memory>

#include "ai/controllers/AIManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/HumanFactSet.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/data/LevelGuid.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

// A colour index from a level file must name the default (0) or a colour of
// the table; anything else keeps the template's value.
bool colorInTable(const engine::Behaviour&, int value) {
  // The upper bound is inclusive because the values are shifted by one: with 10 colours, 10 is
  // valid and names table index 9.
  return value >= 0 && value <= HumanFactsManager::GetNumFavColors();
}

}  // namespace

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    AdventureCheckPoint, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(AdventureCheckPoint, CheckPointID, IncludeInLevelEditor::Plain(true)),
      VORNAK_FIELD(AdventureCheckPoint, RespawnToCurrentSections, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AdventureCheckPoint, RespawnToCheckpointsSections, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AdventureCheckPoint, ActivationTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AdventureCheckPoint, OverrideCharacterModel, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AdventureCheckPoint, CharacterModel, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(AdventureCheckPoint, Color, IncludeInLevelEditor::Plain()).WithIndexCheck(colorInTable)}),
    ({VORNAK_ANIMATION_METHOD(AdventureCheckPoint, SaveCheckPointData, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    StoryCheckpoint, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(StoryCheckpoint, IsFirstCheckpoint, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(StoryCheckpoint, PreserveEnemyTypeAndTransferCount, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(StoryCheckpoint, DontSpawnPlayer, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(StoryCheckpoint, SpawnStoryAlly, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(StoryCheckpoint, MindTransferToNearestEnemy, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(StoryCheckpoint, RestoreTransferTypeFromSnapshot, IncludeInLevelEditor::Plain())}),
    ({}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    CheckpointComputer, SimpleTriggerReceiver,
    ({VORNAK_FIELD(CheckpointComputer, CheckpointSpeech, IncludeInLevelEditor::Plain(false, true))}),
    ({VORNAK_ANIMATION_METHOD(CheckpointComputer, PlayHackingAnimation, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(CheckpointComputer, ResetTransferCount, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(CheckpointComputer, PlayHackingSound, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(CheckpointComputer, PlayTakeOverSound, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(CheckpointComputer, PlaySpeech, CallFromAnimation{})}))

// ---------------------------------------------------------------- adventure checkpoint

void AdventureCheckPoint::Start() {
  LevelEditorBaseTrigger::Start();
  if (GameFlowManager::IsInEditorMode()) {
    // An ID loaded with the level is kept, because saved progress refers to the checkpoint by it.
    // Otherwise a new one is made even if the field is filled, so a copy does not share the ID of
    // its source.
    if (CheckPointID.empty() || !wasLoadedFromSaveFile()) {
      CheckPointID = LevelGuid::NewGuidText();
      // The placed object keeps its own inspector value, which has to follow the field.
      if (ObjectPlacedInLevel* placed = placedObject())
        placed->SetCustomInspectorStringValue(GetLevelEditorFieldTable().ShortName, "CheckPointID", CheckPointID);
    }
    return;
  }
  RegisterReceiverWithZones(this, ActivationTriggers);
}

// Records what a later respawn needs. If both section switches are set, RespawnToCurrentSections
// wins; with neither, the sections saved earlier stay as they are.
void AdventureCheckPoint::SaveCheckPointData() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // The counterpart of the restore in OnPlayerAboutToSpawn, under the same game mode condition.
  if (GameModeManager::ConsciousnessTransferToKillerEnabled()) data->SaveMindTransferTypeSnapshot();
  if (RespawnToCurrentSections) {
    if (LevelSectionManager* sections = LevelSectionManager::Instance()) sections->SaveCurrentlyVisibleSections();
  } else if (RespawnToCheckpointsSections) {
    const SectionMember* member = GetComponent<SectionMember>();
    // Without a SectionMember an empty list is stored, which replaces the sections saved before.
    data->SetSectionsVisible(member != nullptr ? member->GetSectionGUIDs() : std::vector<std::string>{});
  }
  // From here on the saved ID is no longer empty, and OnPlayerAboutToSpawn stops treating a spawn
  // as the start of the adventure.
  data->SetAdventureCheckPointID(CheckPointID);
}

void AdventureCheckPoint::OnPlayerAboutToSpawn() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // No saved ID means that no checkpoint was reached yet: the upgrades are reset and no snapshot
  // is restored. Otherwise the upgrades are kept.
  const bool startsFromBeginning = data->GetAdventureCheckpointID().empty();
  if (GameModeManager::ConsciousnessTransferToKillerEnabled() && !startsFromBeginning)
    data->RestoreMindTransferTypeSnapshot();
  if (startsFromBeginning) data->ResetPlayerUpgrades();

  std::shared_ptr<HumanFactSet> facts = data->GetHumanFacts();
  if (OverrideCharacterModel) {
    data->SetAdventureCharacterModelOverride(CharacterModel);
    // 0 asks for the model's default colour, so the favourite colour is ignored and the human
    // facts stay untouched.
    if (Color == 0) {
      data->SetIgnoreFavouriteColor(true);
    } else {
      // Cleared explicitly, since an earlier spawn with the default colour may have left the flag
      // set.
      data->SetIgnoreFavouriteColor(false);
      if (facts == nullptr) facts = std::make_shared<HumanFactSet>();
      // Color counts from 1 and the table from 0: a Color of 3 stores index 2.
      facts->FavouriteColorIndex = Color - 1;
      data->SetHumanFacts(facts);
    }
    return;
  }
  // Model 0 is written even when the player's own skin is not used, so that an override from an
  // earlier checkpoint does not linger.
  int model = 0;
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings != nullptr && settings->GetUseSkinInSingleplayer()) {
    model = settings->GetMultiplayerCharacterModelIndex();
    // The setting is shifted by one as well: 0 becomes -1, which leaves the saved favourite colour
    // alone.
    const int color = settings->GetMultiplayerFavColorIndex() - 1;
    if (facts == nullptr) facts = std::make_shared<HumanFactSet>();
    if (color >= 0) facts->FavouriteColorIndex = color;
    data->SetHumanFacts(facts);
  }
  data->SetAdventureCharacterModelOverride(model);
}

void AdventureCheckPoint::OnPlayerSpawned() { StartRoutine(FireCheckpointZoneAtEndOfFrame(this)); }

// Shared by both checkpoint types. The zone is held through a Ref and looked up again after the
// wait, because it may be destroyed before the frame ends.
engine::Routine FireCheckpointZoneAtEndOfFrame(engine::Ref<LevelEditorBaseTrigger> zone) {
  co_await engine::Wait::EndOfFrame();
  if (LevelEditorBaseTrigger* live = zone.get()) live->triggerAllReceiversAndEnemies(false);
}

// Returns the model for the index that OnPlayerAboutToSpawn stored, so that step has to run first
// for this checkpoint's choice to count.
const engine::Template* AdventureCheckPoint::GetCharacterModel() const {
  GameDataManager* data = GameDataManager::Instance();
  const MultiplayerCharacterCustomizationManager* models = MultiplayerCharacterCustomizationManager::Instance();
  if (data == nullptr || models == nullptr) return nullptr;
  return models->GetCharacterModel(data->GetAdventureCharacterModelOverride());
}

std::vector<ToggleListOption> AdventureCheckPoint::GetOptions(const std::string& fieldName) {
  if (fieldName == "ActivationTriggers") return AIManager::GetEnableAIZoneIDOptions();
  return {};
}

bool AdventureCheckPoint::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  return fieldName == "ActivationTriggers" && IsCommaSeparatedEntry(ActivationTriggers, option);
}

DropdownOptionList AdventureCheckPoint::GetDropdownOptions(const std::string& fieldName) {
  const MultiplayerCharacterCustomizationManager* models = MultiplayerCharacterCustomizationManager::Instance();
  if (models == nullptr) return {};
  if (fieldName == "CharacterModel") return models->GetCharacterModelDropdownOptions(true);
  if (fieldName == "Color") return models->GetColorDropdownOptions(false);
  return {};
}

// ---------------------------------------------------------------- story checkpoint

void StoryCheckpoint::OnEnable() {
  LevelEditorBaseTrigger::OnEnable();
  // Being enabled is what saves the player's character here, in play and in chapter 4 only;
  // checkpoints that spawn the story ally are left out.
  if (GameFlowManager::IsInEditorMode() || SpawnStoryAlly || !GameModeManager::IsStoryChapter4()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  // An enable before the player has spawned, or after the player's death, must not replace the
  // character saved for this checkpoint.
  if (player == nullptr || !player->IsAlive()) return;
  // DisplayName is the key under which OnPlayerAboutToSpawn looks the character up again, so two
  // checkpoints with the same name would share one record.
  if (GameDataManager* data = GameDataManager::Instance()) data->SaveStoryCheckpointCharacter(DisplayName);
}

// Clears the player's armor in every case, then settles the robot type and transfers, and finally
// the sections. The last part is skipped if the checkpoint is no SectionMember.
void StoryCheckpoint::OnPlayerAboutToSpawn() {
  ArmorManager::ClearPlayerArmorData();
  GameDataManager* data = GameDataManager::Instance();
  if (!PreserveEnemyTypeAndTransferCount) {
    // The type used when there is no game data; it is also handed to the lookup as its fallback.
    const EnemyType fallback = IsFirstCheckpoint ? EnemyType::Swordsman1 : EnemyType::Spear1;
    const EnemyType type = data != nullptr ? data->GetStoryCheckpointEnemyType(DisplayName, fallback) : fallback;
    if (MetagameProgressManager* progress = MetagameProgressManager::Instance())
      progress->SetCharacterTypeAndTransfersToStartOfChapter4(type);
  } else if (RestoreTransferTypeFromSnapshot && data != nullptr) {
    // RestoreTransferTypeFromSnapshot counts only together with PreserveEnemyTypeAndTransferCount;
    // in the other branch the type has just been set afresh.
    data->RestoreMindTransferTypeSnapshot();
  }
  LevelSectionManager* sections = LevelSectionManager::Instance();
  const SectionMember* member = GetComponent<SectionMember>();
  if (sections == nullptr || member == nullptr) return;
  const std::vector<std::string> guids = member->GetSectionGUIDs();
  // Hiding everything has to come before showing the checkpoint's own sections, or they would
  // vanish too. It is done only if the first GUID is filled in, because otherwise the level could
  // end up with nothing visible. When this step is skipped, the sections are added to those
  // already showing.
  if (!guids.empty() && !guids.front().empty() && GameModeManager::ShouldOnlyShowCheckpointSectionsOnLoad())
    sections->SetAllShowing(false);
  for (const std::string& guid : guids) sections->SetShowing(guid, true);
}

void StoryCheckpoint::OnPlayerSpawned() { StartRoutine(FireCheckpointZoneAtEndOfFrame(this)); }

void StoryCheckpoint::TriggerMindTransferToNearestEnemy() { StartRoutine(mindTransferToNearestEnemy()); }

engine::Routine StoryCheckpoint::mindTransferToNearestEnemy() {
  co_await engine::Wait::Seconds(0.5f);
  // Distance is measured from the checkpoint, not from the player.
  const auto closest = [this]() -> FirstPersonMover* {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    return tracker != nullptr ? tracker->GetClosestLivingEnemyMindTransferTarget(transform()->position()) : nullptr;
  };
  // Kept as a Ref because the routine sleeps between frames, and the robot may be destroyed in the
  // meantime.
  engine::Ref<FirstPersonMover> target = closest();
  // The robot may die or go while it is being set up: the next closest
  // living one is taken instead, and none left ends the transfer.
  while (true) {
    FirstPersonMover* robot = target.get();
    if (robot == nullptr) co_return;
    if (!robot->IsAlive()) {
      // The replacement is tested at once, without losing a frame; if there is none, the next pass
      // ends the routine.
      target = closest();
      continue;
    }
    if (robot->IsInitialized()) break;
    // Only a living robot that is still being set up gets here, and it is checked again from the
    // top one frame later.
    co_await engine::Wait::EndOfFrame();
  }
  // There is no wait between the checks that ended the loop and this line, so the target still
  // exists and is alive.
  FirstPersonMover* robot = target.get();
  robot->SetToBeMainPlayer();
  robot->MatchSpeedAndUpgradesToPlayerAfterTransfer(false);
  robot->OnMindTransferFinished(false);
}

// ---------------------------------------------------------------- checkpoint computer

void CheckpointComputer::playState(const char* state) {
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

void CheckpointComputer::OnEnable() {
  SimpleTriggerReceiver::OnEnable();
  // The flag also gates PlayHackingAnimation: while it is false the computer shows "Hacked" and
  // cannot be taken over, and once true it shows "Unhacked" and can be.
  playState(_hasBeenDisabled ? "Unhacked" : "Hacked");
}

void CheckpointComputer::PlayHackingAnimation() {
  if (!_hasBeenDisabled) return;
  playState("TakeOver");
  // The effect in the UI is optional; without a template the animator state still plays.
  if (UITemplate == nullptr) return;
  const GameUIRoot* ui = GameUIRoot::Instance();
  engine::GameObject* effect =
      engine::Instantiate(*UITemplate, ui != nullptr ? ui->InstantiatedUIObject.get() : nullptr);
  if (effect == nullptr) return;
  effect->transform()->SetAsFirstSibling();
  auto* follow = effect->GetComponent<FollowWorldTransform>();
  // A follower already on the template is reused, so that two of them do not steer the same
  // object.
  if (follow == nullptr) follow = effect->AddComponent<FollowWorldTransform>();
  // The effect lives under the UI root, and this ties it to a point in the world.
  follow->SetTargetTransform(VFXSpawnPosition.get());
  follow->BaseScaleMultiplier = 1.0f;
}

void CheckpointComputer::ResetTransferCount() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetNumConsciousnessTransfersLeft(TransferValueToSet);
}

namespace {
// Clips are found by name, so the text must match the library's entry exactly. A missing library,
// manager or clip means silence, not an error.
void playGlobal(const char* clipName) {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr) return;
  if (const AudioClipDefinition* clip = library->GetAudioClip(clipName))
    audio->PlayClipGlobal(*clip, 0.0f, false, 1.0f);
}
}  // namespace

void CheckpointComputer::PlayHackingSound() { playGlobal("HackingIntro"); }
void CheckpointComputer::PlayTakeOverSound() { playGlobal("HackingSucess"); }

void CheckpointComputer::PlaySpeech() {
  // Speech is optional: an empty field makes the call do nothing.
  if (CheckpointSpeech.empty()) return;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlayOneOffAudioClip(CheckpointSpeech, 0.0f);
}
