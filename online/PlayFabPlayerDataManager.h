#pragma once
// What the backend keeps about the local player that only the server writes:
// a ban or warning notice ("banOrWarningMessage") and the exclusive emotes
// unlocked for an account ("exclusiveEmotes"), read after each login.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "online/BanOrWarningMessage.h"
#include "services/playfab/PlayFabClientAPI.h"

class PlayFabPlayerDataManager : public Singleton<PlayFabPlayerDataManager> {
 public:
  // The notice found at login or in the player data; the title screen reads it.
  static inline std::optional<BanOrWarningMessage> _banOrWarningMessage;

  // Once: loads the local player's data at every "PlayfabLoginSuccess".
  void Initialize();
  // Blank id: nothing.
  void LoadPlayerData(const std::string& playFabID);
  static const std::optional<BanOrWarningMessage>& GetBanOrWarningMessage() { return _banOrWarningMessage; }
  static void SetBanOrWarningMessage(const BanOrWarningMessage& record) { _banOrWarningMessage = record; }
  bool IsPlayerExclusiveEmoteUnlocked(const std::string& playFabID, const std::string& emoteID) const;
  bool IsPlayerExclusiveEmoteUnlocked(const std::string& emoteID) const;

  // Handles the answer of the read-only data call.
  void onPlayerDataReceived(const services::PlayFabClientAPI::UserData& data);

 protected:
  void OnDestroy() override;

 private:
  void onLoginSuccess();

  std::map<std::string, std::vector<std::string>> _playerExlusiveEmotesUnlocked;
  bool _hasAddedEventListeners = false;
};
