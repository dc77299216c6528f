// Co-op online as two players meet it, one of them played here, in one of
// three kinds of match. By invite ("coop"): from the title screen the
// Multiplayer entry, the "Co-op" card and "Private match" are clicked. The
// host (a player given no invite code) creates the match, reveals its invite
// code on the invite panel and passes it on (a line "invite code: <code>" for
// whoever runs the other player), starts the game from his settings panel
// with the choices it holds, and once his friend's robot stands in the
// waiting room beside his own he starts the match with the pause menu's
// "Start Match!". A player given the code opens "Join with code", types it
// and clicks Go. A quick match ("coop-random"): the "Co-op" card and "Quick
// match", which joins the open match or makes one; nobody hosts it, and its
// server starts the match once the players have waited a while. A co-op
// challenge ("coop-challenge"): the "Co-op challenges" card and "Private
// match"; the host's "Create match" opens the challenge list, whose
// "GauntletCoop" entry is played, and the rest goes as by invite, the host's
// settings panel being the challenge's. Both fight with the sword whatever
// enemy stands nearest, through the waiting room and the first level beyond
// it, ride the lift between the levels and close the upgrade choice whenever
// it shows; from the second level on they stand until the enemies strike them
// down (a player struck down before watches), and the team has lost. On the
// result screen the main-menu button is clicked and the road ends back at the
// title. The road prints "road: <event>" lines: the clicks, the connection,
// the match's start, each level won, every kill the server announces ("kill
// <killer> <victim>"), the team's loss, the result screen and the way out.
//
//   vornak-headless --online-road=coop --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=coop --backend=URL --games-account=Bea --invite-code=CODE -seed=1
//   vornak-headless --online-road=coop-random --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=coop-challenge --backend=URL --games-account=Ada -seed=1
#include <string>
#include <vector>

#include "LiftRide.h"
#include "OnlineRoadSteps.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "RoadSteering.h"
#include "RoadStriker.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/ChallengeDisplay.h"
#include "flow/ChallengeSelectionUI.h"
#include "flow/EndlessCoopResultScreen.h"
#include "flow/levels/LevelManager.h"
#include "input/aim/AutoAimController.h"
#include "modes/ArenaCoopManager.h"
#include "modes/CoopChallengesCustomGameSettingsPanel.h"
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/DuelInviteMenu.h"
#include "ui/title/MultiplayerInviteCodeUI.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// The kinds of co-op match the road plays: endless co-op by invite, a quick match of endless co-op, and a co-op
// challenge by invite.
enum class CoopRoadKind { Invite, Random, Challenge };
CoopRoadKind g_kind = CoopRoadKind::Invite;

// The co-op challenge the challenge road plays: its own levels, of which the team wins the first.
constexpr const char* kChallengeID = "GauntletCoop";

struct CoopRoadResult {
  bool connected = false;
  bool started = false;
  int levelsWon = 0;
  bool lost = false;
  bool resultScreen = false;
  bool left = false;
} g_coop;

// The players of the match, and the levels they win (the waiting room is the first) before they let the enemies
// have them.
constexpr int kPlayers = 2;
constexpr int kLevelsToWin = 2;

const engine::RectTransform* rectOf(const engine::GameObject* object) {
  return object != nullptr ? static_cast<const engine::RectTransform*>(object->transform()) : nullptr;
}

// The co-op manager once the server's first values of its state have come (an upgrade timer start of exactly 0
// is a state the server has not initialised yet).
ArenaCoopManager* coop() {
  ArenaCoopManager* manager = ArenaCoopManager::Instance();
  return manager != nullptr && manager->state != nullptr && manager->state->UpgradeTimerStartTime() != 0.0f ? manager
                                                                                                            : nullptr;
}

int livingPlayerCount() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return 0;
  int count = 0;
  for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
    if (robot && robot->IsAlive() && !robot->GetPlayFabID().empty() &&
        dynamic_cast<FirstPersonMover*>(robot.get()) != nullptr)
      ++count;
  return count;
}

class OnlineCoopRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    ListenForRoadKills();
    if (const ArenaCoopManager* manager = coop(); manager != nullptr && g_coop.connected) {
      if (!g_coop.started && manager->IsMatchStarted()) {
        g_coop.started = true;
        SayRoad("match started");
      }
      const bool won = manager->state->HasWonRound();
      if (won && !_wonShown && g_coop.started) {
        ++g_coop.levelsWon;
        const LevelManager* levels = LevelManager::Instance();
        const bool waitingRoom = levels != nullptr && levels->LastSpawnedLevelHasTag(LevelTags::CoopWaitingRoom);
        SayRoad(waitingRoom ? std::string("waiting room won")
                            : "level won (" + std::to_string(manager->GetNumberOfLevelsWon()) + " won)");
      }
      _wonShown = won;
      if (manager->HasLostGame() && !g_coop.lost) {
        g_coop.lost = true;
        SayRoad("the team lost");
      }
    }
    if (Time::time() >= _nextTrace) {
      _nextTrace = Time::time() + 5.0f;
      const Character* me = MainPlayerNow();
      const ArenaCoopManager* manager = coop();
      const ArenaLift* lift = ArenaLiftNow();
      const CharacterTracker* tracker = CharacterTracker::Instance();
      const Vector3 at = me != nullptr ? me->transform()->position() : Vector3::zero();
      Debug::Log(
          "[OnlineRoadTrace] {:.1f} me ({:.2f} {:.2f} {:.2f}){} | combat {} won {} started {} lost {} levels {} | "
          "lift {} at y {:.1f} | enemies {} players {} swings {} | {} aim {:.1f} upgrades {}",
          Time::time(), at.x, at.y, at.z, me == nullptr ? " none" : (me->IsAlive() ? "" : " dead"),
          manager != nullptr && manager->IsCombatActive(), manager != nullptr && manager->state->HasWonRound(),
          manager != nullptr && manager->IsMatchStarted(), manager != nullptr && manager->HasLostGame(),
          manager != nullptr ? manager->GetNumberOfLevelsWon() : -1,
          lift == nullptr ? "none" : (lift->IsMoving() ? "moving" : "resting"),
          lift != nullptr ? lift->transform()->position().y : 0.0f,
          tracker != nullptr ? tracker->GetEnemyCharacters().size() : 0, livingPlayerCount(), _striker.Swings(), _phase,
          _striker.AimError(), UpgradeChoiceShown());
    }
  }

 private:
  bool SteerTowards(const Vector3& target, float within, bool walk, float yawOffset) {
    return _striker.SteerTowards(target, within, walk, yawOffset);
  }

  // The host: the code revealed on the invite panel and passed on, the game started from the settings panel of the
  // match's kind.
  Routine HostTheGame() {
    const auto panel = [] {
      const GameUIRoot* root = GameUIRoot::Instance();
      return root != nullptr ? root->MultiplayerInviteCodeUI.get() : nullptr;
    };
    bool clicked = false;
    co_await ClickWhenShown(
        _hands,
        [panel]() -> const GameObject* {
          const MultiplayerInviteCodeUI* invite = panel();
          return invite != nullptr && invite->ShowInviteCodeButton ? invite->ShowInviteCodeButton->gameObject()
                                                                   : nullptr;
        },
        30.0f, "show code clicked", "no invite panel", clicked);
    if (!clicked) co_return;
    const auto codeShown = [panel] {
      const MultiplayerInviteCodeUI* invite = panel();
      return invite != nullptr && invite->InviteCodeText && invite->InviteCodeText->gameObject()->activeInHierarchy() &&
             !invite->InviteCodeText->text().empty();
    };
    const float revealed = Time::unscaledTime() + 2.0f;
    while (!codeShown() && Time::unscaledTime() < revealed) co_await Wait::NextFrame();
    const MultiplayerInviteCodeUI* invite = panel();
    if (!codeShown() || invite == nullptr) {
      SayRoad("no invite code shown");
      co_return;
    }
    PassOnInviteCode(invite->InviteCodeText->text());
    const bool challenge = g_kind == CoopRoadKind::Challenge;
    co_await ClickWhenShown(
        _hands,
        [panel, challenge]() -> const GameObject* {
          const MultiplayerInviteCodeUI* invite = panel();
          if (invite == nullptr) return nullptr;
          const engine::Button* start = nullptr;
          if (challenge && invite->CoopChallengeSettingsPanel)
            start = invite->CoopChallengeSettingsPanel->StartGameButton.get();
          else if (!challenge && invite->CoopSettingsPanel)
            start = invite->CoopSettingsPanel->StartGameButton.get();
          return start != nullptr ? start->gameObject() : nullptr;
        },
        30.0f, "start game clicked", "no start button on the settings panel", _hosted);
  }

  // The host, in the waiting room: once both robots stand, the pause menu's "Start Match!".
  Routine StartTheMatch() {
    const float joined = Time::unscaledTime() + 180.0f;
    while ((MultiplayerPlayerInfoManager::GetPlayerCount() < kPlayers || livingPlayerCount() < kPlayers) &&
           Time::unscaledTime() < joined)
      co_await Wait::NextFrame();
    if (livingPlayerCount() < kPlayers) {
      SayRoad("the other player did not come into the waiting room");
      co_return;
    }
    SayRoad("both players in the waiting room");
    co_await Wait::Seconds(1.0f);
    const auto menu = [] {
      const GameUIRoot* root = GameUIRoot::Instance();
      return root != nullptr ? root->EscMenu.get() : nullptr;
    };
    co_await TapKey(_hands, KeyCode::Escape);
    const auto start = [menu]() -> const GameObject* {
      const EscMenu* pause = menu();
      return pause != nullptr ? pause->StartBattleRoyalePlaytestButton.get() : nullptr;
    };
    bool shown = false;
    co_await WaitForButton(start, 5.0f, "the pause menu offers no start", shown);
    const EscMenu* pause = menu();
    if (!shown || pause == nullptr) co_return;
    SayRoad(std::string("pause menu: ") +
            (pause->StartBattleRoyalePlaytestLabel ? pause->StartBattleRoyalePlaytestLabel->text() : std::string()));
    co_await ClickOnRect(_hands, rectOf(start()));
  }

  // The host of a co-op challenge, on the list the menu's "Create match" opened: the challenge's entry is played.
  Routine PickTheChallenge(bool& picked) {
    const auto entry = []() -> ChallengeDisplay* {
      const GameUIRoot* root = GameUIRoot::Instance();
      const TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
      const ChallengeSelectionUI* list = title != nullptr ? title->ChallengeSeclectionUI.get() : nullptr;
      if (list == nullptr || !list->gameObject()->activeInHierarchy() || !list->OpenedForPrivateCoop() ||
          !list->DisplayHolder)
        return nullptr;
      for (engine::Transform* child : list->DisplayHolder->children())
        if (ChallengeDisplay* display = child->gameObject()->GetComponent<ChallengeDisplay>();
            display != nullptr && display->GetChallengeID() == kChallengeID && display->PlayButton)
          return display;
      return nullptr;
    };
    co_await ClickWhenShown(
        _hands,
        [entry]() -> const GameObject* {
          const ChallengeDisplay* display = entry();
          return display != nullptr ? display->PlayButton->gameObject() : nullptr;
        },
        10.0f, std::string("challenge picked ") + kChallengeID,
        std::string("the challenge list holds no ") + kChallengeID, picked);
  }

  // The sword against the nearest enemy, one frame; the strikes are led to the left of the enemy, across its head,
  // and every other one the player steps back, so the next falls from further away.
  Routine StrikeNearest(SwordStrikes& swings) {
    Character* me = MainPlayerNow();
    const CharacterTracker* tracker = CharacterTracker::Instance();
    Character* enemy = me != nullptr && tracker != nullptr
                           ? tracker->GetClosestLivingEnemyCharacter(me->transform()->position())
                           : nullptr;
    if (enemy == nullptr) {
      swings.Release(_hands);
      _hands.LetGo();
      co_await Wait::NextFrame();
      co_return;
    }
    const Vector3 target = enemy->transform()->position();
    const float distance = FlatDistance(me->transform()->position(), target);
    if (_striker.Strike(swings, target, _striker.NextLeadDegrees(distance), kStrikeDistance, kStrikeAim) &&
        _striker.Swings() % 2 == 0) {
      co_await _striker.StepBackAfterStrike(swings);
      co_return;
    }
    co_await Wait::NextFrame();
  }

  // One frame of the way between the levels: into the resting lift; below, in the upgrade room, the lift goes up
  // only once every player has stepped out of it after its ride and back in, so the player first backs a few
  // metres out of it (backwards, still facing his spot: the way back needs no turn, and the steering may never
  // finish a turn of half a circle, which a walk out and back would ask for).
  Routine TakeTheLift() {
    const ArenaLift* lift = ArenaLiftNow();
    const Character* me = MainPlayerNow();
    if (lift == nullptr || me == nullptr) {
      co_await Wait::NextFrame();
      co_return;
    }
    // Each player has a spot of his own in the lift: one who follows the lift down its shaft lands beside the
    // other, not on his head (where he would stand above the upgrade room and hold the next level back).
    const float side = LocalPlayerComesFirst() ? -kLiftSpotMetres : kLiftSpotMetres;
    const Vector3 spot = lift->transform()->position() + Vector3(side, 0.0f, 0.0f);
    if (lift->IsMoving()) {
      _steppedOut = false;
      _backingOutSince = -1.0f;
      HoldBack(false);
      SteerTowards(spot, 0.3f, true, 0.0f);
    } else if (!_steppedOut && spot.y < kBelowTheArena) {
      if (_backingOutSince < 0.0f) _backingOutSince = Time::time();
      _hands.LetGo();
      const bool out = FlatDistance(me->transform()->position(), spot) >= kStepOutMetres ||
                       Time::time() - _backingOutSince > kBackingOutSeconds;
      HoldBack(!out);
      _steppedOut = out;
    } else {
      HoldBack(false);
      SteerTowards(spot, 0.6f, true, 0.0f);
    }
    co_await Wait::NextFrame();
  }

  // S held (backing out of the lift) or let go, pressed or released only on a change.
  void HoldBack(bool hold) {
    if (hold == _holdingBack) return;
    _holdingBack = hold;
    _hands.Key(KeyCode::S, hold);
  }

  // Steps through the match until the team has lost: fights while the levels are to be won, then stands.
  Routine PlayTheMatch() {
    SwordStrikes swings(0.8f);
    co_await _striker.LockOnOff();
    const float until = Time::unscaledTime() + kMatchSeconds;
    while (!g_coop.lost && engine::net::Network::IsClient() && Time::unscaledTime() < until) {
      if (UpgradeChoiceShown()) {
        _phase = "upgrade choice";
        HoldBack(false);
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::Seconds(1.0f);
        if (UpgradeChoiceShown()) {
          if (!_upgradesClosed) SayRoad("upgrade choice closed");
          _upgradesClosed = true;
          co_await CloseUpgradeChoice(_hands);
        }
        continue;
      }
      const ArenaCoopManager* manager = coop();
      Character* me = MainPlayerNow();
      if (manager == nullptr || me == nullptr || !me->IsAlive()) {
        _phase = manager == nullptr ? "no co-op state" : "no robot";
        HoldBack(false);
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (g_coop.levelsWon >= kLevelsToWin && manager->IsCombatActive()) {
        // The team has won what it came for: it stands until the enemies have it. A player struck down in an
        // earlier fight watches until the end, so whether he stands is no road line.
        if (!_standing) Debug::Log("[CoopRoad] the player stands until the enemies have him");
        _standing = true;
        _phase = "standing";
        HoldBack(false);
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (manager->IsCombatActive()) {
        _phase = "fighting";
        HoldBack(false);
        co_await StrikeNearest(swings);
        continue;
      }
      swings.Release(_hands);
      const ArenaLift* lift = ArenaLiftNow();
      if (manager->state->HasWonRound() || (lift != nullptr && lift->transform()->position().y < kBelowTheArena)) {
        _phase = _steppedOut ? "back into the lift" : "lift";
        co_await TakeTheLift();
        continue;
      }
      _phase = "waiting";
      HoldBack(false);
      _hands.LetGo();
      co_await Wait::NextFrame();
    }
    _phase = "match over";
    HoldBack(false);
    swings.Release(_hands);
    _hands.LetGo();
  }

  // From the title screen into the match of the road's kind: a private match made or joined by its invite code,
  // a quick match, or a private co-op challenge.
  Routine EnterTheMatch() {
    const bool host = OnlineRoadInviteCode().empty();
    if (g_kind == CoopRoadKind::Invite) {
      co_await EnterPrivateMatch(_hands, "Co-op", &TitleScreenUI::EndlessCoopInviteMenu, "the co-op menu",
                                 g_coop.connected);
      co_return;
    }
    co_await WaitForTitleScreen();
    const bool challenge = g_kind == CoopRoadKind::Challenge;
    bool opened = false;
    co_await OpenMultiplayerCard(_hands, challenge ? "Co-op challenges" : "Co-op", opened);
    if (!opened) co_return;
    const auto title = [] {
      GameUIRoot* root = GameUIRoot::Instance();
      return root != nullptr ? root->TitleScreenUI.get() : nullptr;
    };
    bool asked = false;
    if (challenge) {
      co_await AskForPrivateMatch(_hands, title() != nullptr ? title()->CoopChallengesInviteMenu.get() : nullptr,
                                  "the co-op challenges menu", asked);
      if (asked && host) co_await PickTheChallenge(asked);
    } else {
      co_await ClickWhenShown(
          _hands,
          [title]() -> const GameObject* {
            const TitleScreenUI* screen = title();
            return screen != nullptr && screen->EndlessCoopInviteMenu
                       ? screen->EndlessCoopInviteMenu->JoinRandomButton.get()
                       : nullptr;
          },
          10.0f, "quick match", "the co-op menu did not open", asked);
    }
    if (!asked) co_return;
    co_await WaitForMatchConnection(g_coop.connected);
  }

  Routine Road() {
    co_await EnterTheMatch();
    if (!g_coop.connected) co_return;
    // A quick match has no host: its server starts the match once the players have waited a while.
    const bool host = OnlineRoadInviteCode().empty() && g_kind != CoopRoadKind::Random;
    if (host) {
      co_await HostTheGame();
      if (!_hosted) co_return;
    }
    co_await WaitForPlayerOutOfBay();
    if (MainPlayerNow() == nullptr) {
      SayRoad("no robot in the waiting room");
      co_return;
    }
    SayRoad("in the waiting room");
    if (host) co_await StartTheMatch();
    co_await PlayTheMatch();
    if (!g_coop.lost) {
      SayRoad("the match ended without the loss");
      co_return;
    }
    const float shown = Time::unscaledTime() + 20.0f;
    const auto screen = [] {
      const GameUIRoot* ui = GameUIRoot::Instance();
      EndlessCoopResultScreen* result = ui != nullptr ? ui->EndlessCoopResultScreen.get() : nullptr;
      return result != nullptr && result->IsShowing() && result->MainMenuButton ? result : nullptr;
    };
    while (screen() == nullptr && Time::unscaledTime() < shown) co_await Wait::NextFrame();
    EndlessCoopResultScreen* result = screen();
    if (result == nullptr) {
      SayRoad("no result screen");
      co_return;
    }
    g_coop.resultScreen = true;
    SayRoad("result screen: level " + (result->LevelReachedLabel ? result->LevelReachedLabel->text() : std::string()));
    co_await Wait::Seconds(1.0f);
    co_await LeaveByMainMenu(_hands, rectOf(result->MainMenuButton->gameObject()), g_coop.left);
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  // Below this height the player stands under the arena (the upgrade room).
  static constexpr float kBelowTheArena = -10.0f;
  // How far from the lift's centre, across it, each player's spot in it is (m).
  static constexpr float kLiftSpotMetres = 1.2f;
  // How far from his spot in the lift the player backs out in the upgrade room (m), and for how long at most (s).
  static constexpr float kStepOutMetres = 6.0f;
  static constexpr float kBackingOutSeconds = 5.0f;
  // How long the match may take from the waiting room on (s).
  static constexpr float kMatchSeconds = 300.0f;
  bool _hosted = false;
  bool _upgradesClosed = false;
  bool _standing = false;
  bool _steppedOut = false;
  float _backingOutSince = -1.0f;
  bool _holdingBack = false;
  bool _wonShown = false;
  float _nextTrace = 0.0f;
  // What the road does in the match, for the trace.
  const char* _phase = "before the match";
  RoadStriker _striker;
  RoadHands& _hands = _striker.Hands();
};

void startCoopRoad(CoopRoadKind kind) {
  g_kind = kind;
  g_coop = CoopRoadResult();
  GameObject* director = GameObject::Create("OnlineCoopRoadDirector");
  director->AddComponent<OnlineCoopRoadDirector>();
  DontDestroyOnLoad(director);
}

bool coopRoadSucceeded() {
  return g_coop.connected && g_coop.started && g_coop.lost && g_coop.resultScreen && g_coop.left;
}

const OnlineRoadRegistration kInviteRoad({"coop", [] { startCoopRoad(CoopRoadKind::Invite); }, coopRoadSucceeded});
const OnlineRoadRegistration kRandomRoad({"coop-random", [] { startCoopRoad(CoopRoadKind::Random); },
                                          coopRoadSucceeded});
const OnlineRoadRegistration kChallengeRoad({"coop-challenge", [] { startCoopRoad(CoopRoadKind::Challenge); },
                                             coopRoadSucceeded});

}  // namespace
}  // namespace vornak::headless
