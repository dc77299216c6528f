/*
 * Keeps a coin balance for each viewer, pays viewers seen recently and answers the coin commands
 * in chat. Chat messages, channel joins and the downloaded chatter list all lead to OnUserSeen,
 * which creates a missing balance and renews the viewer's time of last activity. Update drives the
 * rest in Twitch mode: the regular coin, the list requests, the delayed save and the balance
 * reports. Initialize has to run first, since it creates the table of balances; OnExit saves that
 * table and drops it, after which lookups find nobody.
 */
#include "streaming/coins/TwitchCurrencyManager.h"

#include <charconv>
#include <exception>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/StreamingSavePlaces.h"
#include "core/util/NumberUtils.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/chat/TwitchChatThrottlingManager.h"
#include "streaming/extension/TwitchExtensionManager.h"

namespace {

// Both loading and saving use this name, so changing it would leave the stored balances unread.
constexpr const char* TableKey = "TwitchWatcherData";
constexpr std::size_t MaxChatterListBytes = 1 << 20;

// Splits at every single blank: "a  b" has three parts, the middle one empty.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    parts.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return parts;
    start = blank + 1;
  }
}

bool ParseWholeNumber(const std::string& text, int& out) {
  // The end has to be reached, so "50x" is refused, and a number too large for an int gives an
  // error. A minus sign is accepted: "-5" parses, and the caller's minimum has to reject it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void Reply(const std::string& message) {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->EnqueueChatMessage(message);
}

float RealTime() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// The extension shows a viewer's balance when the viewer has it open.
void TwitchCurrencyManager::SendCoinsToExtension(const std::string& userName) const {
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance())
    extension->DispatchCoinUpdate(userName, GetNumCoins(userName));
}

void TwitchCurrencyManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  if (!GameVersionManager::IsStreamerModeAvailable() || _hasAddedChatListener || client == nullptr) return;
  _playersRequestingCoinUpdate.clear();
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
  client->Chat().AddViewerJoinedListener(
      [this](std::string_view viewer, std::string_view) { onUserJoinedChannel(viewer); });
  _knownWatchers = std::make_unique<WatcherMap>();
  if (DataRepository* repository = DataRepository::Instance()) {
    // Loaded into a separate map, so a failed load leaves the empty table and not a partly filled
    // one.
    WatcherMap loaded;
    if (repository->LoadRecord(TableKey, loaded)) *_knownWatchers = std::move(loaded);
  }
  // A negative time means that no save is due; MarkDirty and Update rely on this.
  _nextSaveTime = -1.0f;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Both ways out of the game lead to OnExit, which does its work only once.
    events->AddEventListener("ExitGame", [this] { OnExit(); });
    events->AddEventListener("ExitingToMainMenu", [this] { OnExit(); });
  }
}

TwitchWatcherInfo* TwitchCurrencyManager::Find(const std::string& userName) {
  if (!_knownWatchers) return nullptr;
  // The table's keys are lower case, so any spelling of a name finds the same entry. The pointer
  // leads into the table and must not be kept past OnExit.
  const auto it = _knownWatchers->find(LowerCased(userName));
  return it == _knownWatchers->end() ? nullptr : &it->second;
}

const TwitchWatcherInfo* TwitchCurrencyManager::GetWatcherInfo(const std::string& userName) const {
  return const_cast<TwitchCurrencyManager*>(this)->Find(userName);
}

bool TwitchCurrencyManager::HasWatcherWithName(const std::string& userName) const {
  return GetWatcherInfo(userName) != nullptr;
}

int TwitchCurrencyManager::GetNumCoins(const std::string& userName) const {
  const TwitchWatcherInfo* info = GetWatcherInfo(userName);
  // An unknown viewer also gives 0; HasWatcherWithName tells the two cases apart.
  return info != nullptr ? info->Coins : 0;
}

void TwitchCurrencyManager::DeductCoins(const std::string& userName, int numCoins) {
  // The balance is not checked here: taking 8 from 5 leaves -3, so callers have to make sure
  // beforehand that the viewer can pay.
  if (TwitchWatcherInfo* info = Find(userName)) info->Coins -= numCoins;
  MarkDirty();
  SendCoinsToExtension(userName);
}

void TwitchCurrencyManager::IncreaseCoinsForWatcher(const std::string& userName, int numCoins) {
  if (TwitchWatcherInfo* info = Find(userName)) info->AddCoinsWithoutOverflowing(numCoins);
  MarkDirty();
  SendCoinsToExtension(userName);
}

void TwitchCurrencyManager::SetCoinsForWatcher(const std::string& userName, int numCoins) {
  if (TwitchWatcherInfo* info = Find(userName)) info->Coins = numCoins;
  MarkDirty();
  SendCoinsToExtension(userName);
}

void TwitchCurrencyManager::SetCoinsForAllKnownWatchers(int numCoins) {
  if (_knownWatchers) {
    for (auto& [name, info] : *_knownWatchers) info.Coins = numCoins;
  }
  // Viewers without a name share one balance, which is set along with the others. Connected users
  // are sent the new amount directly, without a lookup in the table.
  _currentAnonymousCoins = numCoins;
  MarkDirty();
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) {
    extension->ResetAnonymousPlayerCoins(numCoins);
    for (const std::string& viewer : extension->GetConnectedUsers()) extension->DispatchCoinUpdate(viewer, numCoins);
  }
}

void TwitchCurrencyManager::IncreaseCoinsForActiveWatchers(int numCoins) {
  if (!_knownWatchers) return;
  const float now = RealTime();
  // Viewers not seen within the timeout are dropped before the payment, so they earn nothing until
  // OnUserSeen adds them again.
  std::erase_if(_activeUsersLastSeen,
                [&](const auto& entry) { return now - entry.second > SecondsBeforeActiveWatcherTimeout; });
  for (const auto& [name, seen] : _activeUsersLastSeen) {
    if (TwitchWatcherInfo* info = Find(name)) info->AddCoinsWithoutOverflowing(numCoins);
  }
  // The shared anonymous balance grows by the same amount as that of each active viewer, and it
  // too is kept from overflowing.
  _currentAnonymousCoins = NumberUtils::AddWithoutOverflowing(_currentAnonymousCoins, numCoins);
  MarkDirty();
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) {
    extension->SetAnonymousPlayerCoins(_currentAnonymousCoins);
    for (const auto& [name, seen] : _activeUsersLastSeen) SendCoinsToExtension(name);
  }
}

void TwitchCurrencyManager::EnsureWatcherForUserName(const std::string& userName) {
  // Keys are lower-cased here too, so a caller's capital letter never makes a second balance.
  if (!_knownWatchers) return;
  const std::string key = LowerCased(userName);
  // A known viewer keeps the present balance, so the starting coins are given only when the entry
  // is created.
  if (_knownWatchers->count(key) != 0) return;
  TwitchWatcherInfo info;
  TwitchManager* twitch = TwitchManager::Instance();
  info.Coins = twitch != nullptr ? twitch->GetNewViewerStartingCoins() : 0;
  _knownWatchers->emplace(key, info);
  MarkDirty();
}

void TwitchCurrencyManager::OnUserSeen(const std::string& userName) {
  EnsureWatcherForUserName(userName);
  // Each sighting restarts the viewer's timeout, which is what keeps somebody eligible for the
  // regular coin.
  _activeUsersLastSeen[LowerCased(userName)] = RealTime();
}

void TwitchCurrencyManager::onUserJoinedChannel(std::string_view viewer) {
  if (!_hasExited) OnUserSeen(LowerCased(viewer));
}

bool TwitchCurrencyManager::VerifyUserIsStreamerOrModOrComplain(const ChatMessage& message) {
  const std::string sender = LowerCased(message.SenderName);
  TwitchManager* twitch = TwitchManager::Instance();
  // The streamer is recognised by name in any letter case, a moderator only while the setting
  // allows it. Without a TwitchManager both tests fail and the command is refused.
  const bool streamer = twitch != nullptr && sender == LowerCased(twitch->GetUserName());
  const bool moderator = message.IsModerator && twitch != nullptr && twitch->GetModsCanAdmin();
  if (streamer || moderator) return true;
  Reply(sender + " - You can't use that command. Kappa");
  return false;
}

void TwitchCurrencyManager::HandleAdminCommand(const ChatMessage& message, bool give) {
  if (!VerifyUserIsStreamerOrModOrComplain(message)) return;
  // Splitting at each blank matters here: "!givecoins  50" with two blanks has three parts, so it
  // is read as a gift to a viewer with an empty name.
  const std::vector<std::string> parts = SplitAtBlanks(message.PlainText);
  int amount = 0;
  // Giving needs at least 1, while setting accepts 0 so that balances can be cleared. Input that
  // fits neither form below changes nothing and gets no reply.
  const int minimum = give ? 1 : 0;
  // Without a name, giving reaches only the active viewers, while setting reaches everyone in the
  // table.
  if (parts.size() == 2 && ParseWholeNumber(parts[1], amount) && amount >= minimum) {
    if (give) {
      IncreaseCoinsForActiveWatchers(amount);
      Reply("Everyone got " + std::to_string(amount) + " Zarnik Coins!!! KappaWealth KappaWealth KappaWealth");
    } else {
      SetCoinsForAllKnownWatchers(amount);
      Reply("Everyone now has " + std::to_string(amount) + " Zarnik Coins. Kappa");
    }
  } else if (parts.size() == 3 && ParseWholeNumber(parts[2], amount) && amount >= minimum) {
    const std::string& name = parts[1];
    if (!HasWatcherWithName(name)) {
      Reply("No such watcher: " + name);
      return;
    }
    if (give) {
      IncreaseCoinsForWatcher(name, amount);
      Reply(name + " now has " + std::to_string(GetNumCoins(name)) + " Coins!!! KappaWealth");
    } else {
      SetCoinsForWatcher(name, amount);
      Reply(name + " now has " + std::to_string(GetNumCoins(name)) + " Coins. Kappa");
    }
  }
}

void TwitchCurrencyManager::onTwitchChatMessage(const ChatMessage& message) {
  if (_hasExited) return;  // after the exit save: no reply, nothing changes
  // Done before the commands, so a newcomer whose first message is "!coins" already has the
  // starting balance in the answer.
  OnUserSeen(LowerCased(message.SenderName));
  const std::string& text = message.PlainText;
  if (StartsWith(text, "!coins")) {
    // Each name waits only once, so a viewer who repeats the command before the next report still
    // gets one entry.
    if (std::find(_playersRequestingCoinUpdate.begin(), _playersRequestingCoinUpdate.end(), message.SenderName) ==
        _playersRequestingCoinUpdate.end()) {
      _playersRequestingCoinUpdate.push_back(message.SenderName);
    }
    UpdateCoinReportMessage();
  }
  if (StartsWith(text, "!givecoins")) HandleAdminCommand(message, true);
  if (StartsWith(text, "!setcoins")) HandleAdminCommand(message, false);
}

void TwitchCurrencyManager::UpdateCoinReportMessage() {
  if (_playersRequestingCoinUpdate.empty()) return;
  const TwitchChatThrottlingManager* throttling = TwitchChatThrottlingManager::Instance();
  // In normal traffic each viewer gets a separate reply at once and the list is emptied. In
  // high-traffic mode the names are gathered into shared reports instead.
  if (throttling == nullptr || !throttling->IsHighTrafficMode()) {
    for (const std::string& name : _playersRequestingCoinUpdate) {
      Reply(name + " - You have " + std::to_string(GetNumCoins(name)) + " Zarnik Coins!");
    }
    _playersRequestingCoinUpdate.clear();
    return;
  }
  // The names stay in the list until the pause is over, and Update tries again. The time is tested
  // only here, so a report split into several messages still goes out in one call.
  if (engine::Time::unscaledTime() < _minNextCoinUpdateTime) return;
  const auto send = [this](std::string& report) {
    Reply(report);
    report.clear();
    _minNextCoinUpdateTime = engine::Time::unscaledTime() + static_cast<float>(SecondsBetweenHighTrafficCoinUpdates);
  };
  std::string report;
  for (const std::string& name : _playersRequestingCoinUpdate) {
    const std::string entry = name + " has " + std::to_string(GetNumCoins(name));
    // The 2 stands for the comma and blank before the entry. A full report is sent and a new one
    // begins with its own heading; the test for an empty report prevents sending a blank message.
    if (static_cast<int>(report.size() + entry.size() + 2) > CoinUpdateMessageSizeLimit && !report.empty())
      send(report);
    report += report.empty() ? "KappaWealth Zarnik Coins Update (!coins): " : ", ";
    report += entry;
  }
  _playersRequestingCoinUpdate.clear();
  if (!report.empty()) send(report);
}

void TwitchCurrencyManager::MarkDirty() {
  // Only the first change sets the time. Later ones do not move it, so a steady flow of coins
  // cannot put off the save, and many changes share one write.
  if (_nextSaveTime < 0.0f) _nextSaveTime = RealTime() + SecondsBetweenSaving;
}

void TwitchCurrencyManager::Save() {
  DataRepository* repository = DataRepository::Instance();
  if (repository != nullptr && _knownWatchers) repository->StoreRecord(*_knownWatchers, TableKey);
}

void TwitchCurrencyManager::OnExit() {
  if (_hasExited || !_knownWatchers) return;
  // The save has to come before the reset, as it writes the table that the reset drops. The flag
  // then stops chat handling, joins and Update, and a second exit event returns at the top.
  Save();
  _hasExited = true;
  _knownWatchers.reset();
  _playersRequestingCoinUpdate.clear();
  _nextSaveTime = -1.0f;
}

void TwitchCurrencyManager::Update() {
  if (!_hasAddedChatListener || _hasExited) return;
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch) return;
  const float now = engine::Time::time();
  // Zero means that the timer has never run, so the first Update in Twitch mode acts at once; the
  // list request below works the same way.
  if (now > _nextCoinIncrease || _nextCoinIncrease == 0.0f) {
    TwitchManager* twitch = TwitchManager::Instance();
    const int rate = twitch != nullptr ? twitch->GetCoinsEarnedPerMinute() : 0;
    // The rate becomes an interval: 6 coins a minute means one coin every 10 seconds. A rate of 0
    // gives infinity, which also avoids a division by zero and leaves no later payment due.
    _nextCoinIncrease = rate > 0 ? now + 60.0f / static_cast<float>(rate) : std::numeric_limits<float>::infinity();
    IncreaseCoinsForActiveWatchers(1);
  }
  if (now > _nextTwitchUpdate || _nextTwitchUpdate == 0.0f) {
    _nextTwitchUpdate = now + SecondsBetweenTwitchUpdates;
    StartChatterListRefresh();
  }
  for (auto it = _chatterRequests.begin(); it != _chatterRequests.end();) {
    if (!(*it)->done()) {
      ++it;
      continue;
    }
    // The handle is copied before the erase, so the response stays alive while it is read, and
    // erase supplies the next valid position for the loop.
    const std::shared_ptr<services::HttpResponse> response = *it;
    it = _chatterRequests.erase(it);
    ReadChatterList(*response);
  }
  if (_nextSaveTime > 0.0f && RealTime() > _nextSaveTime) {
    _nextSaveTime = -1.0f;
    Save();
  }
  UpdateCoinReportMessage();
}

void TwitchCurrencyManager::StartChatterListRefresh() {
  const std::string& host = StreamingSettings::Get().ChattersHost;
  TwitchManager* twitch = TwitchManager::Instance();
  // An empty host or channel name means no request, so viewers are then noticed only through joins
  // and messages.
  if (host.empty() || twitch == nullptr || twitch->CurrentChannelName().empty()) return;
  _chatterRequests.push_back(
      services::HttpClient::Default().Get(host + "/group/user/" + twitch->CurrentChannelName() + "/chatters"));
}

void TwitchCurrencyManager::ReadChatterList(const services::HttpResponse& response) {
  if (!response.succeeded()) {
    engine::Debug::LogWarning("[TwitchCurrencyManager] the chatter list failed: {} {}", response.status,
                              response.error);
    return;
  }
  // The size is checked before parsing, so an oversized answer costs no parsing work and changes
  // no balance.
  if (response.body.size() > MaxChatterListBytes) {
    engine::Debug::LogWarning("[TwitchCurrencyManager] the chatter list's answer is over 1 MiB; ignored");
    return;
  }
  try {
    const nlohmann::json body = nlohmann::json::parse(response.body);
    const int count = body.at("chatter_count").get<int>();
    // Counts are compared by their number of digits: 87 has two and 120 has three, so a rise from
    // 120 to 900 is no new maximum, but 1000 is.
    const float digits = static_cast<float>(std::to_string(count < 0 ? 0 : count).size());
    if (RealTime() > _nextTwitchAnalyticsUpdate && digits > _maxNumChattersDigitsReported) {
      _maxNumChattersDigitsReported = digits;
      _nextTwitchAnalyticsUpdate = RealTime() + SecondsBetweenTwitchAnalyticsUpdates;
    }
    // An empty channel ends here, before the "chatters" entry is needed.
    if (count == 0) return;
    // The set merges names that appear under several roles. It is filled completely before the
    // first OnUserSeen, so a malformed name throws while the balances are still untouched.
    std::set<std::string> chatters;
    for (const auto& [role, names] : body.at("chatters").items()) {
      for (const auto& name : names) chatters.insert(LowerCased(name.get<std::string>()));
    }
    // Logged only when the number of viewers changes, which keeps the regular refresh from filling
    // the log.
    if (chatters.size() != _chattersLogged) {
      engine::Debug::Log("[TwitchCurrencyManager] the chatter list names {} viewers", chatters.size());
      _chattersLogged = chatters.size();
    }
    for (const std::string& name : chatters) OnUserSeen(name);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[TwitchCurrencyManager] the chatter list's answer is malformed: {}", e.what());
  }
}
