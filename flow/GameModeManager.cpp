/*
 * Answers yes-or-no questions about the current game for the rest of the program, by combining the
 * running mode with story progress, level, challenge, settings and network state. It keeps no
 * state of its own: answers are worked out from the managers at the moment of the call, so they
 * can change between two calls in one frame. Small helpers at the top wrap managers that may not
 * exist yet and supply a fallback, and the broader rules are built from the narrower ones. A
 * change to a basic test such as IsChallenge or IsCoop therefore reaches many rules further down.
 */
#include "flow/GameModeManager.h"

#include "arena/ArenaLiftManager.h"
#include "core/GameVersionManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/settings/SettingsManager.h"

namespace {

// Without the manager the story counts as not begun, so a Story game then passes for chapter 1 and
// the later chapters answer false.
MetagameProgress progress() {
  const MetagameProgressManager* manager = MetagameProgressManager::Instance();
  return manager != nullptr ? manager->GetProgress() : MetagameProgress::P0_None;
}

// These two are exact opposites, the first including the value itself. Chapter ranges pair them as
// "from here, up to but not including there", which relies on the enum's values rising with the
// story.
bool progressReached(MetagameProgress value) { return progress() >= value; }
bool progressBelow(MetagameProgress value) { return progress() < value; }

bool hasModifier(GameplayModifierType modifier) {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges != nullptr && challenges->HasGameplayModifier(modifier);
}

// Null both without a level manager and when the manager has no current description, so callers
// test the pointer before use.
const LevelDescription* currentLevel() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
}

bool isEndlessOrTwitch() { return GameModeManager::Is(GameMode::Endless) || GameModeManager::Is(GameMode::Twitch); }

DifficultyLevel storyDifficulty() {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetStoryDifficultyLevel() : DifficultyLevel::Normal;
}

}  // namespace

// None stands both for a missing flow manager and for a flow manager in which no mode has been
// set.
GameMode GameModeManager::CurrentMode() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr ? flow->GetCurrentGameMode() : GameMode::None;
}

// --- Mode identity and groups ---

bool GameModeManager::IsChallenge() {
  const GameMode mode = CurrentMode();
  return mode == GameMode::Challenge || mode == GameMode::CoopChallenge;
}

bool GameModeManager::IsCoop() {
  const GameMode mode = CurrentMode();
  return mode == GameMode::EndlessCoop || mode == GameMode::CoopChallenge;
}

bool GameModeManager::IsMultiplayer() {
  switch (CurrentMode()) {
    case GameMode::MultiplayerDuel:
    case GameMode::BattleRoyale:
    case GameMode::EndlessCoop:
    case GameMode::CoopChallenge: return true;
    default: return false;
  }
}

bool GameModeManager::IsNonCoopMultiplayer() {
  const GameMode mode = CurrentMode();
  return mode == GameMode::MultiplayerDuel || mode == GameMode::BattleRoyale;
}

bool GameModeManager::IsInLevelEditorOrTakingScreenshots() {
  return IsInLevelEditor() || LevelEditorScreenshotManager::_isScreenshotting;
}

bool GameModeManager::IsCurrentLevelHidingTheArena() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsCurrentLevelHidingTheArena();
}

// Adventure mode always counts. Playtests and challenges, co-op ones included, count only while
// their level hides the arena, so the answer can change from one level to the next within a run.
bool GameModeManager::IsAdventureLevel() {
  if (Is(GameMode::Adventure)) return true;
  return (IsLevelPlaytest() || IsChallenge()) && IsCurrentLevelHidingTheArena();
}

bool GameModeManager::IsWorkshopChallenge() { return WorkshopChallengeManager::IsWorkshopChallengeLoaded(); }

// Tests the level's IsWorkshopLevel flag, while the next method tests IsLevelEditorLevel and also
// rules out console and mobile builds; the two are not interchangeable.
bool GameModeManager::IsPlayingWorkshopLevel() {
  if (!isEndlessOrTwitch() || !UsesWorkshopLevelsInEndlessMode()) return false;
  const LevelDescription* level = currentLevel();
  return level != nullptr && level->IsWorkshopLevel();
}

bool GameModeManager::IsPlayingWorkshopLevelInEndlessOrTwitch() {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return false;
  if (!isEndlessOrTwitch() || !UsesWorkshopLevelsInEndlessMode()) return false;
  const LevelDescription* level = currentLevel();
  return level != nullptr && level->IsLevelEditorLevel();
}

bool GameModeManager::IsEndlessCoopInviteMatch() {
  return IsEndlessCoop() && MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopMatch();
}

bool GameModeManager::IsCoopChallengeInviteMatch() {
  return IsCoop() && MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopChallengeMatch();
}

bool GameModeManager::IsWaitingForCoopMatchToStart() { return IsCoop() && !MultiplayerMatchManager::IsMatchStarted(); }

bool GameModeManager::IsEndlessChallenge() { return GameFlowManager::IsGameModeEndlessChallenge(); }

// The default case is needed because an endless challenge runs under a challenge mode, which the
// mode number alone can't tell apart from other challenges.
bool GameModeManager::IsEndlessFamily() {
  switch (CurrentMode()) {
    case GameMode::Endless:
    case GameMode::EndlessCoop:
    case GameMode::Twitch: return true;
    default: return IsEndlessChallenge();
  }
}

// --- Story chapters ---

bool GameModeManager::IsStoryChapter1() {
  // The chapter tests share their borders, so no progress value lies in two chapters: P7 ends
  // chapter 3 and starts chapter 4, P10 ends 4 and starts 5. Values from P2 up to P5 match none of
  // the chapter tests here.
  return Is(GameMode::Story) && progressBelow(MetagameProgress::P2_FirstHumanEscaped);
}

bool GameModeManager::IsStoryChapter3() {
  return Is(GameMode::Story) && progressReached(MetagameProgress::P5_DestroyedAlphaCentauri) &&
         progressBelow(MetagameProgress::P7_CompletedTowerAssault);
}

bool GameModeManager::IsStoryChapter4() {
  return Is(GameMode::Story) && progressReached(MetagameProgress::P7_CompletedTowerAssault) &&
         progressBelow(MetagameProgress::P10_ConqueredBattlecruiser);
}

bool GameModeManager::IsStoryChapter5() {
  return Is(GameMode::Story) && progressReached(MetagameProgress::P10_ConqueredBattlecruiser);
}

// Spans P5 up to but not including P10, the two chapters joined at P7; moving an outer border of
// either means moving it here as well.
bool GameModeManager::IsChapter3Or4() {
  return Is(GameMode::Story) && progressReached(MetagameProgress::P5_DestroyedAlphaCentauri) &&
         progressBelow(MetagameProgress::P10_ConqueredBattlecruiser);
}

bool GameModeManager::IsStoryModeAfterChapter3() {
  return Is(GameMode::Story) && progressReached(MetagameProgress::P5_DestroyedAlphaCentauri);
}

// Equality, not a range: the answer turns false as soon as progress moves past P7, though chapter
// 4 itself goes on until P10.
bool GameModeManager::ShouldShowChapter4TransferMessage() {
  return Is(GameMode::Story) && progress() == MetagameProgress::P7_CompletedTowerAssault;
}

bool GameModeManager::EmperorCanBeVisible() {
  // The progress test is not tied to Story mode, so once P1 is reached the answer is true in any
  // mode. The modes listed after it don't depend on progress.
  return progressReached(MetagameProgress::P1_EmperorArrived) || Is(GameMode::Endless) || Is(GameMode::Twitch) ||
         IsChallenge();
}

bool GameModeManager::ShouldReduceSpaceCombatDifficulty() {
  return IsStoryChapter5() && storyDifficulty() == DifficultyLevel::Normal;
}

bool GameModeManager::ShouldSpaceCombatDifficultyBeInsane() {
  return IsStoryChapter5() && storyDifficulty() == DifficultyLevel::Insane;
}

// --- Saved data ---

bool GameModeManager::ShouldResetGameDataOnLoss() {
  // Data is kept only when the level hides the arena and the game is a story, adventure, playtest
  // or challenge one. A playtest in the visible arena fails the first test and resets below, and
  // so does an endless run, whatever its level hides.
  if (Is(GameMode::Story) || IsAdventureLevel() || IsChallenge()) return !IsCurrentLevelHidingTheArena();
  return true;
}

// --- Level sets, level choice and loading ---

bool GameModeManager::GetsNextLevelBasedOnSequentialLevelID() {
  return Is(GameMode::Story) || GameFlowManager::IsGameModeChallengeWithCustomLevels();
}

bool GameModeManager::UsesEndlessModeLevels() {
  // None is included, so endless levels are also used before any mode is set. Twitch is not,
  // although IsEndlessFamily counts it as endless.
  switch (CurrentMode()) {
    case GameMode::None:
    case GameMode::Endless:
    case GameMode::EndlessCoop: return true;
    default: return IsEndlessChallenge();
  }
}

// Custom challenge levels come from one of two sources; excluding the workshop here keeps both
// from claiming the same challenge.
bool GameModeManager::UsesChallengeModeCustomLevels() {
  return GameFlowManager::IsGameModeChallengeWithCustomLevels() && !UsesWorkshopChallengeLevels();
}

// Asks whether the settings support workshop levels at all, with playtests excluded. It doesn't
// check for an endless mode, so callers add that test themselves.
bool GameModeManager::UsesWorkshopLevelsInEndlessMode() {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr && settings->SupportsWorkshopLevelsInEndlessMode() && !IsLevelPlaytest();
}

// Reads the chosen policy rather than support: true for workshop levels alone or mixed with normal
// ones. Challenges are refused whatever the policy says.
bool GameModeManager::UseWorkshopLevelsInEndless() {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr || IsChallenge()) return false;
  const WorkshopinEndlessPolicy policy = settings->GetWorkshopInEndlessPolicy();
  return policy == WorkshopinEndlessPolicy::OnlyWorkshop ||
         policy == WorkshopinEndlessPolicy::BothWorkshopAndNormalLevels;
}

bool GameModeManager::SpawnsFromEnemyCounts() {
  const LevelManager* levels = LevelManager::Instance();
  // A missing level manager counts as a normal level, so enemy counts stay the default source.
  return levels == nullptr || !levels->IsWorkshopLevel();
}

bool GameModeManager::CanSpawnEnemies() {
  // A client's enemies are the server's: it never spawns its own, whatever the mode.
  if (engine::net::Network::IsClient()) return false;
  // In online modes only a co-op server spawns; duels and battle royale get no enemies from here
  // even on the server. This has to come before the last line, which would allow them.
  if (IsMultiplayer()) return IsCoop() && engine::net::Network::IsServer();
  // Twitch games spawn this way only while a level-editor level is being played, which on console
  // and mobile builds is never the case.
  if (IsTwitchMode()) return IsPlayingWorkshopLevelInEndlessOrTwitch();
  return true;
}

bool GameModeManager::CanSkipCurrentLevel() {
  if (GameVersionManager::IsConsoleOrMobileBuild()) return false;
  // Twitch games may skip any level, endless ones only a level-editor level. On top of that a
  // player must be alive, so nothing can be skipped once the last one has died.
  if (!IsTwitchMode() && !IsPlayingWorkshopLevelInEndlessOrTwitch()) return false;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr && tracker->IsAnyPlayerAlive();
}

bool GameModeManager::CannotGenerateLevelObjectManifest() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Note the negative sense: false, meaning a manifest can be generated, comes only in Endless
  // mode, and a missing flow manager counts as cannot.
  return flow == nullptr || flow->GetCurrentGameMode() != GameMode::Endless;
}

// --- Spawning, clones and combat start ---

bool GameModeManager::ShouldEnemiesSpawnActive() {
  // Duels and battle royale don't wait for the lift. Elsewhere enemies start active only if the
  // lift is headed for or at the arena and no clone is awaited. A missing lift manager gives
  // false, while a missing flow manager merely drops the clone condition.
  if (IsNonCoopMultiplayer()) return true;
  const GameFlowManager* flow = GameFlowManager::Instance();
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  return (flow == nullptr || !flow->IsWaitingToSpawnClone()) && lift != nullptr &&
         lift->GetLiftTarget() == ArenaLiftPosition::Arena;
}

bool GameModeManager::ConsciousnessTransferToKillerEnabled() {
  // The challenge modifier is enough by itself in any mode; the level tag counts only in Story,
  // and it is read from the level spawned last.
  if (hasModifier(GameplayModifierType::TransferConsciousnessToKiller)) return true;
  const LevelManager* levels = LevelManager::Instance();
  return Is(GameMode::Story) && levels != nullptr &&
         levels->LastSpawnedLevelHasTag(LevelTags::TransferConsciousnessToKiller);
}

// --- Robots, damage and the world ---

bool GameModeManager::UsesMultiplayerSpeedMultiplier() {
  return hasModifier(GameplayModifierType::SwordIsGreatsword) || IsNonCoopMultiplayer();
}

bool GameModeManager::ShouldCameraLookAtPlayerKiller() {
  // Once the duel is settled the camera is released from the killer, even though the mode is still
  // a duel.
  return IsMultiplayerDuel() && !GameFlow1v1Manager::IsMatchSettled();
}

// --- Speech, result screens and on-screen information ---

bool GameModeManager::UsesChallengePlaytestRoundInfoWarning() {
  return UsesWorkshopChallengeLevels() && WorkshopChallengeManager::IsWorkshopChallengePlaytest();
}

bool GameModeManager::UsesPlaytestRoundInfoPanel() {
  return IsLevelPlaytest() && !CutSceneManager::IsCapturingGameFootage();
}

bool GameModeManager::ShouldCreateNameTagsForOtherPlayers() {
  if (!IsMultiplayer()) return false;
  const SettingsManager* settings = SettingsManager::Instance();
  // Missing settings count as a visible interface, so name tags appear unless hiding was
  // explicitly chosen.
  return settings == nullptr || !settings->ShouldHideGameUI();
}
