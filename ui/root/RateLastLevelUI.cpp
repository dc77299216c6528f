/*
 * Drives a thumbs up or down widget: Show stores the current workshop item, Update turns the vote
 * buttons into a vote, and vote plays the sounds and the animation and tints the thumbs. Input
 * counts only while the panel is active and an item is stored. Hide resets the widget, and global
 * events call it too from Start until OnDestroy.
 */
#include "ui/root/RateLastLevelUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "input/InputManager.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// One list serves both adding and removing the listeners, so the two stay matched.
constexpr const char* kHideEvents[] = {GlobalEvents::EnteredPhotoMode, GlobalEvents::GamePaused,
                                       GlobalEvents::PlayerGrabbedForUpgrade};

}  // namespace

RateLastLevelUI* RateLastLevelUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("RateLastLevelUI", parent);
  engine::RectTransform* panel = UIFactory::Panel("VotingPanel", root)->rectTransform();
  UIFactory::Label("Question", panel);
  engine::Image* up = UIFactory::Panel("VoteUpThumb", panel);
  engine::Image* down = UIFactory::Panel("VoteDownThumb", panel);
  // The panel starts switched off, so IsShowing is false until something activates it.
  panel->gameObject()->SetActive(false);
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("RateLastLevelUI"));
  UIFactory::ApplyLayout(*root, "rate_last_level");
  return UIFactory::Make<RateLastLevelUI>(root, [&](RateLastLevelUI& r) {
    r.VotingPanel = panel->gameObject();
    r.VoteUpThumb = up;
    r.VoteDownThumb = down;
    r.Animator = animator;
  });
}

void RateLastLevelUI::Start() {
  // Show has to come after Start, because this Hide clears the stored item.
  Hide();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : kHideEvents)
      events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &RateLastLevelUI::Hide));
    // Stays false without an event manager, so OnDestroy does not try to remove listeners that
    // were never added.
    _listening = true;
  }
}

void RateLastLevelUI::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : kHideEvents) {
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &RateLastLevelUI::Hide));
    }
  }
  _listening = false;
}

void RateLastLevelUI::Show() {
  const NowPlayingWorkshopManager* playing = NowPlayingWorkshopManager::Instance();
  _steamWorkshopItem = playing != nullptr ? playing->_currentWorkshopItem : nullptr;
}

void RateLastLevelUI::Hide() {
  // The vote method switches the animator on again before it plays a clip.
  if (Animator) Animator->SetEnabled(false);
  if (VotingPanel) VotingPanel->SetActive(false);
  _steamWorkshopItem = nullptr;
  if (VoteUpThumb) VoteUpThumb->SetColor(engine::Color::white());
  if (VoteDownThumb) VoteDownThumb->SetColor(engine::Color::white());
}

void RateLastLevelUI::Update() {
  if (!IsShowing() || !_steamWorkshopItem) return;
  // Both buttons pressed in one frame count as an up vote. Voting leaves the item and the panel in
  // place, so a later press can change the choice shown.
  if (InputManager::GetButtonDown("Vote Up")) {
    VoteUp();
  } else if (InputManager::GetButtonDown("Vote Down")) {
    VoteDown();
  }
}

void RateLastLevelUI::vote(bool up) {
  const AudioLibrary* library = AudioLibrary::Instance();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
    audio->PlayClipGlobal(up ? &library->DogVoteUp : &library->DogVoteDown, 0.0f, 1.0f);
    audio->PlayClipGlobal(library->DogVoteUpZap);
  }
  if (Animator) {
    Animator->SetEnabled(true);
    Animator->Play(up ? "VoteUp" : "VoteDown");
  }
  // Both thumbs are set on each vote, so changing from up to down turns the first one white again.
  if (VoteUpThumb) VoteUpThumb->SetColor(up ? VoteUpColor : engine::Color::white());
  if (VoteDownThumb) VoteDownThumb->SetColor(up ? engine::Color::white() : VoteDownColor);
}

void RateLastLevelUI::VoteUp() { vote(true); }
void RateLastLevelUI::VoteDown() { vote(false); }

void RateLastLevelUI::PlayBarkSound() {
  // Awake registers this method under its name as a message, so it can arrive at a moment when no
  // vote is possible; it then stays silent.
  if (!IsShowing() || !_steamWorkshopItem) return;
  const AudioLibrary* library = AudioLibrary::Instance();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
    audio->PlayClipGlobal(library->DogSlideIn);
  }
}
