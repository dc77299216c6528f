/*
 * Builds the name tag's template and runs each tag from its pool until its robot no longer needs
 * it. Initialize binds a tag to a robot, then chooses its name, colour and badges. While in use,
 * LateUpdate keeps the tag at its target and the spectating events hide or show it. Update watches
 * for the robot's end or a cutscene and calls release, which undoes the binding and returns the
 * tag to its pool. Because tags are reused, Initialize must also clear what an earlier use left
 * behind.
 */
#include "ui/widgets/EnemyNameTag.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/Log.h"
#include "engine/ui/UILayout.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/PlatformIcon.h"
#include "robots/Character.h"
#include "story/cutscenes/CutSceneManager.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/NameTagPool.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr const char* kTemplateName = "UI/EnemyNameTag";

// Rich text is off so that markup typed into a player's name appears as plain characters, and the
// label does not catch the pointer.
engine::Text* plainLabel(const char* name, engine::RectTransform* parent) {
  engine::Text* label = UIFactory::Label(name, parent);
  label->SetSupportRichText(false);
  label->SetRaycastTarget(false);
  return label;
}

engine::Image* badge(const char* name, engine::RectTransform* parent) {
  engine::Image* image = UIFactory::Panel(name, parent);
  image->SetRaycastTarget(false);
  return image;
}

// Creates the parts first, applies the layout to the finished tree, and adds the tag component
// last, when all the parts it refers to exist.
void BuildTag(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<PooledObject>();
  auto* follower = root.AddComponent<FollowWorldTransform>();
  follower->WorldPositionOffset = {0.0f, 0.6f, 0.0f};
  // Everything the tag shows sits in one child, which the follower hides
  // while the tag is forced hidden (the robot is being spectated).
  engine::RectTransform* content = UIFactory::Stretched("Content", rect);
  follower->ObjectsToHideWhenBehind.emplace_back(content->gameObject());
  // A plate behind the name keeps it readable over any background (one quad:
  // cheaper to re-batch every frame than an outlined text).
  badge("Plate", content);
  engine::Text* name = plainLabel("NameText", content);
  engine::Text* ally = UIFactory::Label("AllyText", content, "Ally");
  ally->SetRaycastTarget(false);
  ally->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Ally";
  engine::Text* bits = plainLabel("BitsSpentText", content);
  engine::Image* b1 = badge("Bits1Image", content);
  engine::Image* b100 = badge("Bits100Image", content);
  engine::Image* b1000 = badge("Bits1000Image", content);
  engine::Image* b5000 = badge("Bits5000Image", content);
  engine::Image* b10000 = badge("Bits10000Image", content);
  engine::Image* icon = badge("PlatformIcon", content);
  engine::Image* emote = badge("EmoteSprite", content);
  std::string error;
  // A missing or broken layout is not fatal: the tag is still completed with the look set up by
  // the code above.
  if (const auto layout = engine::UILayout::Load("enemy_name_tag", error)) {
    layout->Apply(*rect);
  } else {
    engine::Debug::LogWarning("The name tag keeps its built-in look: {}", error);
  }
  auto* tag = root.AddComponent<EnemyNameTag>();
  tag->NameText = name;
  tag->AllyText = ally;
  tag->BitsSpentText = bits;
  tag->Bits1Image = b1;
  tag->Bits100Image = b100;
  tag->Bits1000Image = b1000;
  tag->Bits5000Image = b5000;
  tag->Bits10000Image = b10000;
  // The component sits on the badge's own object, so switching off that object through
  // PlatformIcon hides the badge too.
  tag->PlatformIcon = icon->gameObject()->AddComponent<PlatformIcon>();
  tag->EmoteSprite = emote;
}

void setActive(const engine::Behaviour* part, bool active) {
  if (part != nullptr) part->gameObject()->SetActive(active);
}

}  // namespace

engine::Template EnemyNameTag::MakeTemplate() { return engine::Template(kTemplateName, BuildTag); }

EnemyNameTag* EnemyNameTag::CreateFromPool(PooledTemplate& pool, Character* character, const std::string& userName,
                                           const EnemyNameTagConfig* config) {
  return TakeNameTagFromPool<EnemyNameTag>(pool, character, userName, config);
}

// Later steps override earlier ones, so their order matters: the colour is first chosen by mode
// and team, may then be forced, and is applied to the text only at the end.
void EnemyNameTag::Initialize(Character* character, const std::string& userName, const EnemyNameTagConfig* config) {
  const EnemyNameTagConfig settings = config != nullptr ? *config : EnemyNameTagConfig{};
  _followWorldTransform = GetComponent<FollowWorldTransform>();
  _character = character;
  if (FollowWorldTransform* follower = _followWorldTransform.get()) {
    // The robot's special attach point is preferred, then its own transform; with no robot the
    // target is null and LateUpdate leaves the tag where it is.
    engine::Transform* attach = character != nullptr ? character->GetNameTagAttachOverride() : nullptr;
    follower->SetTargetTransform(attach != nullptr ? attach
                                                   : (character != nullptr ? character->transform() : nullptr));
    follower->HideAtDistance = settings.HideAtDistance;
    follower->HideIfNotVisible = settings.HideIfNotVisible;
  }
  if (TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance())
    emotes->OnEnemyNameTagCreated(userName, this);
  // Keeps a repeated Initialize from registering twice. release clears the flag, so a tag taken
  // from the pool again registers anew.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::CurrentlySpectatingPlayerChanged,
                               GlobalEventManager::Callback::Bind(this, &EnemyNameTag::onSpectatingPlayerChanged));
      events->AddEventListener(GlobalEvents::SpectateModePaused,
                               GlobalEventManager::Callback::Bind(this, &EnemyNameTag::onSpectateModePaused));
      _hasAddedEventListeners = true;
    }
  }
  // The robot may already be spectated when it gets its tag, and no event would announce that. The
  // robot and the follower must be set before this call.
  onSpectatingPlayerChanged();
  if (EmoteSprite) EmoteSprite->gameObject()->SetActive(false);
  setActive(AllyText.get(), false);

  engine::Color color = EnemyColor;
  // The first match decides: a cheer bot is white even in co-op, and in co-op every other tag has
  // the ally colour without the label. Only a team mate outside co-op gets both colour and label.
  if (settings.IsCheerBot) {
    color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  } else if (GameModeManager::IsCoop()) {
    color = AllyColor;
  } else if (character != nullptr && character->IsPlayerTeam) {
    color = AllyColor;
    setActive(AllyText.get(), true);
  }

  // All badges go off first, since an earlier use may have left one on; at most one is switched on
  // below.
  for (engine::Image* image :
       {Bits1Image.get(), Bits100Image.get(), Bits1000Image.get(), Bits5000Image.get(), Bits10000Image.get()})
    setActive(image, false);
  const int bitsSpent = settings.BitsSpent;
  if (bitsSpent > 0) {
    if (BitsSpentText) BitsSpentText->SetText(std::to_string(bitsSpent));
    // Tested from the highest step down, so the first hit is the largest badge reached: 99 shows
    // Bits1Image, 100 shows Bits100Image, 4999 shows Bits1000Image and 5000 shows Bits5000Image.
    engine::Image* shown = bitsSpent > 9999   ? Bits10000Image.get()
                           : bitsSpent > 4999 ? Bits5000Image.get()
                           : bitsSpent > 999  ? Bits1000Image.get()
                           : bitsSpent > 99   ? Bits100Image.get()
                                              : Bits1Image.get();
    setActive(shown, true);
  }

  const std::string playFabID = character != nullptr ? character->GetPlayFabID() : std::string();
  // A player's record, when there is one, supplies both the name and the platform icon. A robot
  // without an id or record shows the name passed in and no icon.
  const IPlayerInfoState* record =
      playFabID.empty() ? nullptr : MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  if (record != nullptr) {
    if (PlatformIcon) PlatformIcon->Initialize(record->PlayFabID(), record->PlatformID());
    if (NameText) NameText->SetText(MultiplayerPlayerInfoManager::SafeDisplayName(*record));
  } else {
    if (NameText) NameText->SetText(userName);
    setActive(PlatformIcon.get(), false);
  }
  // Zero or less hides the text, so an amount from an earlier use does not show.
  setActive(BitsSpentText.get(), bitsSpent > 0);
  // Comes after the team choice on purpose: a team mate has been given the ally colour and label
  // by now, and both are taken back here.
  if (settings.ForceEnemyColor) {
    color = EnemyColor;
    setActive(AllyText.get(), false);
  }
  if (NameText) NameText->SetColor(color);
}

void EnemyNameTag::ActivateEmoteSprite(std::shared_ptr<engine::Sprite> spriteImage) {
  if (!EmoteSprite) return;
  EmoteSprite->gameObject()->SetActive(true);
  EmoteSprite->SetSprite(std::move(spriteImage));
}

// A dead or missing robot is ignored, as Update releases its tag anyway.
void EnemyNameTag::onSpectatingPlayerChanged() {
  Character* character = _character.get();
  if (character == nullptr || !character->IsAlive() || !_followWorldTransform) return;
  _followWorldTransform->SetForceHidden(character->IsBeingSpectated());
}

// Shows the tag again even if its robot still counts as being spectated; the next change of
// spectated player decides anew.
void EnemyNameTag::onSpectateModePaused() {
  Character* character = _character.get();
  if (character == nullptr || !character->IsAlive() || !_followWorldTransform) return;
  _followWorldTransform->SetForceHidden(false);
}

// Checked on every update instead of waiting for an event. A cutscene releases the tag even though
// the robot lives on, which is why CharacterNameTagManager hands out tags again afterwards.
void EnemyNameTag::Update() {
  const Character* character = _character.get();
  if (character != nullptr && character->IsAlive() && !CutSceneManager::IsInCutscene()) return;
  release();
}

// The order matters: the name and the robot are used before the link is cleared, and the listeners
// go before the tag returns to the pool, so an idle tag does not react to spectating events.
// Clearing the robot's flag allows it a new tag.
void EnemyNameTag::release() {
  if (TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance())
    emotes->OnEnemyNameTagDestroyed(NameText ? NameText->text() : std::string(), this);
  if (Character* character = _character.get()) character->SetHasNameTag(false);
  _character = nullptr;
  removeListeners();
  PooledTemplateReference* reference = GetComponent<PooledTemplateReference>();
  // A tag that belongs to no pool is only switched off.
  if (reference != nullptr && reference->OwnerPool != nullptr)
    reference->OwnerPool->DestroyObject(gameObject(), true);
  else
    gameObject()->SetActive(false);
}

void EnemyNameTag::LateUpdate() {
  FollowWorldTransform* follower = _followWorldTransform.get();
  // release clears the robot, so a tag released in Update no longer follows anything here.
  if (!_character || follower == nullptr) return;
  engine::Transform* target = follower->TargetTransform();
  if (target == nullptr) return;
  // The new position has to be handed over before UpdatePosition uses it.
  follower->SetTargetPosition(target->position());
  follower->UpdatePosition();
}

// Called from both release and OnDestroy; the flag makes the second call do nothing.
void EnemyNameTag::removeListeners() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::CurrentlySpectatingPlayerChanged,
                                GlobalEventManager::Callback::Bind(this, &EnemyNameTag::onSpectatingPlayerChanged));
    events->RemoveEventListener(GlobalEvents::SpectateModePaused,
                                GlobalEventManager::Callback::Bind(this, &EnemyNameTag::onSpectateModePaused));
  }
  _hasAddedEventListeners = false;
}

// Covers a tag destroyed while still in use, which never went through release.
void EnemyNameTag::OnDestroy() { removeListeners(); }
