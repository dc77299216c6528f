/*
 * Builds the credits screen from a JSON text file and then drives it by real time. Create lays out
 * the roll, its fades and its buttons. Show puts the roll at its start height and stamps the start
 * time, from which Update works out the fade, the moment the game freezes and when scrolling may
 * begin. Both the end of the scroll and the cancel input lead to ShowExitButton, and a click on
 * that button reaches leave after a short wait. Hide lifts the freeze again, so a showing over the
 * title has to end through it.
 */
#include "ui/title/CreditsCrawlAnimation.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "input/ControllerInputHandler.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;
using Actions = PlayerInputController::InputMapCustomActions;

// The lines of the roll, placed top down from the roll's top edge.
void AddLines(engine::RectTransform* roll) {
  const char* path = "ui/credits.json";
  const std::optional<std::string> text = engine::Resources::TryLoadText(path);
  if (!text) {
    engine::Debug::LogWarning("[CreditsCrawlAnimation] {} is missing: the credits roll is empty", path);
    return;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    const int headingSize = root.value("HeadingFontSize", 40);
    const int lineSize = root.value("LineFontSize", 26);
    const float gap = root.value("SectionGap", 60.0f);
    float y = 0.0f;
    int index = 0;
    for (const nlohmann::json& section : root.at("Sections")) {
      // Captures by reference, so each call moves y down and takes the next index; the numbering
      // runs on across sections and keeps the object names distinct.
      const auto addLine = [&](const std::string& line, int size) {
        engine::Text* label = UIFactory::Label("Line" + std::to_string(index++), roll, line);
        engine::RectTransform* rect = label->rectTransform();
        // The anchors span the parent's width along its top edge, so a size delta of 0 in x means
        // full width, and the top pivot lets -y be the line's upper edge.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        const float height = static_cast<float>(size) * 1.5f;
        rect->SetSizeDelta({0.0f, height});
        rect->SetAnchoredPosition({0.0f, -y});
        label->SetFontSize(size);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Credits text is shown as written, even where it holds something that looks like a markup
        // tag.
        label->SetSupportRichText(false);
        y += height;
      };
      // Comes on top of the gap that the previous section left behind.
      y += section.value("SpaceBefore", 0.0f);
      if (section.contains("Heading")) addLine(section.at("Heading").get<std::string>(), headingSize);
      // A section without "Lines" falls back to an empty array, so one with just a heading is
      // valid. A missing "Sections" has no such fallback and ends in the catch block.
      for (const nlohmann::json& line : section.value("Lines", nlohmann::json::array()))
        addLine(line.get<std::string>(), lineSize);
      y += gap;
    }
    // Keeps the width and takes the summed height, the last gap included. ShowExitAtY and
    // StopScrollingAtY are not derived from this height, so they need adjusting by hand when the
    // text grows or shrinks much.
    roll->SetSizeDelta({roll->sizeDelta().x, y});
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogWarning("[CreditsCrawlAnimation] {} could not be read ({}): the credits roll is empty", path,
                              e.what());
  }
}

}  // namespace

// The child objects come first, then the layout, then the component that refers to them; the click
// is bound last because it needs the finished component.
CreditsCrawlAnimation* CreditsCrawlAnimation::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("CreditsCrawl", parent);
  engine::Image* background = UIFactory::Panel("BGImage", root);
  engine::RectTransform* roll = UIFactory::Rect("ScrollView", root);
  AddLines(roll);
  engine::GameObject* bottomFade = UIFactory::Panel("BottomFadeImage", root)->gameObject();
  engine::GameObject* fastForward = UIFactory::Label("FastForwardButton", root, ">>")->gameObject();
  engine::Button* exit = UIFactory::MakeButton("ExitButton", root, "Back");
  auto* animator = exit->gameObject()->AddComponent<engine::Animator>();
  // This controller has to offer the states "Idle" and "Show", which Show and ShowExitButton play
  // by name.
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("CreditsExitButton"));
  UIFactory::ApplyLayout(*root, "credits_crawl");
  CreditsCrawlAnimation* crawl = UIFactory::Make<CreditsCrawlAnimation>(root, [&](CreditsCrawlAnimation& c) {
    c.ScrollView = roll;
    c.ExitButtonAnimator = animator;
    c.FastForwardButton = fastForward;
    c.ExitButton = exit->gameObject();
    c.BGImage = background;
    c.BottomFadeImage = bottomFade;
  });
  exit->onClick.AddListener(Click::Bind(crawl, &CreditsCrawlAnimation::OnExitButtonClicked));
  return crawl;
}

void CreditsCrawlAnimation::Show() {
  gameObject()->SetActive(true);
  // All three flags are reset because the same object can be shown again: a leftover
  // _isShowingExitButton would keep the button from coming up, and a leftover _isExiting would
  // block its click.
  _isShowing = true;
  _isShowingExitButton = false;
  _isExiting = false;
  if (ExitButtonAnimator) ExitButtonAnimator->Play("Idle");
  if (ScrollView) ScrollView->SetAnchoredPosition({0.0f, StartY});
  // During a game the level and its music are left alone, as the roll runs over them.
  if (GameModeManager::IsOnTitleScreen()) {
    if (LevelManager* levels = LevelManager::Instance()) levels->CleanUpLevelThisFrame();
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr) {
      audio->StopMusic();
      audio->PlayMusicClip(library->C5_CreditsMusic, true, true);
    }
  }
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  // Real time, since Update later sets the base time scale to 0 and a scaled clock would stand
  // still.
  _creditsShownStartTime = engine::Time::realtimeSinceStartup();
  if (BGImage) BGImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  if (BottomFadeImage) BottomFadeImage->SetActive(false);
}

void CreditsCrawlAnimation::Hide() {
  gameObject()->SetActive(false);
  // Hiding a roll that isn't showing still deactivates the object but must not touch the time
  // scale, the title level or the music, which then belong to something else.
  if (_isShowing) {
    if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(1.0f);
    if (GameModeManager::IsOnTitleScreen()) {
      if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SwapOutTitleScreenLevel();
      if (AudioManager* audio = AudioManager::Instance()) audio->FadeOutMusic(2.0f);
    }
  }
  _isShowing = false;
}

// Touch is tested first and works without an InputManager; the button queries for player 0 are
// made once that manager exists.
bool CreditsCrawlAnimation::fastForwardHeld() const {
  if (engine::Input::touchCount() > 0) return true;
  if (InputManager::Instance() == nullptr) return false;
  return ControllerInputHandler::GetButton(0, Actions::ActionID_Jump, Actions::ActionID_KB_Jump) ||
         ControllerInputHandler::GetButton(0, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon);
}

void CreditsCrawlAnimation::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  if (BGImage) {
    // While the background fades in, the method returns early, so nothing scrolls and the exit
    // button can't be reached by scrolling. With FadeInTime at 1.5, alpha is 0.5 after 0.75
    // seconds.
    if (now < _creditsShownStartTime + FadeInTime) {
      engine::Color color = BGImage->color();
      color.a = std::min(1.0f, (now - _creditsShownStartTime) / FadeInTime);
      BGImage->SetColor(color);
      return;
    }
    // The last frame of the fade seldom lands exactly on its end, so full opacity is set here.
    engine::Color color = BGImage->color();
    color.a = 1.0f;
    BGImage->SetColor(color);
  }
  if (BottomFadeImage) BottomFadeImage->SetActive(true);
  // Tested each frame after three seconds, so a time scale raised by other code meanwhile is put
  // back to 0.
  if (now > _creditsShownStartTime + 3.0f) {
    TimeManager* time = TimeManager::Instance();
    if (time != nullptr && time->GetBaseTimeScale() > 0.0f) time->SetBaseTimeScale(0.0f);
  }
  // Switched off first and on again below while the input is held, so the marker also disappears
  // once the roll has stopped.
  if (FastForwardButton) FastForwardButton->SetActive(false);
  if (!ScrollView || ScrollView->anchoredPosition().y > StopScrollingAtY) return;
  float factor = 1.0f;
  if (fastForwardHeld()) {
    if (FastForwardButton) FastForwardButton->SetActive(true);
    factor = 5.0f;
  }
  // Unscaled time keeps the roll moving in the frozen game. At 120 units a second the way from
  // -595 to 3310 takes about 32.5 seconds, or 6.5 at five times the speed.
  const engine::Vector2 position =
      ScrollView->anchoredPosition() + ScrollSpeed * (factor * engine::Time::unscaledDeltaTime());
  ScrollView->SetAnchoredPosition(position);
  // True on every frame past that height; the guard in ShowExitButton makes the repeated calls
  // harmless.
  if (position.y > ShowExitAtY) ShowExitButton();
}

void CreditsCrawlAnimation::ShowExitButton() {
  if (_isShowingExitButton) return;
  _isShowingExitButton = true;
  if (ExitButtonAnimator) ExitButtonAnimator->Play("Show");
  // Points controller selection at the button, so it can be pressed without a mouse.
  if (InputManager* input = InputManager::Instance(); input != nullptr && ExitButton)
    input->SetControllerSelectTarget(ExitButton.get());
}

void CreditsCrawlAnimation::OnExitButtonClicked() {
  // A second click during the one-second wait would start another exit routine. The flag stays set
  // until the next Show.
  if (_isExiting) return;
  _isExiting = true;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(&library->DogVoteUp);
  StartRoutine(exitAfterWait());
}

engine::Routine CreditsCrawlAnimation::exitAfterWait() {
  // A wait on scaled time would never finish while the time scale is 0.
  co_await engine::Wait::RealSeconds(1.0f);
  leave();
}

// Reached from the exit button after its wait, and over the title straight from the cancel input.
// Hide brings the next title level in by itself; during a game the scene change takes over and
// Hide isn't called from here.
void CreditsCrawlAnimation::leave() {
  if (GameModeManager::IsOnTitleScreen()) {
    Hide();
    return;
  }
  if (SceneTransitionManager* scenes = SceneTransitionManager::Instance()) scenes->DisconnectAndExitToMainMenu();
}

void CreditsCrawlAnimation::OnEscOrCancelButtonClicked() {
  if (GameModeManager::IsOnTitleScreen()) {
    leave();
    return;
  }
  ShowExitButton();
}
