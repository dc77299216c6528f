/*
 * Takes viewers' bets from chat, keeps them in a killer book and a tier book, and pays them out. A
 * command is checked first, then takeStake deducts the coins, and only then does
 * increaseBetInDictionary book the stake, save the book and announce the change. Settling shares
 * the whole book among the backers of the winning key, empties it, shows the payouts and returns
 * how long the caller should wait. Initialize has to run before this, as it loads the books and
 * adds the listeners.
 */
#include "streaming/betting/TwitchBettingManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "ai/enemies/EnemyFactory.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/StreamingSavePlaces.h"
#include "core/util/NumberUtils.h"
#include "core/util/StringUtils.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/EndlessModeManager.h"
#include "robots/Character.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

// The saved books are found under these keys, so changing one would leave the bets stored under it
// unread.
constexpr const char* KillerBetsKey = "KillerBets";
constexpr const char* TierBetsKey = "TierBets";

// Splits at every white-space character; each one separates, so empty parts are kept.
std::vector<std::string> SplitAtEveryBlank(const std::string& text) {
  // Starts with one empty part so that back() is valid from the first character. Two blanks in
  // "!bet  gold" give "!bet", "" and "gold", which the callers count as three parts.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool ParseWholeNumber(const std::string& text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be consumed: "50x" and "+50" fail, as does a number too large for int. A
  // negative number passes, so range checks are left to the caller.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Viewer names compared ignoring the case of ASCII letters, without copying either.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

void Refuse(const std::string& message) {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->EnqueueChatMessage(message);
}

void Confirm(const std::string& message) {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->EnqueueChatMessageIfLowTraffic(message);
}

void DispatchEvent(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

DifficultyTier CurrentTier() {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  // Without an endless manager the tier reads as None, where the tier search starts, so no tier a
  // viewer names counts as beaten.
  return endless != nullptr ? endless->GetCurrentDifficultyTier() : DifficultyTier::None;
}

}  // namespace

engine::Template TwitchBettingManager::MakeTemplate() {
  return engine::Template("TwitchBettingManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    root.AddComponent<TwitchBettingManager>()->ApplyValues(values);
  });
}

void TwitchBettingManager::ApplyValues(const engine::TemplateValues& v) {
  // Each value falls back to the member's current one, so a template needs to list only what it
  // changes.
  GameOverPoolRoundWinMultiplier = v.GetFloat("GameOverPoolRoundWinMultiplier", GameOverPoolRoundWinMultiplier);
  // Chat text is lowered before it is compared with this ID, so the ID has to be lower case too.
  EnvironmentKillerID = LowerCased(v.GetString("EnvironmentKillerID", EnvironmentKillerID));
  MinBet = v.GetInt("MinBet", MinBet);
  DefaultBet = v.GetInt("DefaultBet", DefaultBet);
  MaxDifficultyTiersToBetOn = v.GetInt("MaxDifficultyTiersToBetOn", MaxDifficultyTiersToBetOn);
  SpawnIDsToCountAsOther.clear();
  // Reads numbered keys up to the first gap: with .0, .1 and .3 present, only the first two are
  // taken.
  for (int i = 0;; ++i) {
    const std::string key = "SpawnIDsToCountAsOther." + std::to_string(i);
    if (!v.Has(key)) break;
    SpawnIDsToCountAsOther.push_back(v.GetString(key));
  }
}

void TwitchBettingManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  // Without a chat client nothing is marked as done, so a later call can still complete the
  // set-up.
  if (_hasAddedChatListener || client == nullptr) return;
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
  DataRepository* repository = DataRepository::Instance();
  for (const auto& [book, key] : {std::pair{&_killerBets, KillerBetsKey}, std::pair{&_gameOverBets, TierBetsKey}}) {
    // A book that cannot be loaded starts empty and is stored at once under its key.
    if (repository == nullptr || !repository->LoadRecord(key, *book)) {
      *book = TwitchBetBook{};
      save(*book, key);
    }
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && !_listensToLevels) {
    events->AddEventListener(GlobalEvents::LevelDefeated,
                             GlobalEventManager::Callback::Bind(this, &TwitchBettingManager::onLevelDefeated));
    _listensToLevels = true;
  }
}

void TwitchBettingManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && _listensToLevels) {
    events->RemoveEventListener(GlobalEvents::LevelDefeated,
                                GlobalEventManager::Callback::Bind(this, &TwitchBettingManager::onLevelDefeated));
  }
  _listensToLevels = false;
}

void TwitchBettingManager::save(const TwitchBetBook& book, const char* saveKey) const {
  if (DataRepository* repository = DataRepository::Instance()) repository->StoreRecord(book, saveKey);
}

// ---- lookups

bool TwitchBettingManager::DifficultyTierFromString(const std::string& text, DifficultyTier& tier) {
  // Only a single tier name is accepted. A list with a comma or a plain number such as "3" is
  // refused, so tiers cannot be picked by their enum value.
  if (text.empty() || text.find(',') != std::string::npos) return false;
  int number = 0;
  if (ParseWholeNumber(text, number)) return false;
  // None and DebugTest are matched as well, so callers that take bets have to rule them out
  // themselves. If no name matches, tier keeps the value it came with.
  for (int value = static_cast<int>(DifficultyTier::None); value <= static_cast<int>(DifficultyTier::DebugTest);
       ++value) {
    const auto candidate = static_cast<DifficultyTier>(value);
    if (SameName(LevelTableNames::DifficultyTierName(candidate), text)) {
      tier = candidate;
      return true;
    }
  }
  return false;
}

bool TwitchBettingManager::StringIsDifficultyTier(const std::string& text) {
  DifficultyTier tier = DifficultyTier::None;
  return DifficultyTierFromString(text, tier);
}

const engine::Template* TwitchBettingManager::GetEnemyFromIdentifier(const std::string& text) const {
  EnemyFactory* factory = EnemyFactory::Instance();
  return factory != nullptr ? factory->GetEnemyTemplateFromCorrectedSpawnID(text) : nullptr;
}

bool TwitchBettingManager::TryGetBetAmountOrDefault(const std::vector<std::string>& parts, int& amount) const {
  amount = 0;
  // The amount is set back to 0 on failure because parsing "50x" has already written 50 to it.
  // Three parts carry an amount of their own, two take the default.
  if (parts.size() == 3) return ParseWholeNumber(parts[2], amount) || (amount = 0, false);
  if (parts.size() == 2) {
    amount = DefaultBet;
    return true;
  }
  return false;
}

bool TwitchBettingManager::UserHasBetOnThisTierAlready(const std::string& userName, DifficultyTier tier) const {
  // Looks the tier up with find, since indexing would add an empty entry to the book.
  const auto it = _gameOverBets.find(std::string(LevelTableNames::DifficultyTierName(tier)));
  if (it == _gameOverBets.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const TwitchBet& bet) { return SameName(bet.UserName, userName); });
}

bool TwitchBettingManager::UserBetOnMaxTiersAlready(const std::string& userName) const {
  // Counts the tiers the viewer has a stake in, not the bets: repeated bets on one tier are merged
  // into one stake.
  int tiers = 0;
  for (const auto& [key, stakes] : _gameOverBets) {
    if (std::any_of(stakes.begin(), stakes.end(),
                    [&](const TwitchBet& bet) { return SameName(bet.UserName, userName); }))
      ++tiers;
  }
  return tiers >= MaxDifficultyTiersToBetOn;
}

// ---- chat

void TwitchBettingManager::onTwitchChatMessage(const ChatMessage& message) {
  // The commands and their arguments match in any letter case. The sender's name is taken from the
  // message itself and keeps its spelling.
  const std::string text = LowerCased(message.PlainText);
  if (StartsWith(text, "!betkiller")) {
    betOnKiller(message, text, BetKillerCommand);
  } else if (StartsWith(text, "!betgameover")) {
    betOnTier(message, text, BetGameOverCommand);
  } else if (StartsWith(text, "!bet ")) {
    betGeneric(message, text);
  }
}

bool TwitchBettingManager::takeStake(const std::string& sender, int amount) const {
  // Also turns away negative amounts as long as the minimum is not negative itself.
  if (amount < MinBet) {
    Refuse(sender + " Minimum bet: " + std::to_string(MinBet) + " Zarnik Coins.");
    return false;
  }
  TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  const int balance = coins != nullptr ? coins->GetNumCoins(sender) : 0;
  if (coins == nullptr || balance < amount) {
    Refuse(sender + " Bet too big: " + std::to_string(amount) + ", You have: " + std::to_string(balance));
    return false;
  }
  // The deduction is the last step, so a refused bet costs nothing. Callers have to finish their
  // own checks first, because a stake once taken is not handed back here.
  coins->DeductCoins(sender, amount);
  return true;
}

void TwitchBettingManager::betOnKiller(const ChatMessage& message, const std::string& text, const char* command) {
  const std::string& sender = message.SenderName;
  const std::vector<std::string> parts = SplitAtEveryBlank(text);
  const std::string usage = sender + " Command usage: !" + command + " [enemyType] [coinAmount]";
  if (parts.size() < 2 || parts.size() > 3) return Refuse(usage);
  std::string key = parts[1];
  // The no-robot alternative has no template, so it skips the enemy lookup.
  if (key != EnvironmentKillerID) {
    const engine::Template* robot = GetEnemyFromIdentifier(key);
    if (robot == nullptr) return Refuse(sender + " No such enemy: " + parts[1]);
    // Books under the template's own spawn ID instead of the typed word, so different spellings
    // that find the same robot share one set of stakes.
    key = EnemyTemplateAudienceInfo::Of(*robot).SpawnID;
  }
  int amount = 0;
  if (!TryGetBetAmountOrDefault(parts, amount)) return Refuse(usage);
  // From here on the coins are gone, so nothing between this call and the booking may refuse the
  // bet.
  if (!takeStake(sender, amount)) return;
  IncreaseBetOnCharacterID(sender, key, amount);
  Confirm(parts.size() == 2 ? sender + " DxCat Default Bet (" + std::to_string(amount) + ") Placed! DxCat"
                            : sender + " DxCat Bet Placed! DxCat");
}

void TwitchBettingManager::betOnTier(const ChatMessage& message, const std::string& text, const char* command) {
  const std::string& sender = message.SenderName;
  const std::vector<std::string> parts = SplitAtEveryBlank(text);
  const std::string usage = sender + " Command usage: !" + command + " [difficulty] [coinAmount]";
  if (parts.size() < 2 || parts.size() > 3) return Refuse(usage);
  DifficultyTier tier = DifficultyTier::None;
  // None and DebugTest are real enum names but not tiers to bet on, so they get the same answer as
  // an unknown word.
  if (!DifficultyTierFromString(parts[1], tier) || tier == DifficultyTier::None || tier == DifficultyTier::DebugTest) {
    return Refuse(sender + " Valid difficulty tiers are: Bronze, Silver, Gold, Diamond, Titanium");
  }
  const DifficultyTier current = CurrentTier();
  // The tier being played can still be bet on; only lower ones are closed.
  if (tier < current) return Refuse(sender + " Can't bet on a diffculty that's already beaten!");
  // Reached only for tiers not below the current one, so in Insanium a bet on a lower tier gets
  // the message above instead.
  if (current == DifficultyTier::Insanium)
    return Refuse(sender + " Betting on tiers is OVER! We're in Insanium! Kappa Kappa");
  int amount = 0;
  if (!TryGetBetAmountOrDefault(parts, amount)) return Refuse(usage);
  // The limit applies to new tiers only. With a limit of 2 and stakes on Gold and Diamond, a
  // viewer can add to Gold but not open Titanium.
  if (!UserHasBetOnThisTierAlready(sender, tier) && UserBetOnMaxTiersAlready(sender)) {
    return Refuse(sender + " You've bet on " + StringUtils::IntegerToStringVerbalExpression(MaxDifficultyTiersToBetOn) +
                  " other tiers already. YouWHY");
  }
  if (!takeStake(sender, amount)) return;
  IncreaseBetOnGameOverTier(sender, tier, amount);
  Confirm(parts.size() == 2 ? sender + " DxCat Default Bet of " + std::to_string(amount) + " Placed! DxCat"
                            : sender + " DxCat Bet Placed! DxCat");
}

void TwitchBettingManager::betGeneric(const ChatMessage& message, const std::string& text) {
  const std::vector<std::string> parts = SplitAtEveryBlank(text);
  if (parts.size() < 2 || parts.size() > 3) {
    return Refuse(message.SenderName + " Command usage: !" + BetGenericCommand + " [enemy or difficulty] [coinAmount]");
  }
  // Tiers are tried first, so a word that names both a tier and an enemy counts as the tier. The
  // full text is passed on and split again; the command name serves only the usage message.
  if (StringIsDifficultyTier(parts[1])) return betOnTier(message, text, BetGameOverCommand);
  if (parts[1] == EnvironmentKillerID || StringIsEnemy(parts[1])) return betOnKiller(message, text, BetKillerCommand);
  Refuse(message.SenderName + " No such enemy or difficulty tier: " + parts[1]);
}

// ---- books

std::string TwitchBettingManager::countedAsOther(const std::string& spawnID) const {
  // Listed robots share the stakes of the no-robot alternative. Booking and settling both go
  // through this mapping; if only one did, bets on such a robot could not win.
  const bool other =
      std::find(SpawnIDsToCountAsOther.begin(), SpawnIDsToCountAsOther.end(), spawnID) != SpawnIDsToCountAsOther.end();
  return other ? EnvironmentKillerID : spawnID;
}

void TwitchBettingManager::IncreaseBetOnCharacterID(const std::string& userName, const std::string& killerCharacterID,
                                                    int betAmount) {
  increaseBetInDictionary(_killerBets, KillerBetsKey, GlobalEvents::TwitchKillerBetAmountChanged, userName,
                          killerCharacterID, betAmount, true);
}

void TwitchBettingManager::IncreaseBetOnGameOverTier(const std::string& userName, DifficultyTier difficultyTier,
                                                     int betAmount) {
  increaseBetInDictionary(_gameOverBets, TierBetsKey, GlobalEvents::TwitchGameOverBetAmountChanged, userName,
                          std::string(LevelTableNames::DifficultyTierName(difficultyTier)), betAmount, false);
}

void TwitchBettingManager::increaseBetInDictionary(TwitchBetBook& book, const char* saveKey, const char* changedEvent,
                                                   const std::string& userName, std::string key, int betAmount,
                                                   bool isKillerBook) {
  // Tier names are not spawn IDs, so the mapping is left out for the tier book.
  if (isKillerBook) key = countedAsOther(key);
  // Indexing creates the alternative when this is its first bet.
  std::vector<TwitchBet>& stakes = book[key];
  const auto existing = std::find_if(stakes.begin(), stakes.end(),
                                     [&](const TwitchBet& bet) { return SameName(bet.UserName, userName); });
  // A viewer has one stake for each alternative, found without regard to letter case: 50 and then
  // 30 on the same key make 80. The sum is capped, so it cannot wrap to a negative stake.
  if (existing != stakes.end()) {
    existing->BetAmount = NumberUtils::AddWithoutOverflowing(existing->BetAmount, betAmount);
  } else {
    stakes.push_back(TwitchBet{userName, betAmount});
  }
  // The book is updated and saved before the event goes out, so listeners that ask for the totals
  // get the new ones.
  save(book, saveKey);
  DispatchEvent(changedEvent);
}

std::vector<TwitchBetAlternative> TwitchBettingManager::getBetAmounts(const TwitchBetBook& book) {
  std::vector<TwitchBetAlternative> alternatives;
  alternatives.reserve(book.size());
  for (const auto& [key, stakes] : book) {
    int total = 0;
    for (const TwitchBet& bet : stakes) total = NumberUtils::AddWithoutOverflowing(total, bet.BetAmount);
    alternatives.push_back({key, total});
  }
  // Largest total first; the stable sort leaves equal totals in the book's order, so tied rows do
  // not swap between refreshes.
  std::stable_sort(
      alternatives.begin(), alternatives.end(),
      [](const TwitchBetAlternative& a, const TwitchBetAlternative& b) { return a.BetAmount > b.BetAmount; });
  return alternatives;
}

std::vector<std::pair<std::string, int>> TwitchBettingManager::settleBetAndGetWinAmounts(TwitchBetBook& book,
                                                                                         const std::string& key) {
  // The pool is every stake in the book, on losing alternatives too.
  int pool = 0;
  for (const auto& [alternative, stakes] : book) {
    for (const TwitchBet& bet : stakes) pool = NumberUtils::AddWithoutOverflowing(pool, bet.BetAmount);
  }
  const auto winning = book.find(key);
  // If nobody backed the winning key, nothing is paid and the book is left as it is, so its stakes
  // stay in play for a later settlement.
  if (pool == 0 || winning == book.end() || winning->second.empty()) return {};
  int winningTotal = 0;
  for (const TwitchBet& bet : winning->second)
    winningTotal = NumberUtils::AddWithoutOverflowing(winningTotal, bet.BetAmount);
  if (winningTotal <= 0) return {};
  std::vector<std::pair<std::string, int>> payouts;
  TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  for (const TwitchBet& bet : winning->second) {
    // Each winner gets the pool in proportion to their stake, rounded up. With a pool of 50 and
    // winning stakes of 30 and 10, the shares of 0.75 and 0.25 pay 38 and 13, together one coin
    // more than the pool.
    const float share = static_cast<float>(bet.BetAmount) / static_cast<float>(winningTotal);
    const int payout = NumberUtils::FloatCeilToPositiveInt(share * static_cast<float>(pool));
    if (coins != nullptr) coins->IncreaseCoinsForWatcher(bet.UserName, payout);
    payouts.emplace_back(bet.UserName, payout);
  }
  // The payouts hold their own copies of the names, so they outlive the stakes. The key passed in
  // must not refer to a string inside the book, because settle still uses it after this.
  book.clear();
  return payouts;
}

float TwitchBettingManager::settle(TwitchBetBook& book, const std::string& key, TwitchBetWinUI* display,
                                   const char* saveKey, const char* settledEvent) {
  const std::vector<std::pair<std::string, int>> payouts = settleBetAndGetWinAmounts(book, key);
  // No winners means an unchanged book, so there is nothing to save, show or announce and no time
  // to wait.
  if (payouts.empty()) return 0.0f;
  int total = 0;
  // Sums what was really paid, which rounding can bring above the pool.
  for (const auto& [name, payout] : payouts) total = NumberUtils::AddWithoutOverflowing(total, payout);
  if (display != nullptr) display->Show(payouts, key, total);
  // The emptied book is stored before the event, so a listener that reads the totals finds none
  // left.
  save(book, saveKey);
  DispatchEvent(settledEvent);
  // The bets are settled even without a display; only the waiting time falls away.
  if (display == nullptr) return 0.0f;
  // The display shows at most MaxBetWinsToShow names, so the wait is reckoned for those.
  return display->GetTotalTimeEstimate(std::min(static_cast<int>(payouts.size()), display->MaxBetWinsToShow));
}

float TwitchBettingManager::SettleKillerBetAndGetUIWaitTime(const Character* playerKiller) {
  // Kills by robots counted as the no-robot alternative pay its stakes, as their stakes were booked there.
  const std::string key = playerKiller != nullptr ? countedAsOther(playerKiller->SpawnID) : EnvironmentKillerID;
  GameUIRoot* root = GameUIRoot::Instance();
  return settle(_killerBets, key, root != nullptr ? root->TwitchKillerBetWinUI.get() : nullptr, KillerBetsKey,
                GlobalEvents::TwitchKillerBetSettled);
}

float TwitchBettingManager::SettleGameOverBetAndGetUIWaitTime(DifficultyTier winningTier) {
  GameUIRoot* root = GameUIRoot::Instance();
  // The tier's name is the key here just as in IncreaseBetOnGameOverTier, so both have to use the
  // same name table.
  return settle(_gameOverBets, std::string(LevelTableNames::DifficultyTierName(winningTier)),
                root != nullptr ? root->TwitchGameOverBetWinUI.get() : nullptr, TierBetsKey,
                GlobalEvents::TwitchGameOverBetSettled);
}

void TwitchBettingManager::onLevelDefeated() {
  // Stakes grow only in streamer games, and no longer once the current tier is Titanium.
  if (!GameModeManager::IsTwitchMode() || CurrentTier() == DifficultyTier::Titanium) return;
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  for (auto& [key, stakes] : _gameOverBets) {
    DifficultyTier tier = DifficultyTier::None;
    // Skips a saved key that names no known tier.
    if (!DifficultyTierFromString(key, tier)) continue;
    // Stakes on a tier already completed stop growing.
    if (endless != nullptr && endless->HasCompleted(tier)) continue;
    for (TwitchBet& bet : stakes) {
      // Rounded up, so small stakes grow as well: with a multiplier of 1.5, a stake of 5 becomes
      // 8. The growth is written into the stake itself and compounds with every level won.
      bet.BetAmount =
          NumberUtils::FloatCeilToPositiveInt(GameOverPoolRoundWinMultiplier * static_cast<float>(bet.BetAmount));
    }
  }
  save(_gameOverBets, TierBetsKey);
  DispatchEvent(GlobalEvents::TwitchGameOverBetAmountChanged);
  // Carries the multiplier and follows the amount event, so panels hear of the new totals before
  // the growth is announced.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<float>(GlobalEvents::TwitchGameOverBetPoolInerestAdded, GameOverPoolRoundWinMultiplier);
}
