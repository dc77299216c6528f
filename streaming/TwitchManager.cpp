/*
 * Takes a login through format checks, chat authentication and the extension's connection, and
 * reports the outcome as a TwitchLoginSuccess or TwitchLoginFailed event. Initialize must run
 * before LogIn, because it registers the status listener that moves an attempt forward; Update
 * ends an attempt that takes too long. Two flags hold the state: attempting from LogIn until a
 * result, connected only after the extension has confirmed. The same class keeps the streamer's
 * settings, saving the record on each change, and routes chat replies to the extension or to the
 * throttled queue.
 */
#include "streaming/TwitchManager.h"

#include <algorithm>
#include <cctype>

#include "arena/cameras/ArenaCameraManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/StreamingSavePlaces.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/chat/TwitchChatThrottlingManager.h"
#include "streaming/chat/TwitchCommandDocsManager.h"
#include "streaming/extension/FirebaseManager.h"
#include "streaming/extension/TwitchExtensionManager.h"

namespace {

constexpr const char* DataKey = "TwitchData";

// Names a status for the log line only; codes without a case read "Unhandled".
const char* KindName(int code) {
  switch (code) {
    case services::chat::ConnectionError: return "ConnectionError";
    case services::chat::InvalidToken: return "InvalidToken";
    case services::chat::LoginMismatch: return "LoginMismatch";
    case services::chat::BadlyFormattedCredentials: return "BadlyFormattedCredentials";
    case services::chat::Authenticated: return "AuthenticationAcknowledged";
    default: return "Unhandled";
  }
}

const char* const InvalidTokenTip =
    "Your auth token should be a text starting with \"oauth:\". Click \"Get my Token\" to get a new token.";

}  // namespace

// Runs its body once, and only where streamer mode is available. The flag is what keeps a second
// call from registering another status listener, which would handle each server message twice.
void TwitchManager::Initialize() {
  if (!GameVersionManager::IsStreamerModeAvailable() || _isInitialized) return;
  _isInitialized = true;
  if (TwitchChatClient* client = TwitchChatClient::Instance()) {
    client->Chat().AddStatusListener(
        [this](const services::chat::ChatServerMessage& message) { onTwitchServerMessage(message); });
  }
  DataRepository* repository = DataRepository::Instance();
  TwitchData loaded;
  if (repository != nullptr && repository->LoadRecord(DataKey, loaded)) {
    _data = loaded;
    // Each migration flag covers its own group of settings. A group whose flag is unset is
    // overwritten once with the defaults and saved. For example, a record with only the first flag
    // set keeps its two coin values but gets the defaults for ModsCanAdmin and EliteBotsCostBits.
    if (!_data.HasMigratedTwitchSettings) {
      _data.HasMigratedTwitchSettings = true;
      _data.CoinsEarnedPerMinute = DefaultCoinsEarnedPerMinute;
      _data.NewViewerStartingCoins = DefaultNewViewerStartingCoins;
      SaveData();
    }
    if (!_data.HasMigratedTwitchSettings02) {
      _data.HasMigratedTwitchSettings02 = true;
      _data.ModsCanAdmin = DefaultModsCanAdmin;
      SaveData();
    }
    if (!_data.HasMigratedTwitchSettings03) {
      _data.EliteBotsCostBits = DefaultEliteBotsCostBits;
      _data.HasMigratedTwitchSettings03 = true;
      SaveData();
    }
  } else {
    _data = TwitchData{};
    _data.AudienceVotesOnUpgrades = DefaultAudienceVotesOnUpgrades;
    _data.SubscribersGuaranteedSelection = DefaultSubscribersGuaranteedSelection;
    _data.CoinsEarnedPerMinute = DefaultCoinsEarnedPerMinute;
    _data.NewViewerStartingCoins = DefaultNewViewerStartingCoins;
    _data.ModsCanAdmin = DefaultModsCanAdmin;
    _data.EliteBotsCostBits = DefaultEliteBotsCostBits;
    // A fresh record already holds the defaults, so all three migrations are marked as done.
    // Otherwise the next start would overwrite what the streamer has changed since.
    _data.HasMigratedTwitchSettings = _data.HasMigratedTwitchSettings02 = _data.HasMigratedTwitchSettings03 = true;
    SaveData();
  }
  if (TwitchCommandDocsManager* docs = TwitchCommandDocsManager::Instance()) docs->Initialize();
  if (TwitchChatThrottlingManager* throttling = TwitchChatThrottlingManager::Instance()) throttling->Initialize();
}

// Stores the whole record under one key. Without a repository the change lives only in memory.
void TwitchManager::SaveData() {
  if (DataRepository* repository = DataRepository::Instance()) repository->StoreRecord(_data, DataKey);
}

// Checks the format locally before any connection is opened, so bad input fails at once through
// the same event as a server refusal. The name is lower-cased first: "My_Channel" is checked, sent
// and joined as "my_channel".
void TwitchManager::LogIn(const std::string& username, const std::string& authToken) {
  std::string login = username;
  // The parameter is an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII input.
  std::transform(login.begin(), login.end(), login.begin(), [](unsigned char c) { return std::tolower(c); });
  TwitchChatClient* client = TwitchChatClient::Instance();
  if (!services::chat::ChatClient::IsValidLogin(login)) {
    Fail("INVALID USERNAME", "A Twitch username has 1 to 25 letters, digits or underscores, and no blanks.");
    return;
  }
  if (!services::chat::ChatClient::IsValidToken(authToken)) {
    Fail("INVALID TOKEN!", InvalidTokenTip);
    return;
  }
  if (client == nullptr) {
    Fail("CONNECTION ERROR", "");
    return;
  }
  // The credentials are set before JoinChannel is called, and the start time and attempt flag are
  // in place by then too, so Update can time the attempt from its beginning.
  client->Chat().SetCredentials(login, authToken);
  _currentChannelName = login;
  _lastConnectionAttemptStart = engine::Time::time();
  _currentlyAttemptingConnection = true;
  client->Chat().JoinChannel(login);
}

void TwitchManager::DisconnectChat() {
  if (TwitchChatClient* client = TwitchChatClient::Instance()) client->Chat().Disconnect();
}

// The remote clean-up runs only for a confirmed connection, but both flags are cleared in either
// case. That also stops Update from reporting a timeout for an attempt the user has abandoned.
void TwitchManager::LogOut() {
  if (_isConnected) {
    DisconnectChat();
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
      firebase->CloseAllConnections();
      // The extension's Disconnect is handed over as the callback of ResetAllGameData, which
      // decides when it runs; it is not called directly here.
      firebase->ResetAllGameData([] {
        if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) extension->Disconnect();
      });
    }
  }
  _isConnected = false;
  _currentlyAttemptingConnection = false;
}

std::string TwitchManager::GetUserName() const {
  TwitchChatClient* client = TwitchChatClient::Instance();
  return client != nullptr ? client->Chat().GetLoginName() : std::string();
}

// With includeOauth false, "oauth:abc" gives "abc", while a token without the prefix comes back
// unchanged. Without a chat client the result is empty.
std::string TwitchManager::GetOauthToken(bool includeOauth) const {
  TwitchChatClient* client = TwitchChatClient::Instance();
  if (client == nullptr) return {};
  const std::string& token = client->Chat().GetToken();
  constexpr std::string_view prefix = "oauth:";
  if (includeOauth || token.compare(0, prefix.size(), prefix) != 0) return token;
  return token.substr(prefix.size());
}

void TwitchManager::Update() {
  if (!GameVersionManager::IsStreamerModeAvailable()) return;
  // The clock runs from LogIn until the extension confirms, so a slow extension counts towards the
  // limit as well as a slow chat server. An attempt begun at 100 s ends on the first update at or
  // after 120 s. Clearing the attempt flag makes the timeout fire once per attempt.
  if (!_isConnected && _currentlyAttemptingConnection &&
      engine::Time::time() - _lastConnectionAttemptStart >= SecondsBeforeConnectionAttemptTimeout) {
    DisconnectChat();
    _currentlyAttemptingConnection = false;
    GlobalEventManager::Instance()->Dispatch<TwitchLoginFailureReason>(
        "TwitchLoginFailed",
        {"CONNECTION TIMEOUT",
         "Check your firewall settings. The connection attempt failed or the Twitch chat server timed out."});
  }
}

// Clears the state before dispatching, so a listener that asks IsConnected or
// IsAttemptingConnection sees the attempt as over.
void TwitchManager::Fail(const std::string& shortExplanation, const std::string& longerTip) {
  _isConnected = false;
  _currentlyAttemptingConnection = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch<TwitchLoginFailureReason>("TwitchLoginFailed", {shortExplanation, longerTip});
  }
}

// Turns chat server statuses into results. The four error kinds drop the chat link before the
// failure is reported; kinds without a case are only logged.
void TwitchManager::onTwitchServerMessage(const services::chat::ChatServerMessage& message) {
  engine::Debug::Log("{} {}", KindName(message.Kind), message.RawLine);
  switch (message.Kind) {
    case services::chat::ConnectionError:
      DisconnectChat();
      Fail("CONNECTION ERROR", "");
      return;
    case services::chat::InvalidToken:
      DisconnectChat();
      Fail("WRONG TOKEN!", "Try getting a new auth token by clicking \"Get My Token\".");
      return;
    case services::chat::LoginMismatch:
      DisconnectChat();
      Fail("USERNAME / TOKEN MISMATCH!",
           "Did you spell your username correctly? Were you logged in to the right Twitch account in your browser "
           "when you got the token?");
      return;
    case services::chat::BadlyFormattedCredentials:
      DisconnectChat();
      Fail("INVALID TOKEN!", InvalidTokenTip);
      return;
    // Authentication by the chat server is only half of the login. The attempt flag stays set and
    // no success event goes out until the extension has connected too.
    case services::chat::Authenticated: {
      // Shared by a missing extension manager and a refused connection, so both close the chat
      // that has already been authenticated.
      const auto failure = [this] {
        DisconnectChat();
        Fail("CONNECTION ERROR",
             "Unable to connect to Twitch Extension backend, a firewall may be blocking it. Try disabling it or "
             "connecting with a VPN.");
      };
      TwitchExtensionManager* extension = TwitchExtensionManager::Instance();
      if (extension == nullptr) return failure();
      extension->ConnectToFirebase(
          [this] {
            // The flags change before the event, so listeners already find IsConnected true.
            _currentlyAttemptingConnection = false;
            _isConnected = true;
            GlobalEventManager::Instance()->Dispatch("TwitchLoginSuccess");
          },
          failure);
      return;
    }
    default: return;
  }
}

// Like the setters below, this takes the value without a range check and saves the whole record on
// each call.
void TwitchManager::SetAudienceVotesOnUpgrades(bool value) {
  _data.AudienceVotesOnUpgrades = value;
  SaveData();
}
void TwitchManager::SetSubscribersGuaranteedSelection(float value) {
  _data.SubscribersGuaranteedSelection = value;
  SaveData();
}
void TwitchManager::SetCoinsEarnedPerMinute(int value) {
  _data.CoinsEarnedPerMinute = value;
  SaveData();
}
void TwitchManager::SetNewViewerStartingCoins(int value) {
  _data.NewViewerStartingCoins = value;
  SaveData();
}
void TwitchManager::SetModsCanAdmin(bool value) {
  _data.ModsCanAdmin = value;
  SaveData();
}
void TwitchManager::SetEliteBotsCostBits(bool value) {
  _data.EliteBotsCostBits = value;
  SaveData();
}

void TwitchManager::OnTwitchEnemyVotingFinished() {
  ArenaCameraManager* cameras = ArenaCameraManager::Instance();
  if (cameras == nullptr) return;
  cameras->SnapToView(cameras->CommentatorTarget.get());
  cameras->ReparentPlayerCamera(1.0f, {});
}

// A non-empty last message user means that an extension request is being answered, so the reply
// goes back there and skips the chat queue. With neither an extension request nor a throttling
// manager the message is dropped.
void TwitchManager::EnqueueChatMessage(const std::string& message) {
  TwitchExtensionManager* extension = TwitchExtensionManager::Instance();
  if (extension != nullptr && !extension->GetLastMessageUser().empty()) {
    extension->SendTwitchActionResponse(message);
    return;
  }
  if (TwitchChatThrottlingManager* throttling = TwitchChatThrottlingManager::Instance()) {
    throttling->EnqueueChatMessage(message);
  }
}

void TwitchManager::EnqueueChatMessageIfLowTraffic(const std::string& message) {
  TwitchExtensionManager* extension = TwitchExtensionManager::Instance();
  const bool replaying = extension != nullptr && !extension->GetLastMessageUser().empty();
  TwitchChatThrottlingManager* throttling = TwitchChatThrottlingManager::Instance();
  // Heavy traffic drops the message, except during an extension request, whose reply does not use
  // the chat queue.
  if (!replaying && throttling != nullptr && throttling->IsHighTrafficMode()) return;
  EnqueueChatMessage(message);
}

void TwitchManager::SendChatMessage(const std::string& message) {
  if (TwitchChatClient* client = TwitchChatClient::Instance()) {
    // The channel is the login name, the same one that LogIn joined.
    client->Chat().SendMessage(client->Chat().GetLoginName(), message);
  }
}
