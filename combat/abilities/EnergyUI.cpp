/*
 * Builds the player's energy bar from a template and keeps it in step with the store of the
 * tracker's current player. BuildEnergyBar creates the widgets and wires them into the component;
 * Start then records the normal colours, sizes the bar and subscribes to the global events. Update
 * polls the level for the fill, the glow and the jump warning, while events drive the error label,
 * the rebuilds in setupUI and the scale. Update compares each level with _lastAmount to detect
 * spending, so whatever switches the player to another store has to reset that baseline.
 */
#include "combat/abilities/EnergyUI.h"

#include <cmath>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TransformUtils.h"
#include "core/util/TweenMover.h"
#include "engine/Log.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "flow/GameModeManager.h"
#include "platform/DebugManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Callback = GlobalEventManager::Callback;

// Looked up afresh on each call instead of being cached, so the bar follows whichever character
// the tracker holds as the player. Null when there is no tracker, player or store, and callers
// then leave the bar as it is.
EnergySource* PlayerEnergy() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  return player != nullptr ? player->GetEnergySource() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

engine::RectTransform* Child(engine::RectTransform* parent, const char* name) {
  return engine::RectTransform::Create(name, parent);
}

void BuildEnergyBar(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  auto* background = Child(rect, "Background")->gameObject()->AddComponent<engine::Image>();
  auto* fill = Child(rect, "Fill")->gameObject()->AddComponent<engine::Image>();
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::RectTransform* glow = Child(rect, "Glow");
  glow->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* dividers = Child(rect, "Dividers");
  engine::RectTransform* label = Child(rect, "InsufficientEnergyText");
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  auto* cantJump = Child(rect, "CantJump")->gameObject()->AddComponent<engine::Image>();

  auto* bar = root.AddComponent<EnergyUI>();
  // The component's own defaults serve as fallbacks, so a template without these values still
  // gives a working bar.
  bar->WidthPerEnergy = values.GetFloat("WidthPerEnergy", bar->WidthPerEnergy);
  bar->ActiveScale = values.GetFloat("ActiveScale", bar->ActiveScale);
  bar->InactiveScale = values.GetFloat("InactiveScale", bar->InactiveScale);
  bar->InsufficientLabelDuration = values.GetFloat("InsufficientLabelDuration", bar->InsufficientLabelDuration);
  bar->ScaleUpHash.TimeToTravel = bar->ScaleDownHash.TimeToTravel = values.GetFloat("ScaleTime", 0.2f);
  bar->CantJumpShowHash.TimeToTravel = values.GetFloat("CantJumpShowTime", 0.3f);
  bar->FillImage = fill;
  bar->FillBGImage = background;
  bar->GlowFill = glow;
  bar->DividerContainer = dividers;
  bar->InsufficientEnergyText = text;
  bar->CantJumpIcon = cantJump;
  bar->DividerTemplate =
      engine::Template("UI/EnergyDivider", [](engine::GameObject& divider, const engine::TemplateValues&) {
        auto* r = divider.AddComponent<engine::RectTransform>();
        r->SetSizeDelta({2.0f, 12.0f});
        divider.AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.08f, 0.12f, 0.9f));
      });
  bar->ConsumeGlowHolderTemplate.Template =
      engine::Template("UI/EnergyGlow", [](engine::GameObject& glowHolder, const engine::TemplateValues&) {
        glowHolder.AddComponent<engine::RectTransform>()->SetSizeDelta({20.0f, 12.0f});
        glowHolder.AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        // Without a controller the holder gets no Animator, and showGlow then skips the animation;
        // the image keeps the zero alpha set above.
        if (auto controller = engine::AnimationLibrary::LoadController("EnergyGlow"))
          glowHolder.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(std::move(controller));
        glowHolder.AddComponent<PooledObject>();
      });
  std::string error;
  // Applied last, when all the children exist and have their components. A failed load only logs a
  // warning, and the bar stays usable with the sizes and colours set in code.
  if (const auto layout = engine::UILayout::Load(EnergyUI::kLayoutName, error)) {
    layout->Apply(*rect);
  } else {
    engine::Debug::LogWarning("The energy bar keeps its built-in look: {}", error);
  }
}

}  // namespace

engine::Template EnergyUI::MakeTemplate() { return engine::Template(kTemplateName, BuildEnergyBar); }

EnergyUI* EnergyUI::Create(engine::RectTransform* parent) {
  engine::GameObject* bar = engine::Instantiate(MakeTemplate(), parent);
  bar->SetName("EnergyUI");
  bar->SetActive(false);
  return bar->GetComponent<EnergyUI>();
}

void EnergyUI::Show() {
  const DebugManager* debug = DebugManager::Instance();
  // The switch only blocks showing; a bar that is already visible is not hidden here.
  if (debug != nullptr && debug->HideUI) return;
  gameObject()->SetActive(true);
}

void EnergyUI::Hide() { gameObject()->SetActive(false); }

void EnergyUI::SetErrorLabelVisible(const std::string_view text) {
  const LocalizationManager* translator = LocalizationManager::Instance();
  const std::uint64_t translations = LocalizationManager::TranslationsLoaded();
  // Translates again only when the key, the manager or its TranslationsLoaded value differs from
  // the last call. _errorTranslated covers the first call, where an empty key would otherwise
  // match the initially empty _errorText.
  if (!_errorTranslated || text != _errorText || translator != _errorTranslator || translations != _errorTranslations) {
    _errorText.assign(text);
    _errorLabelText = LocalizationManager::GetTranslatedString(text, -1);
    _errorTranslator = translator;
    _errorTranslations = translations;
    _errorTranslated = true;
  }
  engine::Text* label = InsufficientEnergyText.get();
  if (label == nullptr) return;
  if (label->text() != _errorLabelText) label->SetText(_errorLabelText);
  label->gameObject()->SetActive(true);
  // Every call moves the deadline: with a duration of 2, a label shown at 10.0 goes after 12.0,
  // but a repeat at 11.0 keeps it until 13.0.
  _timeToHideInsufficientEnergyLabel = engine::Time::time() + InsufficientLabelDuration;
}

// Counts active children only, because the dividers replaced by setupUI stay in the container,
// deactivated, until the end of the frame. Counting all of them would add the old set to the new
// one.
int EnergyUI::GetNumDividers() const {
  const engine::RectTransform* container = DividerContainer.get();
  if (container == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < container->childCount(); ++i)
    if (container->GetChild(i)->gameObject()->activeSelf()) ++count;
  return count;
}

void EnergyUI::Start() {
  ConsumeGlowHolderTemplate.AddPoolReference = true;
  // Recorded before Update can tint the images; these are the colours it puts back when the jump
  // warning ends.
  if (const engine::Image* bg = FillBGImage.get()) _barFillOriginalColor = bg->color();
  if (engine::RectTransform* glow = GlowFill.get()) {
    if (const engine::Image* image = glow->gameObject()->GetComponent<engine::Image>())
      _glowOriginalColor = image->color();
  }
  // With no player store yet, the setup is left to onCharacterAdded, or to Update once it finds a
  // maximum that differs from the initial _lastRenderedMaxEnergy of 0.
  if (PlayerEnergy() != nullptr) setupUI();
  listen(true);
  if (engine::Text* label = InsufficientEnergyText.get()) label->gameObject()->SetActive(false);
  if (engine::Image* icon = CantJumpIcon.get()) icon->gameObject()->SetActive(false);
}

void EnergyUI::OnDestroy() { listen(false); }

// Adds or removes the whole set of subscriptions through one path, so the two lists can't drift
// apart; a new event belongs here and nowhere else. The _listening flag makes a repeated call do
// nothing, which prevents double registration.
void EnergyUI::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || add == _listening) return;
  _listening = add;
  // Handles the events without a payload; the two that carry a character or an amount need typed
  // callbacks and are registered separately below.
  const auto on = [&](const char* name, void (EnergyUI::*method)()) {
    if (add)
      events->AddEventListener(name, Callback::Bind(this, method));
    else
      events->RemoveEventListener(name, Callback::Bind(this, method));
  };
  using CharacterCallback = GlobalEventManager::TypedCallback<Character*>;
  using FloatCallback = GlobalEventManager::TypedCallback<float>;
  if (add) {
    events->AddEventListener<Character*>(GlobalEvents::CharacterAdded,
                                         CharacterCallback::Bind(this, &EnergyUI::onCharacterAdded));
    events->AddEventListener<float>(GlobalEvents::InsufficientEnergyAttempt,
                                    FloatCallback::Bind(this, &EnergyUI::onInsufficientEnergyAttempt));
  } else {
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterAdded,
                                            CharacterCallback::Bind(this, &EnergyUI::onCharacterAdded));
    events->RemoveEventListener<float>(GlobalEvents::InsufficientEnergyAttempt,
                                       FloatCallback::Bind(this, &EnergyUI::onInsufficientEnergyAttempt));
  }
  on(GlobalEvents::PlayerTriedToChangeToDroppedBow, &EnergyUI::onTriedDroppedBow);
  on(GlobalEvents::PlayerTriedToChangeToHammerWithNoArm, &EnergyUI::onTriedHammerWithNoArm);
  on(GlobalEvents::ConsciousnessTransferStarted, &EnergyUI::onConsciousnessTransferStarted);
  on(GlobalEvents::PlayerTriedToKickWithLegDamage, &EnergyUI::onTriedKickWithLegDamage);
  on(GlobalEvents::PlayerTriedKickingWithShield, &EnergyUI::onTriedKickingWithShield);
  on(GlobalEvents::PhotoModeWaitingForKill, &EnergyUI::onPhotoModeWaitingForKill);
  on(GlobalEvents::MaxEnergyChanged, &EnergyUI::onMaxEnergyChanged);
  // These three share a handler because refreshSize reads the player's state itself and doesn't
  // need to know which event arrived.
  on(GlobalEvents::PlayerWeaponChanged, &EnergyUI::onSizeEvent);
  on(GlobalEvents::PlayerJetpackEngaged, &EnergyUI::onSizeEvent);
  on(GlobalEvents::PlayerJetpackDisengaged, &EnergyUI::onSizeEvent);
}

void EnergyUI::onCharacterAdded(Character* character) {
  // Other robots join through the same event and must not trigger a rebuild.
  if (character != nullptr && character->IsMainPlayer()) setupUI();
}

void EnergyUI::onInsufficientEnergyAttempt(float amount) {
  // Shows the size of the refused amount from offset 0: at 20 per unit, a refused cost of 3 gives
  // a glow 60 wide. The glow may be dropped by the limit in showGlow, but the label is refreshed
  // regardless.
  showGlow(0.0f, amount, "InsufficientAmount");
  SetErrorLabelVisible("Not Enough Energy!");
}

// The English sentences in these handlers are also the translation keys, so changing a single
// character changes the lookup.
void EnergyUI::onTriedDroppedBow() { SetErrorLabelVisible("Arm lost \xE2\x80\x94 two required for bow!"); }
void EnergyUI::onTriedHammerWithNoArm() { SetErrorLabelVisible("Arm lost \xE2\x80\x94 two required for hammer!"); }
void EnergyUI::onTriedKickWithLegDamage() { SetErrorLabelVisible("Need two legs to kick!"); }
void EnergyUI::onTriedKickingWithShield() { SetErrorLabelVisible("Can't kick with shield!"); }
void EnergyUI::onPhotoModeWaitingForKill() { SetErrorLabelVisible("Photo Mode Waiting for KILL! :D"); }

void EnergyUI::onConsciousnessTransferStarted() {
  // Takes the level of the store found now as the new baseline, so Update doesn't mistake a lower
  // level in another body for spending. Going from 4 units to 1.5 would otherwise flash a glow 2.5
  // units wide.
  if (const EnergySource* source = PlayerEnergy()) _lastAmount = source->GetCurrentEnergy();
  setupUI();
}

// Rebuilds everything that depends on the maximum: the bar's width, the dividers and the fill. It
// can be called at any time and as often as needed, since it discards the previous dividers first;
// without a store it changes nothing.
void EnergyUI::setupUI() {
  const EnergySource* source = PlayerEnergy();
  if (source == nullptr) return;
  const float max = source->GetMaxEnergy();
  if (engine::RectTransform* container = DividerContainer.get()) {
    // Has to precede the creation of new dividers, because the loop that follows deactivates every
    // child the container holds at that point.
    TransformUtils::DestroyAllChildren(container);
    // Gone at the end of the frame; out of sight now.
    for (int i = 0; i < container->childCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
  }
  if (engine::RectTransform* rect = RectOf(*gameObject()))
    rect->SetSizeDelta({WidthPerEnergy * max, rect->sizeDelta().y});
  if (DividerTemplate.valid() && DividerContainer) {
    // Dividers stand between units, not at the ends: a maximum of 4 gives three, at 20, 40 and 60
    // in a bar 80 wide, and a maximum of 1 gives none.
    const int dividers = static_cast<int>(std::floor(max - 1.0f));
    for (int i = 1; i <= dividers; ++i) {
      engine::GameObject* divider = engine::Instantiate(DividerTemplate, DividerContainer.get());
      if (engine::RectTransform* r = RectOf(*divider))
        r->SetAnchoredPosition({WidthPerEnergy * static_cast<float>(i), 0.0f});
    }
  }
  // A maximum of zero shows an empty bar instead of dividing by zero.
  if (engine::Image* fill = FillImage.get()) fill->SetFillAmount(max > 0.0f ? source->GetCurrentEnergy() / max : 0.0f);
  _lastRenderedMaxEnergy = engine::Mathf::RoundToInt(max);
}

void EnergyUI::Update() {
  const float now = engine::Time::time();
  // Runs before the store is looked up, so the label still expires while there is no player.
  if (engine::Text* label = InsufficientEnergyText.get();
      label != nullptr && label->gameObject()->activeSelf() && now > _timeToHideInsufficientEnergyLabel)
    label->gameObject()->SetActive(false);
  const EnergySource* source = PlayerEnergy();
  if (source == nullptr) return;
  const float max = source->GetMaxEnergy();
  // Catches a maximum that changed without an event, for example because the tracker now yields
  // another character. setupUI stores the rounded value, which ends the mismatch.
  if (engine::Mathf::RoundToInt(max) != _lastRenderedMaxEnergy) setupUI();
  const float current = source->GetCurrentEnergy();
  if (engine::Image* fill = FillImage.get()) fill->SetFillAmount(max > 0.0f ? current / max : 0.0f);
  // The glow's x offset is taken off twice to leave the same margin at both ends: with an offset
  // of 2, a level of 3 gives 60 - 4 = 56.
  if (engine::RectTransform* glow = GlowFill.get())
    glow->SetSizeDelta({current * WidthPerEnergy - 2.0f * glow->anchoredPosition().x, glow->sizeDelta().y});
  // The glow covers the part just lost: a drop from 4 to 3 places it at 60 with a width of 20. The
  // baseline moves on even if showGlow declines, so skipped drops are not added up later.
  if (current < _lastAmount) showGlow(current, _lastAmount - current, "Consume");
  _lastAmount = current;

  // A level exactly equal to the jump cost doesn't raise the warning.
  const bool cantJump = GameModeManager::ShouldJumpCostEnergy() && current < AttackManager::Tuning().JumpEnergyCost;
  engine::Image* icon = CantJumpIcon.get();
  if (icon == nullptr) return;
  engine::Image* glowImage = GlowFill ? GlowFill->gameObject()->GetComponent<engine::Image>() : nullptr;
  // The icon's active state remembers whether the warning is on, so the tint and fade start once,
  // on the change. Without that test the fade would restart every frame.
  if (cantJump && !icon->gameObject()->activeSelf()) {
    // Resets the alpha to that of CantJumpStartColor, 0 by default, so a repeated warning fades in
    // again instead of starting opaque.
    icon->SetColor(CantJumpStartColor);
    TweenMover* tween = icon->GetComponent<TweenMover>();
    if (tween == nullptr) tween = icon->gameObject()->AddComponent<TweenMover>();
    icon->gameObject()->SetActive(true);
    tween->ImageAlphaTo(1.0f, CantJumpShowHash);
    if (engine::Image* bg = FillBGImage.get()) bg->SetColor(BarFillCantJumpColor);
    if (glowImage != nullptr) glowImage->SetColor(GlowCantJumpColor);
  } else if (!cantJump && icon->gameObject()->activeSelf()) {
    if (engine::Image* bg = FillBGImage.get()) bg->SetColor(_barFillOriginalColor);
    if (glowImage != nullptr) glowImage->SetColor(_glowOriginalColor);
    icon->gameObject()->SetActive(false);
  }
}

// Takes position and width in energy units and converts them with WidthPerEnergy.
void EnergyUI::showGlow(float position, float energyAmount, const char* animationName) {
  const float now = engine::Time::time();
  // Despite its name, _lastShowGlow holds the time until which new glows are refused: one shown at
  // 5.0 blocks others up to and including 6.0. This keeps a continuous drain from starting a glow
  // every frame.
  if (now <= _lastShowGlow || !ConsumeGlowHolderTemplate.Template.valid()) return;
  engine::Transform* glow = ConsumeGlowHolderTemplate.InstantiateNewObject(false);
  glow->SetParent(transform(), false);
  if (engine::RectTransform* rect = RectOf(*glow->gameObject())) {
    rect->SetAnchoredPosition({WidthPerEnergy * position, rect->anchoredPosition().y});
    rect->SetSizeDelta({WidthPerEnergy * energyAmount, rect->sizeDelta().y});
  }
  if (engine::Animator* animator = glow->gameObject()->GetComponent<engine::Animator>())
    animator->Play(animationName, -1, 0.0f);
  // A holder that comes back from the pool may already carry the countdown, so it is restarted
  // instead of adding a second one.
  DestroyPooledAfterWait* countdown = glow->gameObject()->GetComponent<DestroyPooledAfterWait>();
  if (countdown == nullptr) countdown = glow->gameObject()->AddComponent<DestroyPooledAfterWait>();
  countdown->StartCountdown(1.0f);
  _lastShowGlow = now + 1.0f;
}

void EnergyUI::refreshSize() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const auto* player = tracker != nullptr ? dynamic_cast<const FirstPersonMover*>(tracker->GetPlayer()) : nullptr;
  // A player that is missing or not a FirstPersonMover counts as inactive, which brings the bar
  // back to InactiveScale.
  const bool active = player != nullptr && (player->HasBowEquiped() || player->IsJetpackEngaged());
  TweenMover* tween = GetComponent<TweenMover>();
  if (tween == nullptr) tween = gameObject()->AddComponent<TweenMover>();
  const float scale = active ? ActiveScale : InactiveScale;
  tween->ScaleTo({scale, scale, scale}, active ? ScaleUpHash : ScaleDownHash);
}
