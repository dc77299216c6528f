/*
 * Supplies 260 event names as compile-time C strings, then gathers the same strings into one table
 * that can be walked or searched. Nothing here sends or receives an event; the header only
 * provides the keys. Every name appears twice, first as a named constant and then as an element of
 * All, whose string views are built from those constants during compilation. All has to come last,
 * because an initializer at class scope can use only members declared above it. The table length
 * is written by hand, so adding or removing an event means changing the constant, the list and the
 * number 260 together.
 */
#pragma once
// The names of the events carried by the event bus, one constant per event.
// The string alone identifies an event; every dispatcher and listener of an
// event passes the same constant.

#include <array>
#include <string_view>

// Every member is static and constexpr, so the names are used through the class name and no object
// is needed. Their values are fixed before the program runs, which makes them usable from the
// initializers of other static objects. Static constexpr members are implicitly inline from C++17
// on, the standard that brought std::string_view, so many source files can include this header
// without a separate definition elsewhere.
class GlobalEvents {
 public:
  // As the type is const char*, applying == to two names compares addresses, not letters. Equal
  // literals in different places may or may not share storage, so an address test can succeed in
  // one case and fail in another. Wrapping one side in std::string_view compares the text. A
  // container keyed on const char* has the same trap, since its default hash or ordering works on
  // the pointer.
  static constexpr const char* RemoteVersionLoaded = "RemoteVersionLoaded";
  // Going through the constant lets the compiler catch a mistyped name, because an unknown
  // identifier does not build. A literal typed by hand compiles with any spelling and simply
  // becomes a different key.
  static constexpr const char* ExitGame = "ExitGame";
  // All keeps the declaration order, which is not alphabetical: RemoteVersionLoaded at index 0
  // comes before ExitGame at index 1. A lookup by text therefore has to scan the table or use an
  // index built from it; std::binary_search would need a sorted copy.
  static constexpr const char* ExitingToMainMenu = "ExitingToMainMenu";
  // The letters "Initializtion" stand in both the identifier and the text. Code or data that
  // matches this event by content needs exactly these letters, and a change to the text has to
  // reach such places at the same moment.
  static constexpr const char* GameInitializtionCompleted = "GameInitializtionCompleted";
  static constexpr const char* CharacterAdded = "CharacterAdded";
  static constexpr const char* CharacterStarted = "CharacterStarted";
  static constexpr const char* InsufficientEnergyAttempt = "InsufficientEnergyAttempt";
  static constexpr const char* CharacterKilled = "CharacterKilled";
  static constexpr const char* CharacterDamaged = "CharacterDamaged";
  // These 12 characters are also the start of PlayerKilledWithNoClones, which has 24. Names must
  // be compared over their full length: a test that stops after 12 characters would take the
  // longer event for this one.
  static constexpr const char* PlayerKilled = "PlayerKilled";
  static constexpr const char* PlayerKilledWithNoClones = "PlayerKilledWithNoClones";
  static constexpr const char* AvailableSkillPointsChanged = "AvailableSkillPointsChanged";
  // On and off are two separate names, not one name with a flag. Code that mirrors the state has
  // to listen to both, since registering under one text says nothing about the other.
  static constexpr const char* LockingOnTargetEnabled = "LockingOnTargetEnabled";
  static constexpr const char* LockingOnTargetDisabled = "LockingOnTargetDisabled";
  static constexpr const char* LockedTargetChanged = "LockedTargetChanged";
  // The leading "On" belongs to the key. No entry reads "TargetLocked", and LockedTargetChanged is
  // another event with its own text.
  static constexpr const char* OnTargetLocked = "OnTargetLocked";
  static constexpr const char* OnTargetLost = "OnTargetLost";
  static constexpr const char* CharacterControlGained = "CharacterControlGained";
  static constexpr const char* AutoAimBowStateEntered = "AutoAimBowStateEntered";
  static constexpr const char* AutoAimBowStateExited = "AutoAimBowStateExited";
  static constexpr const char* AutoAimCameraLookEntered = "AutoAimCameraLookEntered";
  static constexpr const char* AutoAimCameraLookExited = "AutoAimCameraLookExited";
  // The longer names come before the plain ArenaLiftStarted here. A scan of All for the first
  // entry that begins with "ArenaLiftStarted" would stop at this one, index 22, and never reach
  // the exact match at index 24.
  static constexpr const char* ArenaLiftStartedUp = "ArenaLiftStartedUp";
  static constexpr const char* ArenaLiftStartedDown = "ArenaLiftStartedDown";
  static constexpr const char* ArenaLiftStarted = "ArenaLiftStarted";
  static constexpr const char* ArenaLiftPassedHalfwayPoint = "ArenaLiftPassedHalfwayPoint";
  // In this group the short name comes first, at index 26, with the AtArena and AtUpgradeRoom
  // forms at 27 and 28. The lift's start names are ordered the other way round, so no code can
  // count on the plain form leading its variants.
  static constexpr const char* ArenaLiftArrived = "ArenaLiftArrived";
  static constexpr const char* ArenaLiftArrivedAtArena = "ArenaLiftArrivedAtArena";
  static constexpr const char* ArenaLiftArrivedAtUpgradeRoom = "ArenaLiftArrivedAtUpgradeRoom";
  static constexpr const char* PlayerExitedLift = "PlayerExitedLift";
  static constexpr const char* ArenaLiftPositionSet = "ArenaLiftPositionSet";
  // Disabled precedes Enabled here (indexes 31 and 32), while LockingOnTarget has Enabled first
  // (12 and 13). The position inside a pair therefore carries no on or off meaning, and an index
  // should not be turned into a state.
  static constexpr const char* CursorDisabled = "CursorDisabled";
  static constexpr const char* CursorEnabled = "CursorEnabled";
  static constexpr const char* PlayerGrabbedForUpgrade = "PlayerGrabbedForUpgrade";
  static constexpr const char* PlayerReleasedFromUpgradeGrip = "PlayerReleasedFromUpgradeGrip";
  static constexpr const char* UpgradeCompleted = "UpgradeCompleted";
  static constexpr const char* UpgradesReset = "UpgradesReset";
  static constexpr const char* UpgradesRefreshed = "UpgradesRefreshed";
  static constexpr const char* ArenaSettingsRefreshed = "ArenaSettingsRefreshed";
  static constexpr const char* UpgradeUIClosed = "UpgradeUIClosed";
  static constexpr const char* UpgradeUIOpened = "UpgradeUIOpened";
  static constexpr const char* MaxEnergyChanged = "MaxEnergyChanged";
  static constexpr const char* PlayerTriedToChangeToDroppedBow = "PlayerTriedToChangeToDroppedBow";
  static constexpr const char* PlayerTriedToChangeToHammerWithNoArm = "PlayerTriedToChangeToHammerWithNoArm";
  static constexpr const char* PlayerTriedToKickWithLegDamage = "PlayerTriedToKickWithLegDamage";
  // This name has no "To" after "PlayerTried", unlike the three before it. A filter on the prefix
  // "PlayerTriedTo" picks up three of the four refused-action names; "PlayerTried" picks up all
  // four.
  static constexpr const char* PlayerTriedKickingWithShield = "PlayerTriedKickingWithShield";
  static constexpr const char* PhotoModeWaitingForKill = "PhotoModeWaitingForKill";
  static constexpr const char* EnteredPhotoMode = "EnteredPhotoMode";
  static constexpr const char* ExitedPhotoMode = "ExitedPhotoMode";
  static constexpr const char* MovingPlatformCreated = "MovingPlatformCreated";
  static constexpr const char* UILanguageChanged = "UILanguageChanged";
  static constexpr const char* PlayerWeaponChanged = "PlayerWeaponChanged";
  // Another long name placed ahead of its own prefix: this one is index 52 and LevelSpawned is
  // index 53. They are independent keys, so registering for LevelSpawned does not also register
  // for this event.
  static constexpr const char* LevelSpawnedWithProgressTrigger = "LevelSpawnedWithProgressTrigger";
  static constexpr const char* LevelSpawned = "LevelSpawned";
  static constexpr const char* LevelUnloaded = "LevelUnloaded";
  static constexpr const char* LevelCleanupStarted = "LevelCleanupStarted";
  static constexpr const char* LevelSkippedByPlayer = "LevelSkippedByPlayer";
  // "Sentence" and "Sequence" have eight letters each and differ only in the third and fourth.
  // SpeechSentenceStarted and SpeechSequenceStarted are therefore both 21 characters long, and a
  // length check cannot tell them apart.
  static constexpr const char* SpeechSentenceStarted = "SpeechSentenceStarted";
  static constexpr const char* SpeechSequenceStarted = "SpeechSequenceStarted";
  // The sentence and sequence sets are not symmetrical. Finished exists only for the sequence and
  // Cancelled only for the sentence, so swapping one word for the other in a name can give a text
  // that is not in All.
  static constexpr const char* SpeechSequenceFinished = "SpeechSequenceFinished";
  static constexpr const char* SpeechSentenceCancelled = "SpeechSentenceCancelled";
  static constexpr const char* LastSpeechSentenceInSequenceStarted = "LastSpeechSentenceInSequenceStarted";
  static constexpr const char* CloneCreated = "CloneCreated";
  // CloneDestroyedByPlayer extends this text and is a key of its own. Whether one clone's end
  // raises one event or both is decided by the dispatching code; the shared beginning links
  // nothing.
  static constexpr const char* CloneDestroyed = "CloneDestroyed";
  static constexpr const char* CloneDestroyedByPlayer = "CloneDestroyedByPlayer";
  static constexpr const char* CloneActivated = "CloneActivated";
  // Listed after CloneActivated (index 66 against 65) although its wording points to an earlier
  // moment. Table order is no timeline, so it must not be used to work out which event comes
  // first.
  static constexpr const char* CloneAboutToBeActivated = "CloneAboutToBeActivated";
  static constexpr const char* CloneCountDecreasedDueToLackOfSpawnPoints = "CloneCountDecreasedDueToLackOfSpawnPoints";
  // Separate from PlayerKilled, which is index 9 while this is index 68. A listener added under
  // one of the two texts is not thereby added under the other.
  static constexpr const char* PlayerDied = "PlayerDied";
  static constexpr const char* HumanFactsGenerated = "HumanFactsGenerated";
  static constexpr const char* GameRestarted = "GameRestarted";
  static constexpr const char* MetagameDataReset = "MetagameDataReset";
  // "GarbageDestroyed" occurs inside both this name and the next one. A substring search for it
  // returns two events, and only the full text separates them.
  static constexpr const char* AllGarbageDestroyed = "AllGarbageDestroyed";
  static constexpr const char* GarbageDestroyedOrDeactivated = "GarbageDestroyedOrDeactivated";
  static constexpr const char* PlayerPushesGarbageSettingChanged = "PlayerPushesGarbageSettingChanged";
  static constexpr const char* SoundVolumeChanged = "SoundVolumeChanged";
  static constexpr const char* MusicVolumeChanged = "MusicVolumeChanged";
  static constexpr const char* CommentatorVolumeChanged = "CommentatorVolumeChanged";
  static constexpr const char* LevelDefeated = "LevelDefeated";
  static constexpr const char* PlayerJetpackEngaged = "PlayerJetpackEngaged";
  static constexpr const char* PlayerJetpackDisengaged = "PlayerJetpackDisengaged";
  static constexpr const char* EnvironmentBladeFailedToCut = "EnvironmentBladeFailedToCut";
  static constexpr const char* EscapeBotPickedUpPlayer = "EscapeBotPickedUpPlayer";
  static constexpr const char* PlayerEnteredHideoutShaft = "PlayerEnteredHideoutShaft";
  static constexpr const char* ChallengeCompleted = "ChallengeCompleted";
  static constexpr const char* CoopChallengeUpdated = "CoopChallengeUpdated";
  static constexpr const char* GhostLoweredForcefieldForEscape = "GhostLoweredForcefieldForEscape";
  static constexpr const char* DestroyTemporaryPlayerCameras = "DestroyTemporaryPlayerCameras";
  static constexpr const char* DisabledOldMainCamera = "DisabledOldMainCamera";
  static constexpr const char* PlayerSurvivedDamageButDroppedAllWeapons = "PlayerSurvivedDamageButDroppedAllWeapons";
  static constexpr const char* PlayerSurvivedDamageButLostLeg = "PlayerSurvivedDamageButLostLeg";
  static constexpr const char* ConsciousnessTransfersLeftChanged = "ConsciousnessTransfersLeftChanged";
  // Its first 18 characters are exactly PlayerInputEnabled, the next constant. Both are needed
  // where the source of the change matters, and a listener that handles both must cope with being
  // called for each.
  static constexpr const char* PlayerInputEnabledFromAnimation = "PlayerInputEnabledFromAnimation";
  static constexpr const char* PlayerInputEnabled = "PlayerInputEnabled";
  static constexpr const char* AchievementCompleted = "AchievementCompleted";
  static constexpr const char* PlayerPressUseKey = "PlayerPressUseKey";
  static constexpr const char* WarCubeActivated = "WarCubeActivated";
  static constexpr const char* CurrentMetagameProgressChanged = "CurrentMetagameProgressChanged";
  // The text contains "Achivement", so a search for "Achievement" finds AchievementCompleted but
  // not this entry. Use the constant instead of retyping the word.
  static constexpr const char* SimpleAchivementEvent = "SimpleAchivementEvent";
  static constexpr const char* PlayerAttackedGarbage = "PlayerAttackedGarbage";
  static constexpr const char* QuickJoinCheckingGameMode = "QuickJoinCheckingGameMode";
  static constexpr const char* CharacterPlayedEmote = "CharacterPlayedEmote";
  // Here the subject comes first and the verb last, while EnteredPhotoMode and ExitedPhotoMode
  // have the verb first. Names cannot be built by joining a subject and a verb in one fixed order.
  static constexpr const char* CutsceneEntered = "CutsceneEntered";
  static constexpr const char* CutsceneExited = "CutsceneExited";
  static constexpr const char* AsteroidDamaged = "AsteroidDamaged";
  static constexpr const char* PlayerAnimatorTookControlOfPlayer = "PlayerAnimatorTookControlOfPlayer";
  static constexpr const char* PlayerAnimatorAboutToReleasePlayer = "PlayerAnimatorAboutToReleasePlayer";
  static constexpr const char* DestructibleBlockDestroyed = "DestructibleBlockDestroyed";
  static constexpr const char* SoundPlayedAtPosition = "SoundPlayedAtPosition";
  static constexpr const char* PatrolWayPointAdded = "PatrolWayPointAdded";
  static constexpr const char* PatrolWayPointDestroyed = "PatrolWayPointDestroyed";
  // Twelve names with the Twitch prefix run from this one, at indexes 111 to 122, but
  // TwitchWorkshopSuggestionAdded sits far below at index 191. To collect the group, test the
  // prefix of every entry instead of slicing a range out of All.
  static constexpr const char* TwitchLoginSuccess = "TwitchLoginSuccess";
  static constexpr const char* TwitchLoginFailed = "TwitchLoginFailed";
  static constexpr const char* TwitchKillerBetAmountChanged = "TwitchKillerBetAmountChanged";
  static constexpr const char* TwitchKillerBetSettled = "TwitchKillerBetSettled";
  static constexpr const char* TwitchGameOverBetAmountChanged = "TwitchGameOverBetAmountChanged";
  static constexpr const char* TwitchGameOverBetSettled = "TwitchGameOverBetSettled";
  // "Inerest" is the spelling in the identifier and in the text alike. A string stored or compared
  // elsewhere has to carry the same letters to match.
  static constexpr const char* TwitchGameOverBetPoolInerestAdded = "TwitchGameOverBetPoolInerestAdded";
  static constexpr const char* TwitchCheerPoolChanged = "TwitchCheerPoolChanged";
  static constexpr const char* TwitchLiveStreamsRefreshed = "TwitchLiveStreamsRefreshed";
  static constexpr const char* TwitchDevLiveStreamsRefreshed = "TwitchDevLiveStreamsRefreshed";
  static constexpr const char* TwitchDevVideosRefreshed = "TwitchDevVideosRefreshed";
  static constexpr const char* TwitchEnemySpawnedFromAudience = "TwitchEnemySpawnedFromAudience";
  static constexpr const char* DevIsLiveSettingChanged = "DevIsLiveSettingChanged";
  static constexpr const char* LevelEditorStarted = "LevelEditorStarted";
  // Sits between names that begin with LevelEditor without having that prefix itself. Being next
  // to them in the table does not make an entry part of the group.
  static constexpr const char* ScreenDimensionsChanged = "ScreenDimensionsChanged";
  static constexpr const char* LevelEditorSelectionChanged = "LevelEditorSelectionChanged";
  static constexpr const char* LevelEditorDropdownChanged = "LevelEditorDropdownChanged";
  static constexpr const char* LevelEditorFieldVisibilityChanged = "LevelEditorFieldVisibilityChanged";
  static constexpr const char* LevelEditorFieldsValuesChanged = "LevelEditorFieldsValuesChanged";
  static constexpr const char* LevelEditorSceneDraggingStopped = "LevelEditorSceneDraggingStopped";
  static constexpr const char* LevelEditorToolChanged = "LevelEditorToolChanged";
  static constexpr const char* LevelEditorFileTreeChanged = "LevelEditorFileTreeChanged";
  // Identifier and text differ: the constant says Level, the string says File. Element 133 of All
  // therefore reads "LevelEditorFileOpened", and that is also what a log of event names would
  // show. A hand-typed "LevelEditorLevelOpened" equals no entry in the table.
  static constexpr const char* LevelEditorLevelOpened = "LevelEditorFileOpened";
  // Also carries a File text behind a Level identifier. The string is one word away from
  // "LevelEditorFileTreeChanged", which belongs to the separate LevelEditorFileTreeChanged
  // constant, so check the whole text when reading a log.
  static constexpr const char* LevelEditorLevelChanged = "LevelEditorFileChanged";
  static constexpr const char* LevelEditorCheckboxChanged = "LevelEditorCheckboxChanged";
  // Unlike LevelEditorLevelSaved, this constant has a text equal to its identifier. Replacing
  // Level with File is therefore no general rule for getting from a constant to its string; each
  // one has to be looked up here.
  static constexpr const char* LevelEditorLevelAboutToSave = "LevelEditorLevelAboutToSave";
  // Last of the three constants whose text is not their identifier; the other two are
  // LevelEditorLevelOpened and LevelEditorLevelChanged. Renaming the identifier breaks the build
  // wherever it is used, which makes the rename easy to complete. Changing the text compiles
  // everywhere and affects only code or data that holds its own copy of the string, so look for
  // such copies first.
  static constexpr const char* LevelEditorLevelSaved = "LevelEditorFileSaved";
  static constexpr const char* LevelEditorItemMovedScaledOrRotated = "LevelEditorItemMovedScaledOrRotated";
  static constexpr const char* LevelEditorDialogueOpenedOrClosed = "LevelEditorDialogueOpenedOrClosed";
  static constexpr const char* LevelEditorObjectCountChanged = "LevelEditorObjectCountChanged";
  static constexpr const char* ChallengeEditorSelectionChanged = "ChallengeEditorSelectionChanged";
  static constexpr const char* ChallengeEditorListChanged = "ChallengeEditorListChanged";
  static constexpr const char* LevelEditorDifficultyConfigurationsChanged =
      "LevelEditorDifficultyConfigurationsChanged";
  static constexpr const char* LevelEditorCurrentDifficultyIndexChanged = "LevelEditorCurrentDifficultyIndexChanged";
  static constexpr const char* LevelEditorEnemySpawned = "LevelEditorEnemySpawned";
  static constexpr const char* LevelEditorEnemyDeleted = "LevelEditorEnemyDeleted";
  // Has no LevelEditor prefix although its neighbours do, so a prefix filter leaves out index 147.
  // The word pair "EnemySpawned" appears in three names: this one, LevelEditorEnemySpawned and
  // TwitchEnemySpawnedFromAudience. Each has to be registered for separately by code that wants to
  // hear of all three.
  static constexpr const char* EnemySpawnedFromLevelSpawnPoint = "EnemySpawnedFromLevelSpawnPoint";
  static constexpr const char* LevelEditorRiderChanged = "LevelEditorRiderChanged";
  static constexpr const char* LevelEditorAnimationSelectionChanged = "LevelEditorAnimationSelectionChanged";
  static constexpr const char* LevelEditorAnimationValuesChanged = "LevelEditorAnimationValuesChanged";
  static constexpr const char* LevelEditorObjectDeleted = "LevelEditorObjectDeleted";
  // Singular and plural are both in use. The prefix "LevelEditorAnimationKeyframe" matches four
  // names, but with a final "s" it matches only the AddedToSelection and Deleted ones.
  static constexpr const char* LevelEditorAnimationKeyframeChanged = "LevelEditorAnimationKeyframeChanged";
  static constexpr const char* LevelEditorAnimationKeyframeSelectionChanged =
      "LevelEditorAnimationKeyframeSelectionChanged";
  static constexpr const char* LevelEditorAnimationKeyframesAddedToSelection =
      "LevelEditorAnimationKeyframesAddedToSelection";
  static constexpr const char* LevelEditorAnimationKeyframesDeleted = "LevelEditorAnimationKeyframesDeleted";
  static constexpr const char* LevelEditorAnimationTrackCreated = "LevelEditorAnimationTrackCreated";
  static constexpr const char* LevelEditorAnimationTrackDeleted = "LevelEditorAnimationTrackDeleted";
  static constexpr const char* LevelEditorAnimationTrackOrderChanged = "LevelEditorAnimationTrackOrderChanged";
  static constexpr const char* LevelEditorResizablePanelResized = "LevelEditorResizablePanelResized";
  static constexpr const char* LightSettingsRefreshed = "LightSettingsRefreshed";
  static constexpr const char* CrossSceneTriggerDispatched = "CrossSceneTriggerDispatched";
  static constexpr const char* LevelEditorCameraViewportRefreshed = "LevelEditorCameraViewportRefreshed";
  static constexpr const char* LevelEditorAnimationPanelVisibilityChanged =
      "LevelEditorAnimationPanelVisibilityChanged";
  static constexpr const char* LevelEditorAnimationCurrentFrameChanged = "LevelEditorAnimationCurrentFrameChanged";
  // There is no "Animation" in this name, although LevelEditorAnimationTrackCreated, Deleted and
  // OrderChanged have it. A filter on "LevelEditorAnimationTrack" finds those three and misses the
  // selection event.
  static constexpr const char* LevelEditorTrackSelectionChanged = "LevelEditorTrackSelectionChanged";
  static constexpr const char* LevelEditorTimelineZoomLevelChanged = "LevelEditorTimelineZoomLevelChanged";
  static constexpr const char* LevelEditorAnimationPreviewInspectorValuesChanged =
      "LevelEditorAnimationPreviewInspectorValuesChanged";
  static constexpr const char* LevelEditorCinematicCameraPreviewChanged = "LevelEditorCinematicCameraPreviewChanged";
  static constexpr const char* LevelEditorUnhideTemporarilyHiddenItems = "LevelEditorUnhideTemporarilyHiddenItems";
  // "Workshop" occurs in seven names but begins only four of them; the Twitch, Endless and
  // BattleRoyale forms have it in the middle. Gathering them takes a substring test, not a prefix
  // test.
  static constexpr const char* WorkshopUploadFailForSubscriberAgreement = "WorkshopUploadFailForSubscriberAgreement";
  static constexpr const char* LevelEditorHidingSpecialObjectsChanged = "LevelEditorHidingSpecialObjectsChanged";
  static constexpr const char* CinematicCameraTurnedOn = "CinematicCameraTurnedOn";
  static constexpr const char* LevelEditorDisplayNameChanged = "LevelEditorDisplayNameChanged";
  static constexpr const char* ObjectPlacedInLevelDestroyed = "ObjectPlacedInLevelDestroyed";
  static constexpr const char* PlayerCameraEnabled = "PlayerCameraEnabled";
  static constexpr const char* WorkshopNowPlayingChanged = "WorkshopNowPlayingChanged";
  static constexpr const char* SteamPlayerNameChanged = "SteamPlayerNameChanged";
  static constexpr const char* SteamInitializeUpdate = "SteamInitializeUpdate";
  static constexpr const char* WorkshopNowPlayingDescriptionsChanged = "WorkshopNowPlayingDescriptionsChanged";
  static constexpr const char* HideArenaToggleChanged = "HideArenaToggleChanged";
  static constexpr const char* SectionVisibilityChanged = "SectionVisibilityChanged";
  static constexpr const char* SectionAboutToBeDeleted = "SectionAboutToBeDeleted";
  static constexpr const char* SectionMadeVisible = "SectionMadeVisible";
  static constexpr const char* LevelObjectsInstantiated = "LevelObjectsInstantiated";
  static constexpr const char* TimeAttackTimeLeftChanged = "TimeAttackTimeLeftChanged";
  static constexpr const char* AIFiredLaser = "AIFiredLaser";
  static constexpr const char* AIFiredMissile = "AIFiredMissile";
  static constexpr const char* AIFiredGatlingGun = "AIFiredGatlingGun";
  static constexpr const char* SpaceCombatTutorialFinished = "SpaceCombatTutorialFinished";
  static constexpr const char* PlayerBattlecruiserLostShieldsFromMissile = "PlayerBattlecruiserLostShieldsFromMissile";
  static constexpr const char* TwitchWorkshopSuggestionAdded = "TwitchWorkshopSuggestionAdded";
  static constexpr const char* EndlessWorkshopItemsRefreshed = "EndlessWorkshopItemsRefreshed";
  static constexpr const char* BattleRoyaleWorkshopItemsRefreshed = "BattleRoyaleWorkshopItemsRefreshed";
  static constexpr const char* WorkshopItemSubscribedAndDownloaded = "WorkshopItemSubscribedAndDownloaded";
  static constexpr const char* GamePaused = "GamePaused";
  // Text comparison is case-sensitive, and "Unpaused" has a small p. A search for "Paused" finds
  // GamePaused and SpectateModePaused but not this name.
  static constexpr const char* GameUnpaused = "GameUnpaused";
  static constexpr const char* LevelEditorElevatorDoorsFullyOpened = "LevelEditorElevatorDoorsFullyOpened";
  // ConsciousnessTransferStartedForCharacter begins with this whole text, so the two must be told
  // apart by full comparison. The plural in ConsciousnessTransfersLeftChanged, much higher in the
  // table, means that it too matches the shorter prefix "ConsciousnessTransfer".
  static constexpr const char* ConsciousnessTransferStarted = "ConsciousnessTransferStarted";
  static constexpr const char* ConsciousnessTransferStartedForCharacter = "ConsciousnessTransferStartedForCharacter";
  static constexpr const char* ConsciousnessTransferComplete = "ConsciousnessTransferComplete";
  // "Starts" is paired with "Stopped" in the next name. Neither "CharacterStartedRiding" nor
  // "CharacterStopsRiding" is in the table, so one name cannot be derived from the other by rule.
  static constexpr const char* CharacterStartsRiding = "CharacterStartsRiding";
  static constexpr const char* CharacterStoppedRiding = "CharacterStoppedRiding";
  static constexpr const char* PlayerTeamOverrideMoveTargetSet = "PlayerTeamOverrideMoveTargetSet";
  static constexpr const char* AIControllerEnabled = "AIControllerEnabled";
  static constexpr const char* EndlessDifficultyShiftPresented = "EndlessDifficultyShiftPresented";
  // Attached and Added are different keys, as are Detached and Removed. All four share their first
  // 26 characters, so a truncated name in a log or a fixed-width column no longer shows which
  // event it was.
  static constexpr const char* MultiplayerPlayerInfoStateAttached = "MultiplayerPlayerInfoStateAttached";
  static constexpr const char* MultiplayerPlayerInfoStateDetached = "MultiplayerPlayerInfoStateDetached";
  static constexpr const char* MultiplayerPlayerInfoStateAdded = "MultiplayerPlayerInfoStateAdded";
  static constexpr const char* MultiplayerPlayerInfoStateRemoved = "MultiplayerPlayerInfoStateRemoved";
  static constexpr const char* MultiplayerPlayerNameChanged = "MultiplayerPlayerNameChanged";
  static constexpr const char* MultiplayerLoginError = "MultiplayerLoginError";
  // "PlayFab" has a capital F here and in PlayerPlayFabIDUpdated, while seven other names use
  // "Playfab". Since matching respects case, a search for either spelling returns only part of the
  // set.
  static constexpr const char* CharacterGotPlayFabID = "CharacterGotPlayFabID";
  static constexpr const char* PlayfabReadyToFetchFeatureFlags = "PlayfabReadyToFetchFeatureFlags";
  static constexpr const char* PlayfabLoginSuccess = "PlayfabLoginSuccess";
  // Failure endings vary: "Fail" here and in PlayfabTitleDataFail, "Failed" in TwitchLoginFailed
  // and LoadFeatureFlagsFailed. A test for names ending in "Failed" would pass over this one.
  static constexpr const char* PlayfabLoginFail = "PlayfabLoginFail";
  static constexpr const char* PlayerPingUpdated = "PlayerPingUpdated";
  static constexpr const char* PlayerPlayFabIDUpdated = "PlayerPlayFabIDUpdated";
  static constexpr const char* PlayfabTitleDataDownloaded = "PlayfabTitleDataDownloaded";
  static constexpr const char* PlayfabTitleDataFail = "PlayfabTitleDataFail";
  static constexpr const char* PlayfabPlayerDataLoaded = "PlayfabPlayerDataLoaded";
  static constexpr const char* PlayfabPlayerBanOrWarningFound = "PlayfabPlayerBanOrWarningFound";
  static constexpr const char* MultiplayerSkillPointsUpdated = "MultiplayerSkillPointsUpdated";
  static constexpr const char* MultiplayerUpgradesUpdated = "MultiplayerUpgradesUpdated";
  // The longest text in the table at 52 characters, so a fixed buffer that must hold any event
  // name needs at least 53 bytes with the terminating null. A longer new name raises that limit.
  static constexpr const char* MultiplayerUpgradesAwaitingServerConfirmationChanged =
      "MultiplayerUpgradesAwaitingServerConfirmationChanged";
  static constexpr const char* MultiplayerArmorApplied = "MultiplayerArmorApplied";
  static constexpr const char* MultiplayerUpgradeConfirmationChanged = "MultiplayerUpgradeConfirmationChanged";
  static constexpr const char* MultiplayerUpgradeScreenOpened = "MultiplayerUpgradeScreenOpened";
  static constexpr const char* ClientGainedControlOfCharacter = "ClientGainedControlOfCharacter";
  static constexpr const char* NumMultiplayerPlayersChanged = "NumMultiplayerPlayersChanged";
  static constexpr const char* MultiplayerHostChanged = "MultiplayerHostChanged";
  static constexpr const char* BattleRoyaleMinPlayersToStartUpdated = "BattleRoyaleMinPlayersToStartUpdated";
  static constexpr const char* LocalPlayerEliminatedFromBattleRoyaleMatch =
      "LocalPlayerEliminatedFromBattleRoyaleMatch";
  // The text reads "Rotyale", so a filter on "BattleRoyale" catches
  // LocalPlayerEliminatedFromBattleRoyaleMatch but not this event. Code that handles both outcomes
  // should name both constants.
  static constexpr const char* LocalPlayerWonBattleRotyaleMatch = "LocalPlayerWonBattleRotyaleMatch";
  static constexpr const char* PlayerStartedSelectingUpgradesInMultiplayer =
      "PlayerStartedSelectingUpgradesInMultiplayer";
  static constexpr const char* MultiplayerKillsChanged = "MultiplayerKillsChanged";
  static constexpr const char* MultiplayerKillEventReceived = "MultiplayerKillEventReceived";
  static constexpr const char* CurrentlySpectatingPlayerChanged = "CurrentlySpectatingPlayerChanged";
  static constexpr const char* SpectateModePaused = "SpectateModePaused";
  static constexpr const char* MultiplayerClientWantsToPlayAgain = "MultiplayerClientWantsToPlayAgain";
  static constexpr const char* NumSharedCoopClonesChanged = "NumSharedCoopClonesChanged";
  static constexpr const char* CoopInviteConfigurationReceived = "CoopInviteConfigurationReceived";
  static constexpr const char* CoopWaitingForPlayersComplete = "CoopWaitingForPlayersComplete";
  static constexpr const char* FeatureFlagsLoaded = "FeatureFlagsLoaded";
  // The word order is turned round compared with FeatureFlagsLoaded: the success name begins with
  // "FeatureFlags" and this one with "Load". Only a substring test on "FeatureFlags" finds the two
  // together.
  static constexpr const char* LoadFeatureFlagsFailed = "LoadFeatureFlagsFailed";
  static constexpr const char* PlayerJoinedMultiplayerMatch = "PlayerJoinedMultiplayerMatch";
  static constexpr const char* MultiplayerClonesUpdated = "MultiplayerClonesUpdated";
  // A case-sensitive search for "PlayerPingUpdated" does not hit this name, because "Multiplayer"
  // has a small p. Ignoring case would make PlayerPingUpdated match inside it and blur two
  // separate events.
  static constexpr const char* MultiplayerPingUpdated = "MultiplayerPingUpdated";
  static constexpr const char* Multiplayer1v1GameProgressUpdated = "Multiplayer1v1GameProgressUpdated";
  static constexpr const char* PlayerDisconnected = "PlayerDisconnected";
  static constexpr const char* BattleRoyaleMatchProgressChanged = "BattleRoyaleMatchProgressChanged";
  // "Server" at the end of this name, of BattleRoyaleCustomGameDataReceivedServer and of
  // TeamRevivedServer is plain text. Nothing in this class restricts where such an event is raised
  // or heard; that is up to the code using the constant.
  static constexpr const char* BattleRoyaleMatchIsAboutToStartServer = "BattleRoyaleMatchIsAboutToStartServer";
  static constexpr const char* BattleRoyaleTimeToGameStartUpdated = "BattleRoyaleTimeToGameStartUpdated";
  static constexpr const char* BattleRoyaleCustomGameDataReceivedServer = "BattleRoyaleCustomGameDataReceivedServer";
  static constexpr const char* GamePlacementUpdated = "GamePlacementUpdated";
  static constexpr const char* TeamRevivedServer = "TeamRevivedServer";
  static constexpr const char* InterfaceInputModeChanged = "InterfaceInputModeChanged";
  static constexpr const char* ExistingPlayerStateAboutToBeReplacedByReconnect =
      "ExistingPlayerStateAboutToBeReplacedByReconnect";
  // Nothing checks that texts are unique. If a new constant repeated an existing string, both
  // would compile and act as one key wherever names are matched by content, so search the table
  // before adding one.
  static constexpr const char* ArpuStartShowingAd = "ArpuStartShowingAd";
  // Index 259, the last of the 260 entries in All. A new event needs its constant above the table,
  // its entry in the list and a length of 261. Too many entries for the stated length do not
  // compile, but too few do: the remaining slots become default string views with size 0 and a
  // null data pointer. The filled entries view string literals, so they stay valid for the whole
  // run and their data() is null-terminated.
  static constexpr const char* ArpuFinishedShowingAd = "ArpuFinishedShowingAd";

  // Every name, in table order.
  static constexpr std::array<std::string_view, 260> All = {
      RemoteVersionLoaded,
      ExitGame,
      ExitingToMainMenu,
      GameInitializtionCompleted,
      CharacterAdded,
      CharacterStarted,
      InsufficientEnergyAttempt,
      CharacterKilled,
      CharacterDamaged,
      PlayerKilled,
      PlayerKilledWithNoClones,
      AvailableSkillPointsChanged,
      LockingOnTargetEnabled,
      LockingOnTargetDisabled,
      LockedTargetChanged,
      OnTargetLocked,
      OnTargetLost,
      CharacterControlGained,
      AutoAimBowStateEntered,
      AutoAimBowStateExited,
      AutoAimCameraLookEntered,
      AutoAimCameraLookExited,
      ArenaLiftStartedUp,
      ArenaLiftStartedDown,
      ArenaLiftStarted,
      ArenaLiftPassedHalfwayPoint,
      ArenaLiftArrived,
      ArenaLiftArrivedAtArena,
      ArenaLiftArrivedAtUpgradeRoom,
      PlayerExitedLift,
      ArenaLiftPositionSet,
      CursorDisabled,
      CursorEnabled,
      PlayerGrabbedForUpgrade,
      PlayerReleasedFromUpgradeGrip,
      UpgradeCompleted,
      UpgradesReset,
      UpgradesRefreshed,
      ArenaSettingsRefreshed,
      UpgradeUIClosed,
      UpgradeUIOpened,
      MaxEnergyChanged,
      PlayerTriedToChangeToDroppedBow,
      PlayerTriedToChangeToHammerWithNoArm,
      PlayerTriedToKickWithLegDamage,
      PlayerTriedKickingWithShield,
      PhotoModeWaitingForKill,
      EnteredPhotoMode,
      ExitedPhotoMode,
      MovingPlatformCreated,
      UILanguageChanged,
      PlayerWeaponChanged,
      LevelSpawnedWithProgressTrigger,
      LevelSpawned,
      LevelUnloaded,
      LevelCleanupStarted,
      LevelSkippedByPlayer,
      SpeechSentenceStarted,
      SpeechSequenceStarted,
      SpeechSequenceFinished,
      SpeechSentenceCancelled,
      LastSpeechSentenceInSequenceStarted,
      CloneCreated,
      CloneDestroyed,
      CloneDestroyedByPlayer,
      CloneActivated,
      CloneAboutToBeActivated,
      CloneCountDecreasedDueToLackOfSpawnPoints,
      PlayerDied,
      HumanFactsGenerated,
      GameRestarted,
      MetagameDataReset,
      AllGarbageDestroyed,
      GarbageDestroyedOrDeactivated,
      PlayerPushesGarbageSettingChanged,
      SoundVolumeChanged,
      MusicVolumeChanged,
      CommentatorVolumeChanged,
      LevelDefeated,
      PlayerJetpackEngaged,
      PlayerJetpackDisengaged,
      EnvironmentBladeFailedToCut,
      EscapeBotPickedUpPlayer,
      PlayerEnteredHideoutShaft,
      ChallengeCompleted,
      CoopChallengeUpdated,
      GhostLoweredForcefieldForEscape,
      DestroyTemporaryPlayerCameras,
      DisabledOldMainCamera,
      PlayerSurvivedDamageButDroppedAllWeapons,
      PlayerSurvivedDamageButLostLeg,
      ConsciousnessTransfersLeftChanged,
      PlayerInputEnabledFromAnimation,
      PlayerInputEnabled,
      AchievementCompleted,
      PlayerPressUseKey,
      WarCubeActivated,
      CurrentMetagameProgressChanged,
      SimpleAchivementEvent,
      PlayerAttackedGarbage,
      QuickJoinCheckingGameMode,
      CharacterPlayedEmote,
      CutsceneEntered,
      CutsceneExited,
      AsteroidDamaged,
      PlayerAnimatorTookControlOfPlayer,
      PlayerAnimatorAboutToReleasePlayer,
      DestructibleBlockDestroyed,
      SoundPlayedAtPosition,
      PatrolWayPointAdded,
      PatrolWayPointDestroyed,
      TwitchLoginSuccess,
      TwitchLoginFailed,
      TwitchKillerBetAmountChanged,
      TwitchKillerBetSettled,
      TwitchGameOverBetAmountChanged,
      TwitchGameOverBetSettled,
      TwitchGameOverBetPoolInerestAdded,
      TwitchCheerPoolChanged,
      TwitchLiveStreamsRefreshed,
      TwitchDevLiveStreamsRefreshed,
      TwitchDevVideosRefreshed,
      TwitchEnemySpawnedFromAudience,
      DevIsLiveSettingChanged,
      LevelEditorStarted,
      ScreenDimensionsChanged,
      LevelEditorSelectionChanged,
      LevelEditorDropdownChanged,
      LevelEditorFieldVisibilityChanged,
      LevelEditorFieldsValuesChanged,
      LevelEditorSceneDraggingStopped,
      LevelEditorToolChanged,
      LevelEditorFileTreeChanged,
      LevelEditorLevelOpened,
      LevelEditorLevelChanged,
      LevelEditorCheckboxChanged,
      LevelEditorLevelAboutToSave,
      LevelEditorLevelSaved,
      LevelEditorItemMovedScaledOrRotated,
      LevelEditorDialogueOpenedOrClosed,
      LevelEditorObjectCountChanged,
      ChallengeEditorSelectionChanged,
      ChallengeEditorListChanged,
      LevelEditorDifficultyConfigurationsChanged,
      LevelEditorCurrentDifficultyIndexChanged,
      LevelEditorEnemySpawned,
      LevelEditorEnemyDeleted,
      EnemySpawnedFromLevelSpawnPoint,
      LevelEditorRiderChanged,
      LevelEditorAnimationSelectionChanged,
      LevelEditorAnimationValuesChanged,
      LevelEditorObjectDeleted,
      LevelEditorAnimationKeyframeChanged,
      LevelEditorAnimationKeyframeSelectionChanged,
      LevelEditorAnimationKeyframesAddedToSelection,
      LevelEditorAnimationKeyframesDeleted,
      LevelEditorAnimationTrackCreated,
      LevelEditorAnimationTrackDeleted,
      LevelEditorAnimationTrackOrderChanged,
      LevelEditorResizablePanelResized,
      LightSettingsRefreshed,
      CrossSceneTriggerDispatched,
      LevelEditorCameraViewportRefreshed,
      LevelEditorAnimationPanelVisibilityChanged,
      LevelEditorAnimationCurrentFrameChanged,
      LevelEditorTrackSelectionChanged,
      LevelEditorTimelineZoomLevelChanged,
      LevelEditorAnimationPreviewInspectorValuesChanged,
      LevelEditorCinematicCameraPreviewChanged,
      LevelEditorUnhideTemporarilyHiddenItems,
      WorkshopUploadFailForSubscriberAgreement,
      LevelEditorHidingSpecialObjectsChanged,
      CinematicCameraTurnedOn,
      LevelEditorDisplayNameChanged,
      ObjectPlacedInLevelDestroyed,
      PlayerCameraEnabled,
      WorkshopNowPlayingChanged,
      SteamPlayerNameChanged,
      SteamInitializeUpdate,
      WorkshopNowPlayingDescriptionsChanged,
      HideArenaToggleChanged,
      SectionVisibilityChanged,
      SectionAboutToBeDeleted,
      SectionMadeVisible,
      LevelObjectsInstantiated,
      TimeAttackTimeLeftChanged,
      AIFiredLaser,
      AIFiredMissile,
      AIFiredGatlingGun,
      SpaceCombatTutorialFinished,
      PlayerBattlecruiserLostShieldsFromMissile,
      TwitchWorkshopSuggestionAdded,
      EndlessWorkshopItemsRefreshed,
      BattleRoyaleWorkshopItemsRefreshed,
      WorkshopItemSubscribedAndDownloaded,
      GamePaused,
      GameUnpaused,
      LevelEditorElevatorDoorsFullyOpened,
      ConsciousnessTransferStarted,
      ConsciousnessTransferStartedForCharacter,
      ConsciousnessTransferComplete,
      CharacterStartsRiding,
      CharacterStoppedRiding,
      PlayerTeamOverrideMoveTargetSet,
      AIControllerEnabled,
      EndlessDifficultyShiftPresented,
      MultiplayerPlayerInfoStateAttached,
      MultiplayerPlayerInfoStateDetached,
      MultiplayerPlayerInfoStateAdded,
      MultiplayerPlayerInfoStateRemoved,
      MultiplayerPlayerNameChanged,
      MultiplayerLoginError,
      CharacterGotPlayFabID,
      PlayfabReadyToFetchFeatureFlags,
      PlayfabLoginSuccess,
      PlayfabLoginFail,
      PlayerPingUpdated,
      PlayerPlayFabIDUpdated,
      PlayfabTitleDataDownloaded,
      PlayfabTitleDataFail,
      PlayfabPlayerDataLoaded,
      PlayfabPlayerBanOrWarningFound,
      MultiplayerSkillPointsUpdated,
      MultiplayerUpgradesUpdated,
      MultiplayerUpgradesAwaitingServerConfirmationChanged,
      MultiplayerArmorApplied,
      MultiplayerUpgradeConfirmationChanged,
      MultiplayerUpgradeScreenOpened,
      ClientGainedControlOfCharacter,
      NumMultiplayerPlayersChanged,
      MultiplayerHostChanged,
      BattleRoyaleMinPlayersToStartUpdated,
      LocalPlayerEliminatedFromBattleRoyaleMatch,
      LocalPlayerWonBattleRotyaleMatch,
      PlayerStartedSelectingUpgradesInMultiplayer,
      MultiplayerKillsChanged,
      MultiplayerKillEventReceived,
      CurrentlySpectatingPlayerChanged,
      SpectateModePaused,
      MultiplayerClientWantsToPlayAgain,
      NumSharedCoopClonesChanged,
      CoopInviteConfigurationReceived,
      CoopWaitingForPlayersComplete,
      FeatureFlagsLoaded,
      LoadFeatureFlagsFailed,
      PlayerJoinedMultiplayerMatch,
      MultiplayerClonesUpdated,
      MultiplayerPingUpdated,
      Multiplayer1v1GameProgressUpdated,
      PlayerDisconnected,
      BattleRoyaleMatchProgressChanged,
      BattleRoyaleMatchIsAboutToStartServer,
      BattleRoyaleTimeToGameStartUpdated,
      BattleRoyaleCustomGameDataReceivedServer,
      GamePlacementUpdated,
      TeamRevivedServer,
      InterfaceInputModeChanged,
      ExistingPlayerStateAboutToBeReplacedByReconnect,
      ArpuStartShowingAd,
      ArpuFinishedShowingAd,
  };
};
