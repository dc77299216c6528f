#pragma once
// Spectating in online play: a player whose robot is dead watches the match.
// The view is a living player's own camera (the one he plays through), or the
// free-flying camera of photo mode. Entering spectator mode follows whoever
// killed the local player, else the living player nearest to the old view,
// else flies freely; when the followed player is killed the view jumps to his
// killer (or, killed by the arena, to the first living player), the camera
// flying over from the old view; a movement key switches to free flight. Leaving gives the local player his own camera
// back once he has a robot again, or leaves the view where it was.
//
// "CurrentlySpectatingPlayerChanged" is dispatched without an argument: its
// listeners read the followed player here (GetCurrentlySpectatedPlayFabID)
// and the way the view got there (GetLastTransition).

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Camera;
}
class Character;
class FlyingCameraController;
class MultiplayerKillEvent;
class MultiplayerPlayerList;

enum class SpectateTransitionType { None = 0, Nearest = 1, Previous = 2, Next = 3 };

// How the view moved to the player it follows now (none: free flight).
struct SpectateTransitionInfo {
  ::SpectateTransitionType SpectateTransitionType = ::SpectateTransitionType::None;
  std::string NextPlayFabID;
};

class MultiplayerSpectateManager : public Singleton<MultiplayerSpectateManager> {
 public:
  bool _isInMultiplayerSpectatorMode = false;
  // Keys that switch the view to free flight.
  std::vector<engine::KeyCode> KeysToTriggerFreeFlyMode{engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                                        engine::KeyCode::D};
  // The number-row keys and the list rows they follow (1 the first, 0 the tenth).
  std::vector<std::pair<engine::KeyCode, int>> KeyCodesToArrayIndices{
      {engine::KeyCode::Alpha1, 0}, {engine::KeyCode::Alpha2, 1}, {engine::KeyCode::Alpha3, 2},
      {engine::KeyCode::Alpha4, 3}, {engine::KeyCode::Alpha5, 4}, {engine::KeyCode::Alpha6, 5},
      {engine::KeyCode::Alpha7, 6}, {engine::KeyCode::Alpha8, 7}, {engine::KeyCode::Alpha9, 8},
      {engine::KeyCode::Alpha0, 9}};

  // The followed player's backend id; empty in free flight or when not spectating.
  const std::string& GetCurrentlySpectatedPlayFabID() const { return _currentlySpectatedPlayFabID; }
  void SetCurrentlySpectatedPlayFabID(std::string playFabID) { _currentlySpectatedPlayFabID = std::move(playFabID); }
  const SpectateTransitionInfo& GetLastTransition() const { return _lastTransition; }

  static bool IsLocalPlayerSpectating() {
    const MultiplayerSpectateManager* manager = Instance();
    return manager != nullptr && manager->_isInMultiplayerSpectatorMode;
  }
  bool IsInMultiplayerSpectatorMode() const { return _isInMultiplayerSpectatorMode; }

  // Turns spectator mode on (nothing when already on): the view goes to the
  // local player's killer, else the nearest living player, else free flight.
  void EnterSpectatorMode();
  // Turns spectator mode off (see the banner); when already off, only a
  // camera the free-fly camera made for itself goes once the local robot lives.
  void ExitSpectatorMode();
  // Follows that player while spectating, when the id is not empty.
  void SpectatePlayerIfNotNull(const std::string& playFabID);
  // Server: the admin with that backend id watches the match; his living
  // robot is blown up (by a spider grenade, as far as the match knows).
  void StartSpectatingForAdmin(const std::string& playFabID);
  bool IsSpectatingAdmin(const std::string& playFabID) const;
  // The free-fly camera, made (inactive) on first need.
  FlyingCameraController* GetCameraController();
  // The view is the free-fly camera.
  bool IsFreeFlying() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  // Input while spectating: a movement key switches to free flight.
  void Update() override;

 private:
  // Follows the player with that id, or nobody (the nearest living player to
  // the old view, else free flight), then announces the change.
  void spectatePlayer(const std::string& playFabID, SpectateTransitionType transition);
  void follow(const std::string& playFabID, SpectateTransitionType transition, engine::Camera* oldView, bool firstPass);
  void switchToFreeFly(engine::Camera* oldView);
  // The camera showing the game now, or none.
  engine::Camera* viewCamera() const;
  // The local player's living robot, or none.
  Character* localRobot() const;
  // The first living player in the player registry's order (none: nobody).
  std::string topLivingPlayer() const;
  // The player list while it shows, else none.
  const MultiplayerPlayerList* shownPlayerList() const;
  void announceChange();

  void listen(bool on);
  void onKillEventReceived(MultiplayerKillEvent* kill);
  void onCharacterKilled(Character* character);
  void onNumPlayersChanged();
  void onCharacterAdded(Character* character);
  void onClientGainedControlOfCharacter();
  void onCameraFlightComplete() { _spectateCameraTransferInProgress = false; }

  bool _isListening = false;
  // A camera is flying from the old view to the new one; input waits.
  bool _spectateCameraTransferInProgress = false;
  engine::Ref<FlyingCameraController> _cameraController;
  std::string _ourPlayFabID;
  std::string _lastKillerPlayFabID;
  std::string _currentlySpectatedPlayFabID;
  engine::Ref<Character> _followedRobot;
  std::vector<std::string> _spectatingAdminPlayfabIDs;
  SpectateTransitionInfo _lastTransition;
};
