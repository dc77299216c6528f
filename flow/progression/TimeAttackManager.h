#pragma once
// The countdown of a timed challenge: one replicated network entity whose
// clock only the server writes. The run starts with StartTime on the clock;
// the clock waits until the lift first brings the players into the arena,
// then runs while a round is fought; kills, team revivals and clones add
// time. The clock never goes below 0, and the out-of-time trigger is active
// exactly while no time is left. Peers see the clock as whole seconds (the
// replicated TimeLeft), so the state changes about once a second.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/EntityBehaviour.h"
#include "net/schema/states/TimeAttackManagerState.h"

namespace engine {
class Template;
namespace net {
class NetSession;
}
}  // namespace engine
class Character;

class TimeAttackManager : public engine::net::EntityBehaviourOf<TimeAttackManagerState> {
 public:
  // Template data.
  float StartTime = 60.0f;
  float TimeAddedPerEnemyKill = 5.0f;
  float TimeAddedPerEnemyKillSingleplayer = 7.0f;
  float TimeAddedOnTeamRevive = 20.0f;
  float TimeAddedForClone = 15.0f;
  // Active exactly while no time is left.
  engine::Ref<engine::GameObject> AutoLaserTrigger;

  // The manager created last; none before the first.
  static TimeAttackManager* Instance() { return _instance.get(); }
  // -1 once detached, else the replicated whole seconds.
  int GetTimeLeft() const;
  bool IsDetached() const { return _isDetached; }
  // The server's clock.
  float GetServerTimeLeft() const { return _serverTimeLeft; }

  // The server creates the networked manager (nothing without a running server).
  static TimeAttackManager* CreateNetworked();
  // The object template the network template "TimeAttackManager" is built from
  // (its values from data/templates/TimeAttackManager.json).
  static const engine::Template& ObjectTemplate();
  static void RegisterWith(engine::net::NetSession& session);

  void Attached() override;
  void Detached() override;
  void SimulateOwner() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void initializeServerValues();
  void addTimeServer(float seconds);
  void onCharacterKilled(Character* killed);
  void onTeamRevived();
  void onLiftArrivedAtArena();
  void onCloneActivated();
  void onTimeLeftChanged();
  void onCountdownStartedChanged();
  void removeServerListeners();

  static inline engine::Ref<TimeAttackManager> _instance;
  bool _isDetached = false;
  float _serverTimeLeft = 0.0f;
  bool _hasAddedServerEventListeners = false;
  bool _hasAddedStateCallbacks = false;
  bool _lastCountdownStarted = false;
};
