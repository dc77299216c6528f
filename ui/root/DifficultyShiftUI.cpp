/*
 * Presents a tier that the caller has already looked up, and remembers it so that repeated calls
 * for the same tier do nothing. ShowDifficultyShift fills the widgets, starts the intro animation
 * and schedules the sounds. The banner goes away through OnAnimationFinished, a message registered
 * in Awake, or through Reset, which also forgets the tier.
 */
#include "ui/root/DifficultyShiftUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The names become part of speech sequence names, so they must match the sequences' spelling. A
// value outside the enumeration falls through to "None".
const char* tierName(DifficultyTier tier) {
  switch (tier) {
    case DifficultyTier::None: return "None";
    case DifficultyTier::Bronze: return "Bronze";
    case DifficultyTier::Silver: return "Silver";
    case DifficultyTier::Gold: return "Gold";
    case DifficultyTier::Diamond: return "Diamond";
    case DifficultyTier::Titanium: return "Titanium";
    case DifficultyTier::Uranium: return "Uranium";
    case DifficultyTier::Insanium: return "Insanium";
    case DifficultyTier::DebugTest: return "DebugTest";
  }
  return "None";
}

}  // namespace

DifficultyShiftUI* DifficultyShiftUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("DifficultyShiftUI", parent);
  engine::Image* glow = UIFactory::Panel("BgGlow", root);
  engine::Image* image = UIFactory::Panel("DifficultyImage", root);
  engine::Text* label = UIFactory::Label("DifficultyLabel", root);
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("DifficultyShiftUI"));
  UIFactory::ApplyLayout(*root, "difficulty_shift");
  return UIFactory::Make<DifficultyShiftUI>(root, [&](DifficultyShiftUI& d) {
    d.DifficultyImage = image;
    d.DifficultyLabel = label;
    d.BgGlow = glow;
    d.Animator = animator;
  });
}

void DifficultyShiftUI::ShowDifficultyShift(const ShownTier& tier) {
  // The remembered tier starts as None, so a None tier is not presented on a fresh or reset banner
  // either.
  if (tier.Tier == _lastTierShown) return;
  _lastTierShown = tier.Tier;
  // The object is inactive between banners, so it is activated before the animation is played on
  // it.
  gameObject()->SetActive(true);
  if (Animator) Animator->Play("Intro");
  if (DifficultyLabel) DifficultyLabel->SetText(LocalizationManager::GetTranslatedString(tier.TierDescription));
  if (DifficultyImage) DifficultyImage->SetSprite(tier.LabelSprite);
  if (BgGlow) BgGlow->SetColor(tier.TextColor);
  const AudioLibrary* library = AudioLibrary::Instance();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
    audio->PlayClipGlobal(library->DifficultyShiftHorn, SoundDelay);
  }
  // The commentator line gives way to speech already in progress; the banner and the horn appear
  // regardless.
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance();
      speech != nullptr && !SpeechAudioManager::IsAnyoneSpeaking()) {
    speech->StopCurrentSequence();
    // With the default SoundDelay of 0.4, Gold plays "DifficultyGold" with a delay of 1.4, one
    // second after the horn's.
    speech->PlaySequence(std::string("Difficulty") + tierName(tier.Tier), true, SoundDelay + 1.0f, nullptr);
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(GlobalEvents::EndlessDifficultyShiftPresented);
  }
}

// Forgetting the tier lets a new run announce the same one again.
void DifficultyShiftUI::Reset() {
  _lastTierShown = DifficultyTier::None;
  Hide();
}
