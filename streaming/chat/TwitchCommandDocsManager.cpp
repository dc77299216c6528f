/*
 * Answers the chat's help commands and tells viewers who use a game command too soon to wait.
 * Initialize hooks one chat listener, and each message then runs through onTwitchChatMessage,
 * which compares a lower-cased copy of the text and replies through TwitchManager. The wait notice
 * depends on whether the manager behind the command exists and is listening.
 */
#include "streaming/chat/TwitchCommandDocsManager.h"

#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/coins/TwitchCurrencyManager.h"

void TwitchCommandDocsManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  // The flag is set only when a client exists, so a call made too early can be repeated, while a
  // call after success adds no second listener that would double the replies.
  if (_hasAddedChatListener || client == nullptr) return;
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
}

std::string TwitchCommandDocsManager::GetCommandsString() {
  return "Commands: !coins - !enemies - !clone - !spawn [enemy] Kappa  - !betkiller [enemy] [amount] - !betgameover "
         "[difficulty] [amount] - !bet [difficulty or enemy] [amount] - !admincommands";
}

std::string TwitchCommandDocsManager::GetAdminCommandsString() {
  return "TheIlluminati Admin Commands: !givecoins [amount] - !givecoins [user] [amount] - !setcoins [amount] - "
         "!setcoins [user] [amount]";
}

void TwitchCommandDocsManager::SendEnemyCostList() {
  if (TwitchManager* twitch = TwitchManager::Instance()) {
    twitch->EnqueueChatMessage(
        "For the full list of enemies you can spawn, go to: " + StreamingSettings::Get().WebsiteURL + "/twitch/");
  }
}

void TwitchCommandDocsManager::onTwitchChatMessage(const ChatMessage& message) {
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch == nullptr) return;
  const std::string text = LowerCased(message.PlainText);
  if (StartsWith(text, "!commands")) twitch->EnqueueChatMessage(GetCommandsString());
  if (StartsWith(text, "!admincommands")) twitch->EnqueueChatMessage(GetAdminCommandsString());
  if (StartsWith(text, "!enemies")) SendEnemyCostList();
  const TwitchEnemySpawnManager* spawning = TwitchEnemySpawnManager::Instance();
  const TwitchBettingManager* betting = TwitchBettingManager::Instance();
  const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  // These are prefix tests, so "!bet" also covers "!betkiller" and "!betgameover". A manager that
  // does not exist counts as not listening, and one message gets at most one wait notice.
  const bool tooEarly = (StartsWith(text, "!spawn") && (spawning == nullptr || !spawning->IsListening())) ||
                        (StartsWith(text, "!bet") && (betting == nullptr || !betting->IsListening())) ||
                        (StartsWith(text, "!coins") && (coins == nullptr || !coins->IsListening()));
  if (tooEarly) twitch->EnqueueChatMessage(message.SenderName + " You have to wait for the game to start. FunRun");
}
