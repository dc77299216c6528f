#pragma once
// A player spawn pad of online play, driven by its replicated
// MultiplayerSpawnSpoint state.
//
// Which team may spawn on the pad, the server's cycle of a pad (chosen for a
// team: screen open and sphere on; the player confirmed: screen closed and, a
// few seconds later, sphere off and the pad free; the player left: screen
// closed and pad free at once) and the construction sequence every peer plays
// when a robot on the pad stops waiting: its body shows, it takes its first
// weapon and, three seconds on, its player gets the controls back.
//
// Every peer follows the state: the screen opens ("Open", and the event
// "MultiplayerUpgradeScreenOpened"), closes, hides for good and plays the
// construction from its idle pose; the sphere is on exactly while the state
// says so and shows once it has pushed someone; the pad's level sections
// travel with it. The server's sphere pushes robots of other teams away and
// each push, at most one every TimeBetweenVFXEvents, reaches every peer as a
// repulsion effect.

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/AntiSpawnCampRepulsionEvent.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/MultiplayerSpawnSpoint.h"
#include "robots/FirstPersonMover.h"

class AntiSpawnCampSphere;
class CharacterModel;
class ConstructionProps;

class MultiplayerSpawnPoint : public EntityEventListener<IMultiplayerSpawnSpoint> {
 public:
  static constexpr const char* IdleScreenState = "Base Layer.Idle";

  // Whole seconds the sphere stays on after the pad's screen closes.
  int WaitBeforeDisablingSpawnCampSphere = 3;
  // The least game time between two repulsion events of this pad.
  float TimeBetweenVFXEvents = 2.0f;
  // The pad's screen: "Open", "Close", "Hide", "Constructing", idle in IdleScreenState.
  engine::Ref<engine::Animator> ScreenAnimator;
  engine::Ref<AntiSpawnCampSphere> AntiSpawnSphere;
  // Made where a push happened, facing back along it.
  engine::Template AntiCampingRepulseVFXTemplate;
  // Where a robot stands on the pad (it faces the pad's way).
  engine::Ref<engine::Transform> SpawnLocation;
  // The construction's animator controllers and the animation it plays; each
  // robot built here wears a copy of these for the length of its build.
  engine::Ref<::ConstructionProps> ConstructionProps;

  // The pads of the scene, in the order they were enabled.
  static const std::vector<MultiplayerSpawnPoint*>& GetAllSpawnPoints() { return Registry(); }

  // The network template of a pad (its state and this behaviour), once.
  static void RegisterNetworkTemplate();
  // The pad with its screen and sphere, tuned by data/templates/MultiplayerSpawnPoint.json.
  static const engine::Template& ObjectTemplate();

  // Server: the pad serves that team and stands there.
  void InitializeServer(int team, const engine::Vector3& position, const engine::Quaternion& rotation);
  // Every peer: the robot is assembled on the pad. Its input goes off at
  // once; a second later (half a second when the screen stands idle, which
  // then plays the construction) its body, armour and first weapon show and
  // it plays the construction on its upper body, legs and camera; three
  // seconds after that it gets its animators back, its player, when he plays
  // it here, gets the input back, and a match server marks its construction
  // finished. A robot gone or detached on the way is left alone.
  void PlayConstructionSequenceForPlayer(FirstPersonMover* player);
  // Where a robot stands on the pad (the pad's own place when it has no spawn location).
  const engine::Transform* GetSpawnLocation() const {
    const engine::Transform* location = SpawnLocation.get();
    return location != nullptr ? location : transform();
  }
  engine::Vector3 GetSpawnPosition() const { return GetSpawnLocation()->position(); }
  engine::Quaternion GetSpawnRotation() const { return GetSpawnLocation()->rotation(); }

  // A player of team t may spawn here when the pad's team is t or -1 (any
  // team) and no team is spawning at the pad at this moment (-1 for none).
  static bool CanTeamSpawn(const IMultiplayerSpawnSpoint& s, int team, int teamSpawningNow) {
    return (s.TeamIndex() == team || s.TeamIndex() == -1) && teamSpawningNow == -1;
  }
  // The pad's team (from its state; the one set here without one).
  int GetTeamIndex() const {
    const IMultiplayerSpawnSpoint* s = state();
    return s != nullptr ? s->TeamIndex() : TeamIndex;
  }
  // The team a pad without a replicated state serves (-1: any).
  int TeamIndex = -1;
  bool CanSpawnPlayerWithTeam(int team) const {
    const int padTeam = GetTeamIndex();
    return (padTeam == team || padTeam == -1) && _serverCurrentlySpawningTeamIndex == -1;
  }
  // Never true for -1.
  bool IsCurrentlySpawningTeamIndex(int team) const { return team != -1 && _serverCurrentlySpawningTeamIndex == team; }
  void SetCurrentlySpawningTeamIndex(int team) { _serverCurrentlySpawningTeamIndex = team; }
  int GetCurrentlySpawningTeamIndex() const { return _serverCurrentlySpawningTeamIndex; }
  bool IsDetached() const { return _isDetached; }

  // Server: the robot walks through the sphere: it is attached and played
  // from a connection whose player is on the team the pad spawns. A client
  // has no connections, so nobody is immune there.
  bool ShouldBeImmuneToSpawnCampShield(const FirstPersonMover* robot) const;
  // Server: every peer shows a repulsion at the position, pushed along the
  // direction; sent at most once every TimeBetweenVFXEvents of game time.
  void CreateVFXEvent(const engine::Vector3& position, const engine::Vector3& repulseDirection);
  // Server: the sphere shows from now on (after its first push).
  void SetSphereVisibleServer() {
    if (IMultiplayerSpawnSpoint* s = writableState()) s->SetIsAntiCampingSphereVisible(true);
  }
  // The pad is attached and has its state.
  bool IsAttachedWithState() const {
    const engine::net::NetEntity* padEntity = entity();
    return padEntity != nullptr && padEntity->IsAttached() && state() != nullptr;
  }

  // Server: the pad is chosen for the team: its screen opens and its sphere acts.
  void StartSpawningTeamServer(int team) {
    SetCurrentlySpawningTeamIndex(team);
    if (IMultiplayerSpawnSpoint* s = writableState()) {
      s->SetIsShowingUpgradeScreen(true);
      s->SetIsAntiCampingSphereActive(true);
    }
    onAntiCampingSphereChanged();
  }
  // Server: the pad's screen closes (its player has chosen).
  void CloseScreenServer() {
    if (IMultiplayerSpawnSpoint* s = writableState()) s->SetIsShowingUpgradeScreen(false);
  }
  // Server: the pad's player left: the screen closes.
  void CloseScreenDueToDisconnectServer() { CloseScreenServer(); }
  // Server: the sphere goes and the pad is free again.
  void DisableSpawnCampSphereServer() {
    if (_isDetached) return;
    if (IMultiplayerSpawnSpoint* s = writableState()) {
      s->SetIsAntiCampingSphereActive(false);
      s->SetIsAntiCampingSphereVisible(false);
    }
    SetCurrentlySpawningTeamIndex(-1);
    // The state's own reaction comes with its next send; till then the sphere
    // would stand without its team and knock over the robot being built on
    // the pad. The server's sphere goes with its team, at once.
    onAntiCampingSphereChanged();
  }
  // Server: the sphere goes WaitBeforeDisablingSpawnCampSphere seconds from now.
  void WaitThenDisableAntiSpawnCampSphere() { StartRoutine(waitThenDisable()); }

  // Every peer: the pad stands where its state says and follows its screen,
  // sphere and section changes; the server writes its team and sections.
  void Attached() override;
  void Detached() override { _isDetached = true; }
  // Every peer: the repulsion's sound and effect.
  void OnEvent(AntiSpawnCampRepulsionEvent& evnt) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { std::erase(Registry(), this); }

 private:
  engine::Routine construct(engine::Ref<FirstPersonMover> robot, float wait);
  // The robot's model wears a copy of the pad's construction props; none
  // when the pad has none.
  ::ConstructionProps* fitConstructionProps(CharacterModel& model) const;
  engine::Routine reopenScreen();
  engine::Routine waitThenDisable() {
    co_await engine::Wait::Seconds(static_cast<float>(WaitBeforeDisablingSpawnCampSphere));
    DisableSpawnCampSphereServer();
  }
  // The state, on the server of an attached pad; none elsewhere.
  IMultiplayerSpawnSpoint* writableState() const {
    const engine::net::NetEntity* padEntity = entity();
    if (padEntity == nullptr || !padEntity->IsAttached() || !engine::net::Network::IsServer()) return nullptr;
    return state();
  }
  void playScreen(const char* stateName);
  void onIsShowingUpgradeScreenChanged();
  void onAntiCampingSphereChanged();
  void onIsHiddenChanged();
  void onSectionIDChanged();

  int _serverCurrentlySpawningTeamIndex = -1;
  bool _isDetached = false;
  float _timeOfLastVFXEvent = -std::numeric_limits<float>::infinity();

  static std::vector<MultiplayerSpawnPoint*>& Registry() {
    static std::vector<MultiplayerSpawnPoint*> points;
    return points;
  }
};
