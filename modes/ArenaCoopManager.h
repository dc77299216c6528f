#pragma once
// The manager of the co-op modes (endless co-op and co-op challenges), driven
// by its replicated ArenaCoopManagerState.
//
// What is here so far: the answers the rest of the game reads from the state,
// the server's handling of the host's start request and of a client's pick of
// the challenge; the initialisation, the callbacks and the upgrade stations
// come with the co-op mode code. Every answer is false, 0 or -1 while no state
// is attached.

#include <cmath>
#include <string>

#include "flow/progression/ChallengeManager.h"
#include "net/schema/events/ClientPicksChallengeEvent.h"
#include "net/schema/states/ArenaCoopManagerState.h"

class ArenaCoopManager {
 public:
  // The running match's manager, none outside its mode (set by the match).
  static ArenaCoopManager* Instance() { return _instance; }
  static void SetInstance(ArenaCoopManager* manager) { _instance = manager; }

  // The state of the attached manager entity; null when detached.
  IArenaCoopManagerState* state = nullptr;
  // Whether this mode lets co-op clients pick the challenge.
  bool ClientsPickChallenge = false;
  // Seconds the players have to choose upgrades (a tuning value of the manager).
  float UpgradeSelectionDuration = 30.0f;
  // The challenge the server accepted from a client.
  static inline std::string _serverChallengeIDSelected;

  bool IsMatchStarted() const { return state && !state->IsWaitingForPlayersToJoin(); }
  // The co-op match by invite still waits for its host's configuration.
  bool IsWaitingToStartInviteMatch() const { return state && state->IsWaitingForInviteConfiguration(); }
  bool HasLostGame() const { return state && state->HasLostGame(); }
  bool IsFriendlyFireOn() const { return state && state->IsFriendlyFireOn(); }
  int GetNumberOfLevelsWon() const { return state ? state->NumLevelsWon() : 0; }
  int GetNumSharedClones() const { return state ? state->SharedNumClones() : 0; }
  bool IsCombatActive() const { return state && state->HasRoundStarted() && !state->HasWonRound(); }

  // The upgrade time left in whole seconds (halves to even), -1 when detached.
  int GetSecondsLeftOfUpgradeTime(float serverTime) const {
    if (!state) return -1;
    return static_cast<int>(std::nearbyint(UpgradeSelectionDuration + state->UpgradeTimerStartTime() - serverTime));
  }
  // Too late once the timer has started (a start time above 0) and fewer than 6 seconds are left.
  bool IsTooLateToGetUpgrades(float serverTime) const {
    return state && state->UpgradeTimerStartTime() > 0.0f && GetSecondsLeftOfUpgradeTime(serverTime) < 6;
  }

  // Server: clients' arena cameras follow the preview of the next level.
  void SetArenaPreviewCameraActive(bool active) {
    if (state) state->SetArenaPreviewCameraActive(active);
  }

  // Server: the team gets one more shared clone.
  void CreateSharedClone() {
    if (state) state->SetSharedNumClones(state->SharedNumClones() + 1);
  }

  // Server: the host asked to start now, so the game stops waiting for players.
  void OnClientRequestsStartingMatch() {
    if (state) state->SetIsWaitingForPlayersToJoin(false);
  }
  // Server: the first pick naming a known challenge, while none is active, becomes the active challenge.
  bool ProcessClientPicksChallengeEvent(const ClientPicksChallengeEvent& evnt) {
    if (!state || !ClientsPickChallenge || !state->ActiveChallengeID().empty() || evnt.ChallengeID().empty())
      return false;
    const ChallengeManager* challenges = ChallengeManager::Instance();
    if (!challenges || challenges->GetChallengeDefinition(evnt.ChallengeID()) == nullptr) return false;
    state->SetActiveChallengeID(evnt.ChallengeID());
    _serverChallengeIDSelected = evnt.ChallengeID();
    return true;
  }

 private:
  static inline ArenaCoopManager* _instance = nullptr;
};
