/*
 * Builds and runs the screen that closes a duel. Create assembles the widgets under an inactive
 * root and binds the buttons; SetVisible(true) then resets everything that belongs to one showing
 * and starts listening for rematch requests. From there Update drives the time-dependent parts:
 * the exit countdown, and handing controller focus to the next-game button. What the next-game
 * button says and does depends on isRandomDuel, which reads the last matchmaking request, so the
 * label and the click follow the same rule. Hiding or destroying the screen ends the listening.
 */
#include "modes/Multiplayer1v1ResultScreen.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Routine.h"
#include "input/InputManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

using OnSender = engine::Delegate<void(std::uint32_t)>;

namespace {

// Having no stored request counts as a random duel, so in that case the button offers a new game
// and not a rematch.
bool isRandomDuel() {
  const auto& request = MultiplayerMatchmakingManager::LastDuelRequest;
  return !request || request->GameType == GameRequestType::RandomDuel;
}

void exitToMainMenu() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

// Clears the flag only after the current frame has ended, which is how SetVisible puts off the
// controller selection in Update. It writes through a raw pointer to a member, so the screen must
// still exist at that moment.
engine::Routine introShownAtEndOfFrame(bool* flag) {
  co_await engine::Wait::EndOfFrame();
  *flag = false;
}

}  // namespace

// Builds the widget tree first, then the component that refers to it, and last the click bindings,
// which need the finished component.
Multiplayer1v1ResultScreen* Multiplayer1v1ResultScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("WinUI", parent);
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::Image* banner = UIFactory::Panel("Banner", root);
  engine::Text* title = UIFactory::Label("Title", root);
  title->SetText("Winner:");
  title->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Winner:";
  engine::Text* winner = UIFactory::Label("WinnerName", root);
  engine::Text* autoExit = UIFactory::Label("AutoExitLabel", root);
  engine::Button* mainMenu =
      UIFactory::MakeButton("MainMenuButton", root, LocalizationManager::GetTranslatedString("Main Menu"));
  // This untranslated text is only a placeholder: SetVisible calls updateNextGameLabel, which puts
  // in the translated text for the kind of duel.
  engine::Button* nextGame = UIFactory::MakeButton("NextGameButton", root, "Next Game!");
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "duel_result");
  // The banner takes the winning (0) or losing (1) colour, and the winner's
  // name on it a colour that reads on that banner.
  const auto swapper = [](engine::Graphic* graphic, engine::Image* image, engine::Text* text,
                          std::vector<engine::Color> variants) {
    // A swapper colours an image, a text or both; the part it is not meant for is passed as null.
    auto* colours = graphic->gameObject()->AddComponent<UIColorSwapper>();
    colours->ColorVariants = std::move(variants);
    colours->ImageToColor = image;
    colours->TextToColor = text;
    return colours;
  };
  UIColorSwapper* bannerColours = swapper(
      banner, banner, nullptr, {engine::Color(0.91f, 0.64f, 0.23f, 1.0f), engine::Color(0.45f, 0.5f, 0.58f, 1.0f)});
  // The order must match the banner's: SetVisible gives one index to both swappers, so dark text
  // goes with the banner at 0 and white text with the banner at 1.
  UIColorSwapper* nameColours = swapper(
      winner, nullptr, winner, {engine::Color(0.12f, 0.14f, 0.2f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)});
  // The root is switched off before the component is added, so the screen stays hidden until
  // SetVisible(true).
  root->gameObject()->SetActive(false);
  auto* screen = UIFactory::Make<Multiplayer1v1ResultScreen>(root, [&](Multiplayer1v1ResultScreen& s) {
    s.WinnerName = winner;
    s.AutoExitLabel = autoExit;
    s.NextGameButton = nextGame;
    // The button's own label is looked up once here, because the rematch count rewrites it later.
    s.NextGameLabel = UIFactory::FindLabel(nextGame->gameObject());
    s.MainMenuButton = mainMenu;
    s.ColorSwappers = {bannerColours, nameColours};
    s._animator = animator;
  });
  (void)background;
  using Click = engine::Delegate<void()>;
  mainMenu->onClick.AddListener(Click::Bind(screen, &Multiplayer1v1ResultScreen::OnMainMenuButtonClicked));
  nextGame->onClick.AddListener(Click::Bind(screen, &Multiplayer1v1ResultScreen::OnNextGameClicked));
  return screen;
}

// Hiding only switches the object off and stops the listening. Showing runs the whole reset, even
// when the screen is already up. The object is activated first because the intro is played only on
// an animator that is active in the hierarchy.
void Multiplayer1v1ResultScreen::SetVisible(bool visible) {
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
  if (!visible) {
    listen(false);
    return;
  }
  _numPlayersWantingRematch = 0;
  // Undoes the disabling that OnNextGameClicked did in an earlier showing.
  if (NextGameButton) NextGameButton->SetInteractable(true);
  updateNextGameLabel();
  if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->Play("Intro", -1, 0.0f);
  // True means that no controller selection is pending. It stays true for the rest of this frame;
  // the routine then sets it to false, and the next Update that finds the button active selects it
  // and sets it back to true.
  _hasIntroAnimationShowedButtons = true;
  StartRoutine(introShownAtEndOfFrame(&_hasIntroAnimationShowedButtons));
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  if (WinnerName) {
    // The label is emptied first and filled only from the filter's callback, so neither the
    // previous winner nor an unfiltered name stands there in the meantime.
    WinnerName->SetText(std::string());
    const std::string winner = duel != nullptr ? duel->GetWinnerName() : std::string();
    ProfanityChecker::FilterForProfanities(&winner, [this](const std::string& filtered) {
      if (WinnerName) WinnerName->SetText(filtered);
    });
  }
  if (AutoExitLabel) AutoExitLabel->gameObject()->SetActive(false);
  // Update computes whole seconds only from a positive time, so they are never negative; -1
  // therefore differs from all of them and forces the first write.
  _shownAutoExitSeconds = -1;
  // Without a duel manager the losing colours are used.
  const int colour = duel != nullptr && duel->IsLocalPlayerTheWinner() ? 0 : 1;
  for (const engine::Ref<UIColorSwapper>& swapper : ColorSwappers)
    if (swapper) swapper->SetColorIndex(colour);
  listen(true);
}

void Multiplayer1v1ResultScreen::OnDestroy() { listen(false); }

// The flag makes repeated calls harmless: a second listen(true) adds no second listener, which
// would count each request twice. Without an event manager the flag stays as it was, so a later
// call can still do the work.
void Multiplayer1v1ResultScreen::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasAddedEventListeners == on) return;
  _hasAddedEventListeners = on;
  matchmanagers::Hear(*events, on, GlobalEvents::MultiplayerClientWantsToPlayAgain,
                      OnSender::Bind(this, &Multiplayer1v1ResultScreen::onClientWantsToPlayAgain));
}

// The sender is ignored, so each event counts as one player. This relies on a client asking once
// per showing, which is why the button is disabled after a rematch click.
void Multiplayer1v1ResultScreen::onClientWantsToPlayAgain(std::uint32_t) {
  ++_numPlayersWantingRematch;
  updateNextGameLabel();
}

// In a rematch duel a count of 0 gives the plain text and 1 adds "(1/2)". From 2 on no branch
// applies and the label keeps its last text.
void Multiplayer1v1ResultScreen::updateNextGameLabel() {
  if (!NextGameLabel) return;
  if (isRandomDuel()) {
    NextGameLabel->SetText(LocalizationManager::GetTranslatedString("Next Game!"));
  } else if (_numPlayersWantingRematch <= 0) {
    NextGameLabel->SetText(LocalizationManager::GetTranslatedString("Rematch!"));
  } else if (_numPlayersWantingRematch == 1) {
    NextGameLabel->SetText(LocalizationManager::GetTranslatedString("Rematch!") + " (1/2)");
  }
}

void Multiplayer1v1ResultScreen::OnMainMenuButtonClicked() { exitToMainMenu(); }

// A random duel leaves the match at once. Otherwise the click only posts the request; the count is
// not touched here but rises when the event is heard in onClientWantsToPlayAgain.
void Multiplayer1v1ResultScreen::OnNextGameClicked() {
  if (isRandomDuel()) {
    // The reloaded scene looks for a new random duel.
    MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = true;
    exitToMainMenu();
    return;
  }
  try {
    ClientWantsToPlayAgainEvent::Post(engine::net::GlobalTargets::Everyone, engine::net::Delivery::ReliableOrdered);
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("Multiplayer1v1ResultScreen: the rematch request was not sent: {}", e.what());
  }
  if (NextGameButton) NextGameButton->SetInteractable(false);
}

void Multiplayer1v1ResultScreen::Update() {
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  if (duel != nullptr && duel->ShouldShowAutoShutDownMessage()) {
    if (AutoExitLabel && !AutoExitLabel->gameObject()->activeSelf()) AutoExitLabel->gameObject()->SetActive(true);
    const float left = duel->GetTimeLeftToAutoExit();
    // With 9.6 seconds left the label shows 10, and with 0.4 it shows 0. The exit waits until the
    // time itself reaches zero, not the rounded number.
    if (left > 0.0f) {
      // Rewritten only when the whole seconds change (halves to even: 2.5 shows 2).
      const int seconds = static_cast<int>(std::lrint(left));
      if (AutoExitLabel && seconds != _shownAutoExitSeconds) {
        _shownAutoExitSeconds = seconds;
        AutoExitLabel->SetText("(" + LocalizationManager::GetTranslatedString("Auto-Exit in") + " " +
                               std::to_string(seconds) + "s)");
      }
    } else {
      // Running out of time takes the same path as pressing the main-menu button.
      OnMainMenuButtonClicked();
    }
  }
  // Runs once per showing, and only when the button is really active; until then the selection
  // stays pending and is tried again each frame.
  if (!_hasIntroAnimationShowedButtons && NextGameButton && NextGameButton->gameObject()->activeInHierarchy()) {
    if (InputManager* input = InputManager::Instance())
      input->SetControllerSelectTargetDelayed(NextGameButton->gameObject());
    _hasIntroAnimationShowedButtons = true;
  }
}
