// Playtests across the scene reload, as the editors ask for them: a level is
// exported to a folder, the scene reloads for the main menu, the start-up
// starts the playtest from that folder, the player walks into the level's
// goal zone, whose win receiver wins the level, and the edited level records
// the version that was beaten; then the same for a challenge of that level
// exported by the challenge editor, which records its beaten version in the
// challenge editor's data. The director below stands in for the editors'
// buttons and the player's walk only.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "core/SceneTransitionManager.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/ChallengeEditorData.h"
#include "core/persistence/records/ExportedChallengeData.h"
#include "core/persistence/records/ExportedChallengeLevel.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Prelude.h"
#include "engine/Resources.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectTemplates.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {
namespace {

constexpr const char* kEditedLevel = "HeadlessPlaytest.json";
constexpr const char* kEditedChallengeID = "5d0c2f7a-headless-playtest";
// An index into DifficultyConfigurations, so the level needs at least two. Being 1 and not 0, it
// shows up a playtest that fell back to the first difficulty.
constexpr int kPlayedDifficulty = 1;
// Start and goal lie 16 m apart along z, so a player at the spawn point is not already standing at
// the goal's centre.
const Vector3 kStart(0.0f, 1.0f, -8.0f);
const Vector3 kGoal(0.0f, 1.0f, 8.0f);

// Held outside the director and the scene, so the results of both playtests outlive the reloads
// until succeeded() reads them.
struct PlaytestResult {
  bool levelPlaytestStarted = false;
  bool levelBeatenRecorded = false;
  bool challengePlaytestStarted = false;
  bool challengeBeatenRecorded = false;
} g_playtest;

// A placed object of the catalogue at a point, with its editable values.
struct Placed {
  std::shared_ptr<LevelEditorLevelObject> object = std::make_shared<LevelEditorLevelObject>();

  Placed(const char* path, const Vector3& at, int index) {
    // Takes what follows the last slash: "A/B/Zone" gives "Zone". With no slash, npos + 1 wraps to
    // 0 and the whole path is the name.
    const std::string name = std::string(path).substr(std::string(path).find_last_of('/') + 1);
    object->Name = name;
    object->UniqueIndex = index;
    object->LevelObjectEntry = std::make_shared<LevelObjectEntry>();
    object->LevelObjectEntry->PathUnderResources = path;
    object->LevelObjectEntry->DisplayName = name;
    object->Transform.Position = {at.x, at.y, at.z};
    // The identity rotation; x, y, z and w are given in that order.
    object->Transform.Rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    object->Transform.Scale = {1.0f, 1.0f, 1.0f};
    // Both lists are optional and must be made here, as Text and Flag push into them without a
    // check.
    object->CustomInspectorStringValues.emplace();
    object->CustomInspectorBoolValues.emplace();
  }
  // Returns the object itself so that calls can be chained. The chain ends in .object, whose
  // shared pointer is copied into the level and keeps the data alive after the temporary Placed is
  // gone.
  Placed& Text(const char* className, const char* field, const std::string& value) {
    auto holder = std::make_shared<CustomInspectorStringValue>();
    holder->ClassName = className;
    holder->FieldName = field;
    holder->Value = value;
    object->CustomInspectorStringValues->push_back(holder);
    return *this;
  }
  Placed& Flag(const char* className, const char* field, bool value) {
    auto holder = std::make_shared<CustomInspectorBoolValue>();
    holder->ClassName = className;
    holder->FieldName = field;
    holder->Value = value;
    object->CustomInspectorBoolValues->push_back(holder);
    return *this;
  }
};

// Our Courtyard made an adventure level away from the arena: the playtest
// spawn point at one end, a goal zone at the other that wins the level.
LevelEditorLevelData playtestLevel() {
  LevelEditorLevelData level =
      LevelEditorDataManager::ParseLevelText(*Resources::TryLoadText("Data/LevelEditorLevels/Courtyard"));
  level.LevelType = LevelType::Adventure;
  level.ArenaIsHidden = true;
  level.Title = "Headless playtest";
  // The copy gets an ID of its own, so it does not share one with the Courtyard it was parsed
  // from.
  level.AssignNewGeneratedUniqueID();
  // Every difficulty gets the same saved version, so that number makes no difference between the
  // played one and the others when the beaten marks are compared.
  for (LevelEditorDifficultyData& configuration : *level.DifficultyConfigurations) configuration.SavedVersionNumber = 3;
  auto& children = level.RootLevelObject->Children;
  // The three objects take 5000, 5001 and 5002. Another one should use index++ as well, so that
  // the indices stay distinct.
  int index = 5000;
  children.push_back(Placed(LevelObjectTemplates::PlaytestSpawnpoint, kStart, index++)
                         .Flag("LevelEditorPlaytestSpawnpoint", "IsActivated", true)
                         .object);
  // The ZoneID "Goal" is the link to the win receiver below, which names it in ActivationTriggers.
  // Changing one string without the other leaves the level without a way to win.
  children.push_back(Placed(LevelObjectTemplates::TriggerZone, kGoal, index++)
                         .Text("EnableAITrigger", "ZoneID", "Goal")
                         .Flag("EnableAITrigger", "OnlyTriggerOnce", true)
                         .object);
  // Placed 3 m above the zone, at (0, 4, 8). The receiver is set off by the zone's ID, so the
  // player does not have to reach it.
  children.push_back(Placed(LevelObjectTemplates::WinChallenge, kGoal + Vector3(0.0f, 3.0f, 0.0f), index++)
                         .Text("LevelEditorWinChallenge", "ActivationTriggers", "Goal")
                         .object);
  return level;
}

// One routine runs across both reloads, so the director has to outlive the scene. Managers fetched
// before a reload belong to the old scene and are fetched again after it.
class PlaytestDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // Null without a tracker as well as without a player, so it can be asked in the middle of a
  // reload.
  static Character* player() {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    return tracker != nullptr ? tracker->GetPlayer() : nullptr;
  }

  // The main menu's reload, then the first player of the game it starts.
  Routine ReloadAndWaitForThePlayer() {
    // Kept only to be compared: the old manager may still be the instance for some frames after
    // the exit is asked for, and its player would otherwise pass for the new one.
    const GameFlowManager* before = GameFlowManager::Instance();
    SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
    const float until = Time::time() + 30.0f;
    // The null test comes first, so that the loading state is asked of an existing manager. After
    // 30 s the wait gives up and the routine goes on.
    while ((GameFlowManager::Instance() == nullptr || GameFlowManager::Instance() == before || player() == nullptr ||
            GameFlowManager::Instance()->IsAsyncLoadingInProgress()) &&
           Time::time() < until)
      co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5f);
  }

  // The player walks into the goal; true once the level is won.
  Routine WalkIntoTheGoal(bool& won) {
    // With no player, won keeps the value the caller gave it, which is false. The reference stays
    // valid because the caller's coroutine is suspended, with its locals alive, until this one
    // ends.
    Character* robot = player();
    if (robot == nullptr) co_return;
    // Measured before the robot is moved. The distance is only logged and is no condition for
    // success.
    Debug::Log("[Playtest] the player starts {:.1f} m from the playtest spawn point",
               (robot->transform()->position() - kStart).magnitude());
    // The robot is set down in the zone in one step; no path is walked.
    robot->transform()->SetPosition(kGoal);
    const float until = Time::time() + 5.0f;
    while (!GameFlowManager::Instance()->HasWonRound() && Time::time() < until) co_await Wait::NextFrame();
    // Asked again because the loop also ends when its 5 s have run out.
    won = GameFlowManager::Instance()->HasWonRound();
    Debug::Log("[Playtest] the goal zone won the level: {}", won);
    // Leaves the game half a second after the win before the caller reads the saved records back.
    co_await Wait::Seconds(0.5f);
  }

  Routine LevelPlaytest() {
    LevelEditorDataManager* editor = LevelEditorDataManager::Instance();
    const LevelEditorLevelData level = playtestLevel();
    // The edited level has to be stored under this name first, because the win is looked for in
    // this file, not in the exported folder.
    editor->SaveLevelData(kEditedLevel, level);
    const std::string folder = editor->CreateExportedLevelFolder(level);
    // Set before the reload, since the new scene's start-up is what picks the folder up. The last
    // argument ties the playtest to the edited level.
    WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(folder, kPlayedDifficulty, kEditedLevel);
    Debug::Log("[Playtest] the level is exported to {}", folder);
    co_await ReloadAndWaitForThePlayer();
    LevelManager* levels = LevelManager::Instance();
    // All four must hold: the mode, the active flag, the level's ID and the difficulty. A normal
    // game started by the reload would not pass.
    g_playtest.levelPlaytestStarted = GameModeManager::IsLevelPlaytest() && WorkshopLevelManager::IsPlaytestActive() &&
                                      levels->GetLastSpawnedLevelID() == "workshop-playtest" &&
                                      levels->GetCurrentWorkshopLevelDifficultyIndex() == kPlayedDifficulty;
    Debug::Log("[Playtest] after the reload the level playtest started: {} (level {}, difficulty {})",
               g_playtest.levelPlaytestStarted, levels->GetLastSpawnedLevelID(),
               levels->GetCurrentWorkshopLevelDifficultyIndex());
    bool won = false;
    co_await WalkIntoTheGoal(won);
    // Loaded anew through the new scene's manager; the level built above was never marked as
    // beaten.
    const LevelEditorLevelData saved = LevelEditorDataManager::Instance()->LoadLevelData(kEditedLevel);
    const auto& configurations = *saved.DifficultyConfigurations;
    // Each difficulty must be beaten exactly when it is the played one. With three, the beaten
    // marks must read false, true, false; if index 0 were beaten too, the first comparison would
    // give false and &= would keep it so.
    bool onlyPlayedBeaten = true;
    for (std::size_t i = 0; i < configurations.size(); ++i)
      onlyPlayedBeaten &= configurations[i].IsBeaten() == (static_cast<int>(i) == kPlayedDifficulty);
    g_playtest.levelBeatenRecorded = won && onlyPlayedBeaten;
    Debug::Log("[Playtest] the edited level records difficulty {} beaten (version {}), the others not: {}",
               kPlayedDifficulty, configurations[kPlayedDifficulty].BeatenVersionNumber, onlyPlayedBeaten);
    // Cleared before the challenge playtest, whose reload would otherwise begin with the level
    // playtest still marked as active.
    WorkshopLevelManager::SetPlaytestActive(false);  // as the pause menu's main-menu button does
  }

  Routine ChallengePlaytest() {
    ChallengeEditorData edited;
    auto challenge = std::make_shared<LevelEditorChallengeData>();
    challenge->UniqueChallengeID = kEditedChallengeID;
    challenge->SavedVersionNumber = 2;
    edited.Challenges.push_back(challenge);
    // The challenge must be in the editor's data before the playtest, as that is where the beaten
    // version is looked for afterwards. Only its ID and saved version are filled in.
    ChallengeEditorDataManager::SaveSpecifiedData(edited);
    const std::string folder = Paths::temporaryCachePath() + "/HeadlessExportedChallenge";
    Files::CreateDirectory(folder);
    ExportedChallengeData exported;
    exported.Title = "Headless challenge";
    // Must agree with the level files written below: one level, so only level0.json.
    exported.NumLevels = 1;
    Files::WriteAllText(folder + "/" + WorkshopChallengeManager::ExportedDataFileName,
                        JsonMapping::Serialize(exported, JsonSettings::Typed()));
    ExportedChallengeLevel level;
    // A second call builds a fresh level with another new ID, so nothing is shared with the level
    // playtest.
    level.LevelData = std::make_shared<LevelEditorLevelData>(playtestLevel());
    level.DifficultyIndex = 0;
    Files::WriteAllText(folder + "/level0.json", LevelJsonText::Serialize(level));
    // The folder says what to play and the ID which stored challenge the win belongs to.
    WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath(folder, kEditedChallengeID);
    Debug::Log("[Playtest] the challenge is exported to {}", folder);
    co_await ReloadAndWaitForThePlayer();
    g_playtest.challengePlaytestStarted =
        WorkshopChallengeManager::IsWorkshopChallengePlaytest() &&
        LevelManager::Instance()->GetLastSpawnedLevelID() == "workshop-ChallengeEditorPlaytest-level0";
    Debug::Log("[Playtest] after the reload the challenge playtest started: {} (level {})",
               g_playtest.challengePlaytestStarted, LevelManager::Instance()->GetLastSpawnedLevelID());
    bool won = false;
    co_await WalkIntoTheGoal(won);
    const std::optional<ChallengeEditorData> saved = ChallengeEditorDataManager::TryLoadChallengeEditorData();
    // The order of the tests matters: the data must have loaded and hold a challenge before the
    // first is read. Index 0 is ours, as it was the only one saved.
    g_playtest.challengeBeatenRecorded = won && saved && !saved->Challenges.empty() && saved->Challenges[0]->IsBeaten();
    Debug::Log("[Playtest] the challenge editor's data records the challenge beaten: {}",
               g_playtest.challengeBeatenRecorded);
  }

  // The playtests run one after the other because each reloads the scene. A failed one only leaves
  // its flags false, and the next is still tried.
  Routine Run() {
    co_await WaitForTitleScreen();
    co_await LevelPlaytest();
    co_await ChallengePlaytest();
  }
};

bool succeeded() {
  return g_playtest.levelPlaytestStarted && g_playtest.levelBeatenRecorded && g_playtest.challengePlaytestStarted &&
         g_playtest.challengeBeatenRecorded;
}

const HeadlessScenarioRegistration kScenario({
    "playtest",
    "a level and then a challenge exported by the editors, each played after the scene reload, won in its goal "
    "zone and recorded as beaten (60 seconds)",
    60.0,
    nullptr,
    [] {
      // Cleared before the director starts, so flags of an earlier run in the same process cannot
      // count for this one.
      g_playtest = PlaytestResult();
      StartLevelMakingRun<PlaytestDirector>("vornak-playtest", "PlaytestDirector");
    },
    &succeeded,
    &EndLevelMakingRun,
    "a playtest did not start after the reload, was not won in its goal zone or its beaten version was not recorded",
});

}  // namespace
}  // namespace vornak::headless
