#pragma once
// The manager of a last-bot-standing match, driven by its replicated
// BattleRoyaleManagerState.
//
// The server creates it from its network template once the match's level is
// up and initialises it: the players gather in the waiting area, the start
// countdown is chosen by the number of players (and never grows while
// players join), every player record gets its start values and every kill
// count starts at 0. The server then runs the match: the countdown runs
// while enough players wait, a transport bot fetches every player, fighting
// starts with the drop-offs and the upgrade drops, a death eliminates with a
// placement, the final zone closes in (on the host's request or after the
// fight time) and kills whoever stays outside it, and the match settles once
// one human or none is left (the winner, the win statistic, the shut-down).
//
// Every peer follows the state through its change callbacks: each stage
// shows the player HUD, clears the garbage and switches to the arena's
// lights when the transport bots come, puts a client whose robot is gone
// into spectating once fighting has started, and is announced
// ("BattleRoyaleMatchProgressChanged"); the countdown speaks its last five
// numbers and the round-start sound; clients play each stage's music and,
// once settled, show the winner. Every answer is false, 0, -1 (seconds) or
// an empty text while no state is attached.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/upgrades/UpgradeTypeAndLevelList.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/BattleRoyaleManagerState.h"

class BattleRoyaleTransportBot;
class BattleRoyaleTransportBotPathfindingHint;
class Character;
class IPlayerInfoState;
namespace engine::net {
class NetConnection;
}

enum class BattleRoyaleMatchProgress : int {
  NotStarted = 0,
  InWaitingArea = 1,
  GarbageBotsGrabbingPlayers = 2,
  GatheringGarbageBotsInRing = 3,
  FightingStarted = 4,
  CombatAreaShrinking = 5,
  MatchSettled = 6,
};

// One entry of a countdown list: from MinPlayers players on, start after CountdownSeconds.
struct BattleRoyalePlayerCountdownConfig {
  int MinPlayers = 0;
  float CountdownSeconds = -1.0f;
};

class BattleRoyaleManager : public EntityEventListener<IBattleRoyaleManagerState> {
 public:
  // The running match's manager (the last one created), none outside its mode.
  static BattleRoyaleManager* Instance() { return _instance; }
  static void SetInstance(BattleRoyaleManager* manager) { _instance = manager; }

  static constexpr float kDebugStartCountdownSeconds = 10.0f;
  // The players of a full match (and the spawn targets a level needs).
  static constexpr int MaxPlayers = 15;
  // Seconds before the start at which the server announces the match is about to start.
  static constexpr float kMatchAboutToStartSeconds = 3.0f;
  // Seconds a robot may stay outside the final zone's border before it dies.
  static constexpr float kSecondsOutsideFinalZoneToDie = 2.0f;

  // Registers the network template's object (a manager on an empty object,
  // its settings from data/templates/BattleRoyaleManager.json), so every peer
  // can build the server's manager; once.
  static void RegisterNetworkTemplate();
  // Server: creates the manager's entity and initialises it for a random
  // match or a private one. Null, with an error logged, on a client or when
  // the template is missing.
  static BattleRoyaleManager* CreateNetworked(bool randomMatch);
  // The manager's object as the network template builds it (for tests and tools).
  static const engine::Template& MakeTemplate();

  void Attached() override;
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  // The state of the attached manager entity; null when detached. Hides the
  // entity's own view, so a test can drive a manager with a plain state.
  IBattleRoyaleManagerState* state = nullptr;

  // ---- tuning values (data/templates/BattleRoyaleManager.json)
  // The players needed to start, replicated on attach.
  int MinPlayersToStartGame = 2;
  // Start upgrades when the random ones are off.
  std::vector<UpgradeTypeAndLevel> StartUpgrades;
  // Countdown lists: random matches and private games.
  std::vector<BattleRoyalePlayerCountdownConfig> CountdownForPlayersConfigs;
  std::vector<BattleRoyalePlayerCountdownConfig> PrivateCountdownForPlayersConfigs;
  float TimeToWaitBetweenRespawnsInWaitingArea = 3.0f;
  // Metres either way from the waiting room's anchor a player's robot may stand.
  float WaitingAreaSpawnSpread = 5.0f;
  // Seconds before the server closes the match from which the message shows.
  float TimeToShowAutoShutDownLabel = 10.0f;
  // Seconds the settled match stays up before the server closes it.
  float MaxTimeToHangAroundAfterSettled = 30.0f;
  // Seconds a transport bot takes from the ring to its drop-off point.
  float TransportBotTravelTime = 4.0f;
  // Garbage pieces a client keeps when it gains control of a robot.
  int MaxGarbageToAllowInWaitingRoom = 20;
  bool UseRandomStartUpgrades = false;
  std::vector<UpgradeTypeAndLevel> RandomStartUpgradesBase;
  std::vector<UpgradeTypeAndLevelList> RandomStartUpgradeVariants;
  int StartSkillPoints = 0;
  // Where the garbage is piled beside the winner: the first piece, then once more per piece.
  engine::Vector3 GarbageOffsetFromPlayer;
  engine::Vector3 GarbageOffsetPerGarbage;
  // The spotlight put on the winner (none when invalid).
  engine::Template WinSpotlightTemplate;
  // From this many players at the start on, the winner's win counts.
  int PlayerCountToTrackWins = 2;
  // Seconds the transport bots circle in the ring before fighting starts.
  float TimeToGatherInRing = 5.0f;
  // Seconds of fighting after which the final zone closes in by itself.
  float FightTimeBeforeFinalZone = 180.0f;
  // Server rule: once fighting has started, a robot whose feet are below this
  // height has fallen out of the arena and dies.
  float KillHeight = -3.0f;

  // Server: the match was asked for as a random match (else a private one).
  bool IsRandomMatch = true;

  // ---- answers
  bool IsProgress(BattleRoyaleMatchProgress p) const { return state && state->MatchProgress() == static_cast<int>(p); }
  bool IsProgressAtLeast(BattleRoyaleMatchProgress p) const {
    return state && state->MatchProgress() >= static_cast<int>(p);
  }
  bool IsProgressUpTo(BattleRoyaleMatchProgress p) const {
    return state && state->MatchProgress() <= static_cast<int>(p);
  }
  int GetMinPlayersToStartGame() const { return state ? state->MinPlayersToStartGame() : 0; }
  // Whole seconds to the start (halves to even), -1 when detached.
  int GetSecondsToGameStart() const { return state ? static_cast<int>(std::nearbyint(state->TimeToGameStart())) : -1; }
  // The winner's name as shown: empty when detached, the word for nobody in
  // the player's language when nobody won.
  std::string GetWinnerName() const;
  bool NobodyWon() const { return state && state->WinnerName() == "Nobody"; }
  // Once settled: the local player's record is attached and placed first;
  // before placements arrive, his name is the winner's (never when nobody won).
  bool IsLocalPlayerTheWinner() const;
  float GetTimeLeftToAutoExit() const { return state ? std::max(state->TimeUntilAutoShutDown(), 0.0f) : 0.0f; }
  // Once settled, the closing message shows while the time left is below the label's threshold.
  bool ShouldShowAutoShutDownMessage() const {
    return IsProgress(BattleRoyaleMatchProgress::MatchSettled) &&
           state->TimeUntilAutoShutDown() < TimeToShowAutoShutDownLabel;
  }
  // The match was asked for by any request but a random last-bot-standing
  // one (on the server: it serves a private game).
  bool IsPrivateMatch() const;
  // The start upgrades of a player: the fixed list, or one random variant
  // followed by the base list.
  std::vector<UpgradeTypeAndLevel> GetStartUpgrades() const;

  // The countdown for a player count: the list scanned from its last entry to
  // its first, the first entry whose MinPlayers is at most the count; -1 for none.
  static float PickCountdown(const std::vector<BattleRoyalePlayerCountdownConfig>& configs, int playerCount) {
    for (auto it = configs.rbegin(); it != configs.rend(); ++it)
      if (it->MinPlayers <= playerCount) return it->CountdownSeconds;
    return -1.0f;
  }
  // Server: applies the countdown for the current players; a running countdown only ever shortens.
  void ApplyCountdownForPlayers(int playerCount, bool randomMatch) {
    if (!state) return;
    const float countdown =
        PickCountdown(randomMatch ? CountdownForPlayersConfigs : PrivateCountdownForPlayersConfigs, playerCount);
    if (countdown < -0.5f) {
      state->SetTimeToGameStart(-1.0f);
    } else if (state->TimeToGameStart() < 0.0f || countdown < state->TimeToGameStart()) {
      state->SetTimeToGameStart(countdown);
    }
  }

  // ---- commands
  // Server: the host asked to start the level now.
  void SetCountdownToDebugStartLevel() {
    if (state) state->SetTimeToGameStart(kDebugStartCountdownSeconds);
  }
  // Server: the host asked for the final zone; acts only while fighting.
  void SetFinalZoneActivated();
  // Server: the match moves to that stage.
  void SetProgress(BattleRoyaleMatchProgress p) {
    if (state) state->SetMatchProgress(static_cast<int>(p));
  }
  // Server, once after creation: the players gather in the waiting area, the
  // countdown for the players present starts (and follows every change of
  // their number while they wait; a private game's once its host has sent
  // his settings), every record gets its start values and
  // every kill count is reset.
  void serverInitializeData();
  // Server: a record's start values (skill points, no clones, upgrades not
  // confirmed, the start upgrades).
  void InitializePlayerRecord(IPlayerInfoState& record) const;

  // ---- the server's rules
  // One step of the match on the server copy, `deltaTime` seconds after the last.
  void UpdateServer(float deltaTime);
  // Server: a player is out (his robot died or he left while fighting): his
  // placement is the humans still alive plus one, then the match settles
  // when one human or none is left.
  void EliminatePlayer(const std::string& playFabID, int humansLeftAlive);
  // Server: the match is over; the winner (none: "Nobody") is placed first,
  // his win counted when enough played, and the shut-down counts down.
  void SettleMatch(const std::string& winnerPlayFabID);
  // The players at the start of the fight (for the win statistic).
  int GetPlayerCountAtStart() const { return _playerCountAtStart; }

  // ---- transport bots and their hints
  void OnTransportBotCreated(BattleRoyaleTransportBot* bot);
  const std::vector<engine::Ref<BattleRoyaleTransportBot>>& GetTransportBots() const { return _transportBots; }
  void OnTransportBotHintCreated(BattleRoyaleTransportBotPathfindingHint* hint);
  // The registered hint nearest to the point (the first of equals), or none.
  BattleRoyaleTransportBotPathfindingHint* GetClosestTransportPathfindingHint(const engine::Vector3& point) const;

 protected:
  void Awake() override { _instance = this; }
  void Update() override;
  void OnDestroy() override;

 private:
  // Every peer, on each change of the replicated values.
  void onMatchProgressChanged();
  void onMinPlayersToStartGameChanged();
  void onTimeToGameStartChanged();
  // Client: the music of the stage.
  void refreshMusic();
  // Server, while the players wait: the countdown for their number now.
  void onNumPlayersChangedServer();
  // Server: the host of a private game sent his settings (he started it).
  void onCustomGameDataReceivedServer();
  // Server: a private game's countdown waits until its host has sent his settings.
  static bool isWaitingForHostSettingsServer();
  void onPlayerInfoStateAddedServer(IPlayerInfoState* record);
  void onCharacterKilledServer(Character* character);
  void onPlayerDisconnectedServer(std::string playFabID);
  // Client: a robot of its own again trims the garbage and ends spectating.
  void onClientGainedControlOfCharacter();
  void onCharacterKilledClient(Character* character);
  void onLevelSpawnedClient();
  engine::Routine settledSequence();

  bool isServerCopy() const;
  void updateWaitingAreaServer(float deltaTime);
  void startTransportServer();
  void startFightingServer();
  void activateFinalZoneServer();
  void updateFinalZoneServer(float deltaTime);
  // Every connected player without a robot gets one in the waiting room:
  // at once after joining, after the respawn wait once struck down.
  void respawnInWaitingAreaServer();
  bool spawnInWaitingAreaServer(engine::net::NetConnection& connection, const std::string& id);
  // Living human robots, but the one named.
  int countHumansAliveExcept(const Character* except) const;
  void reportWinStatistic(const std::string& playFabID) const;

  static inline BattleRoyaleManager* _instance = nullptr;
  bool _isDetached = false;
  bool _hasAddedStateCallbacks = false;
  bool _hasAddedServerEventListeners = false;
  bool _hasAddedClientEventListeners = false;
  bool _isLocalPlayerEliminated = false;
  // The last countdown number spoken (1 to 5), 0 once the round-start sound played.
  int _lastCountdownNumberVocialized = 0;
  bool _isSpectatingWinner = false;
  bool _hasStartedSettledSequence = false;
  std::vector<engine::Ref<BattleRoyaleTransportBot>> _transportBots;
  std::vector<engine::Ref<BattleRoyaleTransportBotPathfindingHint>> _transportPathfindingHints;

  // The server's rules.
  bool _hasMarkedServerNotJoinable = false;
  bool _hasDispatchedMatchIsAboutToStart = false;
  bool _hasShutDown = false;
  // The stage the server last stepped in and the seconds it has lasted.
  int _lastServerProgress = -1;
  float _secondsInStage = 0.0f;
  float _lastCharacterDeathTime = -1.0f;
  int _playerCountAtStart = 0;
  // Players who died in the waiting area and when they respawn (game time).
  std::map<std::string, float> _waitingAreaRespawnTimes;
  static constexpr float kSecondsBetweenWaitingAreaRobotChecks = 0.5f;
  float _timeToCheckWaitingAreaRobots = -1.0f;
  bool _hasWarnedOfNoWaitingArea = false;
  // Seconds each robot (by backend id) has spent outside the final zone's border.
  std::map<std::string, float> _secondsOutsideFinalZone;
};
