#pragma once
// Viewers' bets in a streamer game: "!betkiller" on the robot that destroys
// the player's robot next, "!betgameover" on the difficulty tier the run ends
// in, and "!bet", which picks one of the two from its argument. It keeps both
// bet books (saved after every change, so open stakes outlive the program),
// grows the open tier stakes after each level won, and pays a book out when
// its question is decided: every winner gets a share of the whole pool in
// proportion to the stake, rounded up.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/TwitchBet.h"
#include "engine/core/Template.h"
#include "streaming/chat/TwitchChatClient.h"

class Character;
class TwitchBetWinUI;

// The total on one alternative of a book, for the displays.
struct TwitchBetAlternative {
  std::string BetName;
  int BetAmount = 0;
};

class TwitchBettingManager : public Singleton<TwitchBettingManager> {
 public:
  static constexpr const char* BetKillerCommand = "betkiller";
  static constexpr const char* BetGameOverCommand = "betgameover";
  static constexpr const char* BetGenericCommand = "bet";

  float GameOverPoolRoundWinMultiplier = 1.2f;
  // The no-robot alternative; viewers type it, so it is lower case.
  std::string EnvironmentKillerID = "other";
  int MinBet = 1;
  int DefaultBet = 10;
  int MaxDifficultyTiersToBetOn = 2;
  // Robots whose stakes (and kills) count as the no-robot alternative.
  std::vector<std::string> SpawnIDsToCountAsOther;

  // The manager as the gameplay scene holds it, with its settings from
  // data/templates/TwitchBettingManager.json.
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  // Once, and only when the chat client exists: hears the bet commands,
  // loads both books and listens for levels won.
  void Initialize();
  bool IsListening() const { return _hasAddedChatListener; }

  // Pays the killer book out on the robot that destroyed the player's robot
  // (none: the level itself); the seconds the win display takes, 0 when
  // nothing was paid.
  float SettleKillerBetAndGetUIWaitTime(const Character* playerKiller);
  // Pays the tier book out on the tier the run reached.
  float SettleGameOverBetAndGetUIWaitTime(DifficultyTier winningTier);
  // Books stakes without touching coins.
  void IncreaseBetOnCharacterID(const std::string& userName, const std::string& killerCharacterID, int betAmount);
  void IncreaseBetOnGameOverTier(const std::string& userName, DifficultyTier difficultyTier, int betAmount);
  // A book's alternatives, largest total first.
  std::vector<TwitchBetAlternative> GetKillerBetAmounts() const { return getBetAmounts(_killerBets); }
  std::vector<TwitchBetAlternative> GetGameOverBetAmounts() const { return getBetAmounts(_gameOverBets); }
  const TwitchBetBook& KillerBets() const { return _killerBets; }
  const TwitchBetBook& GameOverBets() const { return _gameOverBets; }

  // ---- lookups
  static bool StringIsDifficultyTier(const std::string& text);
  bool StringIsEnemy(const std::string& text) const { return GetEnemyFromIdentifier(text) != nullptr; }
  // The robot template a viewer's name means (case-insensitive, with the
  // factory's corrections); none for blank or unknown names.
  const engine::Template* GetEnemyFromIdentifier(const std::string& text) const;
  // A tier's name in any case; numbers and texts with a comma name none.
  static bool DifficultyTierFromString(const std::string& text, DifficultyTier& tier);
  // Three parts: the third as a whole number; two: DefaultBet; else false with 0.
  bool TryGetBetAmountOrDefault(const std::vector<std::string>& parts, int& amount) const;
  bool UserHasBetOnThisTierAlready(const std::string& userName, DifficultyTier tier) const;
  bool UserBetOnMaxTiersAlready(const std::string& userName) const;

 protected:
  void OnDestroy() override;

 private:
  void onTwitchChatMessage(const ChatMessage& message);
  void betOnKiller(const ChatMessage& message, const std::string& text, const char* command);
  void betOnTier(const ChatMessage& message, const std::string& text, const char* command);
  void betGeneric(const ChatMessage& message, const std::string& text);
  // Refuses a stake below the minimum or above the viewer's coins; else takes the coins.
  bool takeStake(const std::string& sender, int amount) const;
  void onLevelDefeated();
  void increaseBetInDictionary(TwitchBetBook& book, const char* saveKey, const char* changedEvent,
                               const std::string& userName, std::string key, int betAmount, bool isKillerBook);
  static std::vector<TwitchBetAlternative> getBetAmounts(const TwitchBetBook& book);
  // The payouts, in stake order; empty (and the book untouched) when no stake lies on the key.
  std::vector<std::pair<std::string, int>> settleBetAndGetWinAmounts(TwitchBetBook& book, const std::string& key);
  float settle(TwitchBetBook& book, const std::string& key, TwitchBetWinUI* display, const char* saveKey,
               const char* settledEvent);
  std::string countedAsOther(const std::string& spawnID) const;
  void save(const TwitchBetBook& book, const char* saveKey) const;

  bool _hasAddedChatListener = false;
  bool _listensToLevels = false;
  TwitchBetBook _killerBets;
  TwitchBetBook _gameOverBets;
};
