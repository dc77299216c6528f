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
// it, ride the lift between the levels together (the first at it waits on its
// doorstep for the other) and close the upgrade choice whenever it shows; from the second level on they stand until the
// enemies strike them down (a player struck down before watches), and the team has lost. On the result screen the
// main-menu button is clicked and the road ends back at the title. The road prints "road: <event>" lines: the clicks,
// the connection, the match's start, each level won, every kill the server announces ("kill <killer> <victim>"), the
// team's loss, the result screen and the way out.
//
//   vornak-headless --online-road=coop --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=coop --backend=URL --games-account=Bea --invite-code=CODE -seed=1
//   vornak-headless --online-road=coop-random --backend=URL --games-account=Ada -seed=1
//   vornak-headless --online-road=coop-challenge --backend=URL --games-account=Ada -seed=1
#include <cmath>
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
      const Character* partner = OtherPlayerNow();
      const Vector3 other = partner != nullptr ? partner->transform()->position() : Vector3::zero();
      const LevelManager* levels = LevelManager::Instance();
      Debug::Log(
          "[OnlineRoadTrace] {:.1f} me ({:.2f} {:.2f} {:.2f}){} partner ({:.2f} {:.2f} {:.2f}){} | level {} | "
          "combat {} won {} started {} lost {} levels {} | "
          "lift {} at y {:.1f} | enemies {} players {} swings {} | {} aim {:.1f} upgrades {}",
          Time::time(), at.x, at.y, at.z, me == nullptr ? " none" : (me->IsAlive() ? "" : " dead"), other.x, other.y,
          other.z, partner == nullptr ? " none" : "", levels != nullptr ? levels->GetLastSpawnedLevelID() : "",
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
  // finish a turn of half a circle, which a walk out and back would ask for). Up in the arena the lift leaves as
  // soon as anyone stands in it, so a player who reaches it first waits on its doorstep for the other (at most
  // kBoardingSeconds): the one left behind would have to follow it down its shaft.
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
    const Vector3 middle = lift->transform()->position();
    const Vector3 spot = middle + Vector3(side, 0.0f, 0.0f);
    const Vector3 at = me->transform()->position();
    const bool below = spot.y < kBelowTheArena;
    if (lift->IsMoving()) {
      _steppedOut = false;
      _steppingOutSince = -1.0f;
      _boardingSince = -1.0f;
      Shuffle(Vector3::zero());
      SteerTowards(spot, 0.3f, true, 0.0f);
    } else if (!_steppedOut && below) {
      // Out on his own side, across the lift from the other's spot, so that neither stands in the other's way
      // back.
      if (_steppingOutSince < 0.0f) _steppingOutSince = Time::time();
      const bool out =
          FlatDistance(at, spot) >= kStepOutMetres || Time::time() - _steppingOutSince > kSteppingOutSeconds;
      _steppedOut = out;
      Shuffle(out ? Vector3::zero() : Vector3(side, 0.0f, 0.0f));
    } else if (below && FlatDistance(at, middle) < kLiftHalfWidth && at.y > spot.y + kPerchedMetres) {
      // Come down the shaft onto the other's robot: stepped off it, away from him.
      const Character* partner = OtherPlayerNow();
      Vector3 away = partner != nullptr ? at - partner->transform()->position() : Vector3(side, 0.0f, 0.0f);
      away.y = 0.0f;
      if (away.sqrMagnitude() < 0.01f) away = Vector3(side, 0.0f, 0.0f);
      if (!_perched) Debug::Log("[CoopRoad] the player stands on the other's robot in the lift and steps off it");
      _perched = true;
      Shuffle(away);
    } else if (below) {
      // Back in below, the way he came out.
      _perched = false;
      Vector3 back = spot - at;
      back.y = 0.0f;
      Shuffle(FlatDistance(at, spot) < 0.6f ? Vector3::zero() : back);
    } else {
      Shuffle(Vector3::zero());
      Vector3 target = spot;
      if (!Boarding(middle)) target = middle + Vector3(side, 0.0f, kDoorstepMetres);
      SteerAroundHoldUps(target, 0.6f);
    }
    co_await Wait::NextFrame();
  }

  // Up in the arena: whether the player walks into the lift now, or waits on its doorstep for the other, who is
  // on his way and not yet near it.
  bool Boarding(const Vector3& middle) {
    const Character* partner = OtherPlayerNow();
    if (partner == nullptr || FlatDistance(partner->transform()->position(), middle) < kBoardingMetres) return true;
    if (_boardingSince < 0.0f) _boardingSince = Time::time();
    return Time::time() - _boardingSince > kBoardingSeconds;
  }

  // One frame of steering towards `target`; a player held up on his way (something stands in it) goes round it,
  // a second and a half to one side, then the other side next time.
  void SteerAroundHoldUps(const Vector3& target, float within) {
    const Vector3 at = MainPlayerNow()->transform()->position();
    const float now = Time::time();
    if (now < _detourUntil) {
      SteerTowards(_detourTo, 0.3f, true, 0.0f);
      return;
    }
    if (_striker.HeldUp(at, FlatDistance(at, target), within + 0.2f, now)) {
      Vector3 ahead = target - at;
      ahead.y = 0.0f;
      const Vector3 across = Vector3(ahead.z, 0.0f, -ahead.x).normalized() * (_detourLeft ? -3.0f : 3.0f);
      _detourLeft = !_detourLeft;
      _detourTo = at + across;
      _detourUntil = now + 1.5f;
      _striker.WatchAgain(_detourUntil);
      Debug::Log("[CoopRoad] held up at ({:.2f} {:.2f} {:.2f}) on the way to ({:.2f} {:.2f}): round it", at.x, at.y,
                 at.z, target.x, target.z);
      SteerTowards(_detourTo, 0.3f, true, 0.0f);
      return;
    }
    SteerTowards(target, within, true, 0.0f);
  }

  // The robot moved along a flat direction without turning it, by W, S, A and D (its eighth of a circle nearest to
  // the direction); a zero direction lets go of them. Each key is pressed or released only on a change.
  void Shuffle(const Vector3& direction) {
    const Character* me = MainPlayerNow();
    float forward = 0.0f;
    float right = 0.0f;
    if (me != nullptr && direction.sqrMagnitude() > 1e-4f) {
      const Vector3 flat = Vector3(direction.x, 0.0f, direction.z).normalized();
      const float yaw = me->transform()->eulerAngles().y * Mathf::Deg2Rad;
      forward = flat.x * std::sin(yaw) + flat.z * std::cos(yaw);
      right = flat.x * std::cos(yaw) - flat.z * std::sin(yaw);
      _hands.LetGo();
    }
    constexpr float kEighth = 0.38f;
    _hands.Hold(KeyCode::W, forward > kEighth, _shuffleKeys[0]);
    _hands.Hold(KeyCode::S, forward < -kEighth, _shuffleKeys[1]);
    _hands.Hold(KeyCode::D, right > kEighth, _shuffleKeys[2]);
    _hands.Hold(KeyCode::A, right < -kEighth, _shuffleKeys[3]);
  }

  // Steps through the match until the team has lost: fights while the levels are to be won, then stands.
  Routine PlayTheMatch() {
    SwordStrikes swings(0.8f);
    co_await _striker.LockOnOff();
    const float until = Time::unscaledTime() + kMatchSeconds;
    while (!g_coop.lost && engine::net::Network::IsClient() && Time::unscaledTime() < until) {
      if (UpgradeChoiceShown()) {
        _phase = "upgrade choice";
        Shuffle(Vector3::zero());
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
        Shuffle(Vector3::zero());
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
        Shuffle(Vector3::zero());
        swings.Release(_hands);
        _hands.LetGo();
        co_await Wait::NextFrame();
        continue;
      }
      if (manager->IsCombatActive()) {
        _phase = "fighting";
        Shuffle(Vector3::zero());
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
      Shuffle(Vector3::zero());
      _hands.LetGo();
      co_await Wait::NextFrame();
    }
    _phase = "match over";
    Shuffle(Vector3::zero());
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
  // How far from his spot in the lift the player steps out in the upgrade room (m), and for how long at most (s).
  static constexpr float kStepOutMetres = 6.0f;
  static constexpr float kSteppingOutSeconds = 5.0f;
  // Half the lift floor's width (m), and how far above its floor a player stands on another's robot (m).
  static constexpr float kLiftHalfWidth = 2.5f;
  static constexpr float kPerchedMetres = 1.0f;
  // Where a player waits for the other before the lift in the arena: his spot moved this far out towards the
  // arena (m), until the other is this near the lift's middle (m) or for this long at most (s).
  static constexpr float kDoorstepMetres = 5.0f;
  static constexpr float kBoardingMetres = 6.5f;
  static constexpr float kBoardingSeconds = 20.0f;
  // How long the match may take from the waiting room on (s).
  static constexpr float kMatchSeconds = 300.0f;
  bool _hosted = false;
  bool _upgradesClosed = false;
  bool _standing = false;
  bool _steppedOut = false;
  float _steppingOutSince = -1.0f;
  // W, S, D and A held by Shuffle.
  bool _shuffleKeys[4] = {};
  bool _perched = false;
  float _boardingSince = -1.0f;
  float _detourUntil = -1.0f;
  Vector3 _detourTo = Vector3::zero();
  bool _detourLeft = false;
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
