// Streamer mode end to end: a chat server (ngircd) on a loopback port and
// the game backend in this process (its chatter list asks that chat server),
// then the game itself: the streamer card at the title, the login page
// (typed name and token), the settings page's Start, and a streamer game in
// the arena. Two scripted viewers join the channel and say "!coins", bet
// on the player's killer and on the final tier, and one tries the
// streamer's "!givecoins 5"; the director strikes the player down by the
// robot the first viewer bet on. Until then the director's robot stands
// still and the player takes no damage, so however long the chat server
// takes to answer, the player's one death is the director's strike. Every
// chat line in and out and every payout is printed; judged by the replies
// and the payout.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "StreamerSetupSteps.h"
#include "ai/enemies/EnemyFactory.h"
#include "app/common/ChatViewer.h"
#include "app/common/GameRun.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "flow/GameFlowManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "services/backend/BackendServer.h"
#include "services/chat/LocalChatServer.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchManager.h"
#include "streaming/TwitchSetupScreen.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

using vornak::app::ChatViewer;

constexpr const char* kStreamer = "vornakstreamer";

enum class Step {
  WaitForTitle,
  WaitForLoginPage,
  WaitForSettingsPage,
  WaitForArena,
  ViewersJoin,
  Coins,
  Bets,
  Refused,
  WaitForEarnings,
  StrikeDown,
  AfterPayout,
  Done,
  Failed
};

struct RunState {
  services::chat::LocalChatServer chat;
  std::unique_ptr<services::backend::BackendServer> backend;
  std::vector<std::string> heard;
  bool paid = false;
  bool panelsShown = false;
};
RunState* g_run = nullptr;

bool Heard(const std::string& text) {
  for (const std::string& line : g_run->heard)
    if (line == text) return true;
  return false;
}

bool HeardStarting(const std::string& prefix) {
  for (const std::string& line : g_run->heard)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// Walks the streamer road one step at a time; lives across the scene loads.
class StreamerChatDriver : public engine::Behaviour {
 protected:
  void Update() override {
    // Both viewers hear every post: the first one's are printed and kept.
    const std::size_t before = g_run->heard.size();
    _ann.Pump(g_run->heard);
    for (std::size_t i = before; i < g_run->heard.size(); ++i) std::printf("chat< %s\n", g_run->heard[i].c_str());
    _bobHeard.clear();
    _bob.Pump(_bobHeard);
    GameUIRoot* root = GameUIRoot::Instance();
    if (root == nullptr || !root->TitleScreenUI) return;
    TitleScreenUI* title = root->TitleScreenUI.get();
    TwitchSetupScreen* setup = title->TwitchSetupUI.get();
    const float now = engine::Time::time();
    if (_step >= Step::ViewersJoin && _step < Step::StrikeDown) holdTheFight();
    switch (_step) {
      case Step::WaitForTitle: {
        if (!title->gameObject()->activeSelf() || setup == nullptr) return;
        if (!OpenStreamerCard(*title)) return fail("the single-player screen has no streamer card");
        std::printf("streamer: the streamer card opened the setup screen\n");
        _step = Step::WaitForLoginPage;
        return;
      }
      case Step::WaitForLoginPage: {
        if (!LogInAsStreamer(*setup)) return;
        std::printf("streamer: logging in as VornakStreamer\n");
        _since = now;
        _step = Step::WaitForSettingsPage;
        return;
      }
      case Step::WaitForSettingsPage:
        if (std::string why; StreamerLoginProgress(*setup, now - _since, why) != StreamerLoginState::SettingsShown)
          return why.empty() ? void() : fail(why);
        std::printf("streamer: logged in, the settings page shows %s\n", setup->UsernameLabel->text().c_str());
        // This run's robots come from the director: the audience's round asks for none.
        if (SettingsManager* settings = SettingsManager::Instance()) {
          settings->SetTwitchSpawnsStartNumber(0);
          settings->SetTwitchSpawnsAddedPerDifficultyTier(0);
        }
        setup->OnStartGameClicked();
        std::printf("streamer: Start\n");
        _step = Step::WaitForArena;
        return;
      case Step::WaitForArena: {
        const GameFlowManager* flow = GameFlowManager::Instance();
        const CharacterTracker* tracker = CharacterTracker::Instance();
        if (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch || tracker == nullptr ||
            tracker->GetPlayer() == nullptr || !flow->HasRoundStarted())
          return;
        if (nearestEnemy() == nullptr) {
          // The audience sends no robots yet: the director sends one in, as a viewer's spawn would.
          if (!_sentEnemy) {
            const engine::Vector3 at = tracker->GetPlayer()->transform()->position();
            if (EnemyFactory* factory = EnemyFactory::Instance())
              factory->SpawnEnemy(EnemyType::Swordsman1, at + engine::Vector3(0.0f, 0.0f, 8.0f), at);
            std::printf("streamer: the director sends a swordsman into the arena\n");
            _sentEnemy = true;
          }
          return;
        }
        holdTheFight();
        g_run->panelsShown =
            root->TwitchKillerBetPoolDisplay && root->TwitchKillerBetPoolDisplay->gameObject()->activeSelf() &&
            root->TwitchGameOverBetPoolDisplay && root->TwitchGameOverBetPoolDisplay->gameObject()->activeSelf();
        std::printf("streamer: the streamer game is in the arena; both pool panels %s\n",
                    g_run->panelsShown ? "show" : "are hidden");
        for (ChatViewer* viewer : {&_ann, &_bob})
          if (!viewer->Connect(g_run->chat.Port())) return fail("a viewer could not reach the chat server");
        _step = Step::ViewersJoin;
        return;
      }
      case Step::ViewersJoin:
        if (!_ann.welcomed() || !_bob.welcomed()) return;
        if (!_sentJoin) {
          for (ChatViewer* viewer : {&_ann, &_bob}) viewer->Join();
          _sentJoin = true;
        }
        if (!_ann.joined() || !_bob.joined()) return;
        std::printf("streamer: ann and bob joined #%s\n", kStreamer);
        _ann.Say("!coins");
        _bob.Say("!coins");
        _step = Step::Coins;
        return;
      case Step::Coins:
        if (!Heard("Ann - You have 100 Zarnik Coins!") || !Heard("Bob - You have 100 Zarnik Coins!")) return;
        _killerSpawnID = nearestEnemySpawnID();
        if (_killerSpawnID.empty()) return fail("the enemy has no spawn name to bet on");
        _ann.Say("!betkiller " + _killerSpawnID + " 30");
        _bob.Say("!betkiller other 10");
        _bob.Say("!betgameover gold 5");
        _step = Step::Bets;
        return;
      case Step::Bets:
        if (!Heard("Ann DxCat Bet Placed! DxCat") || !Heard("Bob DxCat Bet Placed! DxCat")) return;
        _bob.Say("!givecoins 5");
        _step = Step::Refused;
        return;
      case Step::Refused:
        if (!Heard("bob - You can't use that command. Kappa")) return;
        _since = now;
        _step = Step::WaitForEarnings;
        return;
      case Step::WaitForEarnings: {
        // A viewer in the channel earns coins at the streamer's rate (10 a minute): wait for one.
        const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
        if (coins == nullptr || now - _since < 7.0f) return;
        std::printf("coins: ann has %d, bob has %d after %.0f s in the channel\n", coins->GetNumCoins("ann"),
                    coins->GetNumCoins("bob"), static_cast<double>(now - _since));
        _annBefore = coins->GetNumCoins("ann");
        _step = Step::StrikeDown;
        return;
      }
      case Step::StrikeDown: {
        CharacterTracker* tracker = CharacterTracker::Instance();
        Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
        Character* killer = nearestEnemy();
        if (player == nullptr || killer == nullptr) return fail("no player or enemy to settle the bet");
        if (!player->IsAlive()) return fail("the player died before the director's strike");
        player->MakeNotImmuneToDamage();
        std::printf("streamer: the director strikes the player down by %s\n", killer->SpawnID.c_str());
        player->Kill(killer, DamageSourceType::Sword, -1);
        const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
        const int gain = coins != nullptr ? coins->GetNumCoins("ann") - _annBefore : 0;
        std::printf(
            "payout: Ann +%d on %s (pool %s)\n", gain, killer->SpawnID.c_str(),
            root->TwitchKillerBetWinUI ? root->TwitchKillerBetWinUI->PrizePoolNumberLabel->text().c_str() : "?");
        g_run->paid = gain == 40;
        _ann.Say("!coins");
        _step = Step::AfterPayout;
        return;
      }
      case Step::AfterPayout:
        if (!HeardStarting("Ann - You have ")) return;
        _step = Step::Done;
        return;
      case Step::Done:
      case Step::Failed: return;
    }
  }

 private:
  // Keeps the director's robot from moving and the player from harm while
  // the viewers talk; re-asserted every frame, as a short immunity's timer
  // ending or a robot woken by the round would lift them.
  void holdTheFight() const {
    CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return;
    if (Character* player = tracker->GetPlayer()) player->MakeImmuneToDamage();
    for (Character* enemy : tracker->GetEnemyCharacters())
      if (enemy != nullptr && enemy->IsAlive()) enemy->DisableAI();
  }
  Character* nearestEnemy() const {
    CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr) return nullptr;
    for (Character* enemy : tracker->GetEnemyCharacters())
      if (enemy != nullptr && enemy->IsAlive() && !enemy->SpawnID.empty()) return enemy;
    return nullptr;
  }
  std::string nearestEnemySpawnID() const {
    const Character* enemy = nearestEnemy();
    return enemy != nullptr ? enemy->SpawnID : std::string();
  }
  void fail(const std::string& why) {
    engine::Debug::LogWarning("[StreamerChat] {}", why);
    _step = Step::Failed;
  }

  Step _step = Step::WaitForTitle;
  ChatViewer _ann{"ann", kStreamer, kStreamerChatToken};
  ChatViewer _bob{"bob", kStreamer, kStreamerChatToken};
  std::vector<std::string> _bobHeard;
  bool _sentJoin = false;
  bool _sentEnemy = false;
  float _since = 0.0f;
  int _annBefore = 0;
  std::string _killerSpawnID;

 public:
  bool Done() const { return _step == Step::Done; }
};

StreamerChatDriver* g_driver = nullptr;

const HeadlessScenarioRegistration kScenario({
    "streamer-chat",
    "streamer mode against a chat server (ngircd) and the backend on loopback: log in from the title, start a "
    "streamer game, two viewers check coins, bet and are refused an admin command, and the player's death pays the "
    "killer bet (90 seconds)",
    90.0,
    nullptr,
    [] {
      g_run = new RunState();
      if (!g_run->chat.Start(kStreamerChatToken)) {
        engine::Debug::LogError("[StreamerChat] ngircd could not start on a loopback port");
        return;
      }
      services::backend::BackendOptions backendOptions;
      backendOptions.ChatServer = {"127.0.0.1", g_run->chat.Port(), kStreamerChatToken};
      g_run->backend = std::make_unique<services::backend::BackendServer>(backendOptions);
      std::string error;
      if (!g_run->backend->Start(error)) {
        engine::Debug::LogError("[StreamerChat] the backend could not start: {}", error);
        return;
      }
      std::printf("streamer: ngircd on 127.0.0.1:%u, the backend on %s\n", g_run->chat.Port(),
                  g_run->backend->address().c_str());
      StreamingSettings settings = StreamingSettings::Get();
      settings.ChatHost = "127.0.0.1";
      settings.ChatPort = g_run->chat.Port();
      settings.ChattersHost = g_run->backend->address();
      StreamingSettings::Override(settings);
      engine::GameObject* driver = engine::GameObject::Create("StreamerChatDriver");
      g_driver = driver->AddComponent<StreamerChatDriver>();
      engine::DontDestroyOnLoad(driver);
      vornak::app::StartGame();
    },
    [] { return g_run != nullptr && g_driver != nullptr && g_driver->Done() && g_run->paid && g_run->panelsShown; },
    [] {
      if (g_run == nullptr) return;
      if (g_run->backend) g_run->backend->Stop();
      g_run->chat.Stop();
      delete g_run;
      g_run = nullptr;
    },
    "the streamer road did not end with both viewers' coin replies, the bets placed, the refused admin command, both "
    "pool panels shown and the killer bet's payout of 40 to Ann",
});

}  // namespace
}  // namespace vornak::headless
