/*
 * Shows how far a robot has got in noticing the player, using two images that fill vertically.
 * Initialize ties the indicator to a robot and plays the opening animation for its state; Update
 * then reads the replicated state each frame and fills the matching image. Once the robot no
 * longer qualifies, Update calls DestroySelf, which tells the robot and gives the object back to
 * its pool. A pooled object can be used again, so Initialize must run at the start of each use.
 */
#include "ui/root/StealthCharacterStateUIIndicator.h"

#include "core/PooledTemplate.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"
#include "ui/widgets/UIFactory.h"

namespace {

// The robot's replicated look-for-player state; Inactive when detached.
LookForPlayerState lookForPlayerState(const FirstPersonMover& character) {
  // A detached robot is not asked for its state; the null then reads as Inactive, which makes
  // Update remove the indicator.
  const IFirstPersonMoverState* state = character.IsDetached() ? nullptr : character.GetState();
  return state != nullptr ? static_cast<LookForPlayerState>(state->LookForPlayerState()) : LookForPlayerState::Inactive;
}

// Its spotted meter, 0..1; 0 when detached.
float spottedFillAmount(const FirstPersonMover& character) {
  const IFirstPersonMoverState* state = character.IsDetached() ? nullptr : character.GetState();
  if (state == nullptr) return 0.0f;
  const float fill = state->LookForPlayerFillAmount();
  // Keeps the fill within the image's range: 1.2 gives 1 and -0.1 gives 0.
  return fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
}

}  // namespace

StealthCharacterStateUIIndicator* StealthCharacterStateUIIndicator::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("StealthCharacterStateUIIndicator", parent);
  engine::Image* maybe = UIFactory::Panel("Fill", UIFactory::Panel("MaybeSawSomethingBG", root)->rectTransform());
  engine::Image* investigating = UIFactory::Panel("Fill", UIFactory::Panel("InvestigatingBG", root)->rectTransform());
  for (engine::Image* fill : {maybe, investigating}) {
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    fill->SetFillAmount(0.0f);
  }
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("StealthIndicator"));
  UIFactory::ApplyLayout(*root, "stealth_indicator");
  return UIFactory::Make<StealthCharacterStateUIIndicator>(root, [&](StealthCharacterStateUIIndicator& s) {
    s.Animator = animator;
    s.MaybeSawSomethingFillImage = maybe;
    s.InvestigatingFillImage = investigating;
  });
}

void StealthCharacterStateUIIndicator::Initialize(FirstPersonMover* character) {
  _character = character;
  // Cleared for each use, or an indicator that had reached Investigating before would skip
  // "Appear" when its next robot gets there.
  _hasPlayedActiveInvesitgationAnim = false;
  const LookForPlayerState state = character != nullptr ? lookForPlayerState(*character) : LookForPlayerState::Inactive;
  switch (state) {
    case LookForPlayerState::MaybeSawSomething:
      if (Animator) Animator->Play("Detecting");
      break;
    case LookForPlayerState::Investigating:
      if (Animator) Animator->Play("Appear");
      _hasPlayedActiveInvesitgationAnim = true;
      break;
    // A null or detached robot lands here too, as Inactive; the next Update then removes the
    // indicator.
    default:
      engine::Debug::Log(std::string("What kind of state are we in???? ") + LookForPlayerStateName(state));
      break;
  }
}

void StealthCharacterStateUIIndicator::Update() {
  FirstPersonMover* character = _character.get();
  // The indicator stays only while its robot is attached, alive, without its AI enabled and in one
  // of the two states below. Each other case runs on to DestroySelf at the end.
  if (character != nullptr && character->IsAttachedAndAlive() && !character->IsAIEnabled()) {
    switch (lookForPlayerState(*character)) {
      case LookForPlayerState::MaybeSawSomething:
        if (MaybeSawSomethingFillImage) MaybeSawSomethingFillImage->SetFillAmount(spottedFillAmount(*character));
        return;
      case LookForPlayerState::Investigating:
        if (InvestigatingFillImage) InvestigatingFillImage->SetFillAmount(spottedFillAmount(*character));
        // True when the robot moved from MaybeSawSomething to Investigating after Initialize. The
        // animation starts once, and later frames only update the fill.
        if (!_hasPlayedActiveInvesitgationAnim) {
          if (Animator) Animator->Play("Appear");
          _hasPlayedActiveInvesitgationAnim = true;
        }
        return;
      default: break;
    }
  }
  DestroySelf();
}

void StealthCharacterStateUIIndicator::DestroySelf() {
  // The robot is told while the reference still exists; clearing it afterwards keeps a repeated
  // call from telling it twice.
  if (FirstPersonMover* character = _character.get()) character->OnStealthStateUIIndicatorDestroyed();
  _character = nullptr;
  PooledTemplateReference* reference = GetComponent<PooledTemplateReference>();
  if (reference != nullptr && reference->OwnerPool != nullptr) {
    reference->OwnerPool->DestroyObject(gameObject());
    return;
  }
  // Without a pool the object is only switched off, which also stops its Update from coming back
  // here each frame.
  gameObject()->SetActive(false);
}
