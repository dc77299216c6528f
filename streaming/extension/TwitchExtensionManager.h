#pragma once
// The bridge between the streamer game and the channel's browser extension,
// through the extension's backend client. It connects once the chat server
// acknowledged the streamer's log-in, keeps the extension's view of the game
// up to date (round, tier, costs, spawn queue, coins), follows which viewers
// opened the extension and the bits each applied, and replays every request
// made in the extension as the chat command a viewer would have typed; while
// a request is replayed, the game's chat replies go back to that viewer.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "streaming/TwitchSpawnRequestData.h"
#include "streaming/extension/ExtensionRecords.h"

class TwitchExtensionManager : public Singleton<TwitchExtensionManager> {
 public:
  // Connects once (later calls report success at once); a failed sign-in allows a new attempt.
  void ConnectToFirebase(const std::function<void()>& onSuccess, const std::function<void()>& onFailure);
  void Initialize() {}

  void RefreshRoundInfo();
  void UpdateSpawnQueue(const std::vector<TwitchSpawnRequestHandle>& gameSpawnQueue);
  int GetPlayerBits(const std::string& username) const;
  const std::map<std::string, int>& GetAllQueuedBits() const { return _queuedBits; }
  void DispatchCoinUpdate(const std::string& userName, int numCoins);
  void SetAnonymousPlayerCoins(int newAmount);
  void ResetAnonymousPlayerCoins(int newAmount);
  void SendTwitchActionResponse(const std::string& message);
  bool IsProcessingExtensionMessage() const { return !_lastMessageUser.empty(); }
  void ClearRound();
  void MarkEnemySpawned(const std::string& username);
  // The streamer logged out: the extension hears that the game is gone.
  void Disconnect();
  void SendGameIsConnected(bool isConnected);
  void DispatchInitialData();

  bool IsConnected() const { return _listenersRegistered; }
  // The viewer whose extension request is being replayed as a chat command; empty otherwise.
  const std::string& GetLastMessageUser() const { return _lastMessageUser; }
  const std::set<std::string>& GetConnectedUsers() const { return _connectedUsers; }
  const ExtensionGameInfo& GetGameInfo();

  // ---- the extension's requests, replayed as chat commands
  void onViewerAdded(const std::string& username);
  void onCreditsUpdated(const std::string& username, int amount);
  void OnSpawnEnemy(const SpawnEnemyExtensionTwitchRequest& request);
  void OnClone(const ExtensionTwitchRequest& request);
  void OnGameOverBet(const GameOverBetExtensionTwitchRequest& request);
  void OnKillerBet(const KillerBetExtensionTwitchRequest& request);
  void SendFirebaseChatCommand(const std::string& objUsername, const std::string& objMessageType,
                               const std::string& fullCommand);

 protected:
  void OnDestroy() override;

  void onConnectedToFirebase();
  void sendGameInfo();
  ExtensionGameInfo& gameInfo();

  std::set<std::string> _connectedUsers;
  std::map<std::string, int> _queuedBits;
  std::string _lastMessageUser;
  std::string _lastMessageType;
  // The last reply that went to a viewer's response slot.
  std::string _lastResponse;
  bool _listenersRegistered = false;
  bool _refreshesOnRestart = false;
  bool _hasGameInfo = false;
  ExtensionGameInfo _gameInfo;
};
