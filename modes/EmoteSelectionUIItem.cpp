/*
 * Fills an icon from an emote definition, keeps its selection state and decides whether a click
 * goes through. Initialize must run first, since clicks and comparisons read the definition it
 * stores. The wheel and the grid share ShowOtherEmotes to find out whether their icons can be
 * reused. The lower half builds the icon's object tree in code, lays a loadable layout over it and
 * offers the result as one shared template.
 */
#include "modes/EmoteSelectionUIItem.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UILayout.h"
#include "modes/EmoteManager.h"
#include "platform/GameplayAchievementManager.h"
#include "ui/widgets/UIFactory.h"

void EmoteSelectionUIItem::Initialize(const EmoteDefinition* emoteDefinition, float layoutAngle) {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  // The item keeps the pointer and not a copy, so the definition must stay alive and in place as
  // long as the icon uses it.
  _emoteDefinition = emoteDefinition;
  _layoutAngle = layoutAngle;
  if (EmoteNameLabel && emoteDefinition != nullptr) EmoteNameLabel->SetText(emoteDefinition->GetDisplayName());
  if (EmoteImage && emoteDefinition != nullptr) {
    const EmoteManager* emotes = EmoteManager::Instance();
    // The emote's own picture comes first, then the manager's default, and no sprite at all when
    // there is no manager.
    EmoteImage->SetSprite(emoteDefinition->ImageSprite ? emoteDefinition->ImageSprite
                          : emotes != nullptr          ? emotes->DefaultImageSprite
                                                       : nullptr);
  }
  // Selected is forced off, frame and all.
  _selected = true;
  // SetSelected skips the animator when the value is unchanged. Setting the field to true
  // beforehand makes this call count as a change, so the animator is reset too. No sound plays, as
  // that is kept for becoming selected.
  SetSelected(false);
  if (!LockedRoot) return;
  // An icon without a definition counts as unlocked. The overlay shows the state at this moment
  // and is not updated until the next Initialize.
  const bool locked = emoteDefinition != nullptr && emoteDefinition->IsLocked();
  LockedRoot->SetActive(locked);
  if (locked && LockedDescription)
    if (const GameplayAchievementManager* achievements = GameplayAchievementManager::Instance())
      LockedDescription->SetText(achievements->GetAchievementName(emoteDefinition->LockedByAchievementID));
}

void EmoteSelectionUIItem::SetSelected(bool value) {
  // The frame is set before the check for a change, so it is brought in line even when the value
  // is the same. The animator and the sound react to changes only, which lets callers repeat a
  // value without repeating the sound.
  if (SelectedFrame) SelectedFrame->SetActive(value);
  if (value == _selected) return;
  _selected = value;
  if (_animator) _animator->SetBool("IsSelected", value);
  if (!value) return;
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
    audio->PlayClipGlobal(AudioLibrary::Instance()->EmoteSelectionSound);
}

void EmoteSelectionUIItem::SetTextVisible(bool visible) {
  if (EmoteNameLabel) EmoteNameLabel->gameObject()->SetActive(visible);
}

void EmoteSelectionUIItem::OnMouseClick() {
  // The lock is asked at the moment of the click and not taken from the overlay, so an achievement
  // completed since the icon was built already lets the click through.
  if (_emoteDefinition != nullptr && _emoteDefinition->IsLocked()) {
    if (_animator) _animator->Play("Locked");
    return;
  }
  if (_clickCallback) _clickCallback(this);
}

// Order counts: icons showing a, b against emotes b, a differ at the first position. An icon that
// is gone or has no definition also counts as different, which makes the caller rebuild. The
// entries of emotes must not be null. Changes of language or lock state are not noticed here.
bool EmoteSelectionUIItem::ShowOtherEmotes(const std::vector<engine::Ref<EmoteSelectionUIItem>>& icons,
                                           const std::vector<const EmoteDefinition*>& emotes) {
  if (emotes.size() != icons.size()) return true;
  for (std::size_t i = 0; i < emotes.size(); ++i) {
    const EmoteDefinition* shown = icons[i] ? icons[i]->GetEmoteDefinition() : nullptr;
    if (shown == nullptr || shown->EmoteID != emotes[i]->EmoteID) return true;
  }
  return false;
}

namespace {

// Read once: a settings screen makes some seventy icons at a time.
const std::shared_ptr<engine::Sprite>& padlockSprite() {
  static const std::shared_ptr<engine::Sprite> padlock = engine::Sprite::LoadFromResource("ui/emotes/Locked.png");
  return padlock;
}

void applyItemLayout(engine::RectTransform& rect) {
  // Loaded on first use and kept for later icons. A failed load is kept as well, so the warning
  // appears once and the icons stay with the sizes set in code.
  static const std::shared_ptr<engine::UILayout> layout = [] {
    std::string error;
    std::shared_ptr<engine::UILayout> loaded = engine::UILayout::Load("emote_item", error);
    if (!loaded) engine::Debug::LogWarning("[UI] {}", error);
    return loaded;
  }();
  if (layout) layout->Apply(rect);
}

void BuildItem(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(engine::Vector2(72.0f, 72.0f));
  engine::Image* frame = UIFactory::Panel("SelectedFrame", rect);
  // The decorative panels are not raycast targets, so they do not catch the pointer themselves.
  frame->SetRaycastTarget(false);
  engine::Image* picture = UIFactory::Panel("EmoteImage", rect);
  picture->SetRaycastTarget(false);
  engine::Text* name = UIFactory::Label("EmoteNameLabel", rect);
  // The padlock over a locked emote, with the achievement that opens it.
  engine::Image* locked = UIFactory::Panel("LockedRoot", rect);
  locked->SetRaycastTarget(false);
  engine::Image* padlock = UIFactory::Panel("Padlock", locked->rectTransform());
  padlock->SetRaycastTarget(false);
  padlock->SetSprite(padlockSprite());
  engine::Text* description = UIFactory::Label("LockedDescription", locked->rectTransform());
  // Starts hidden, and Initialize shows it for an emote that is locked.
  locked->gameObject()->SetActive(false);
  // Applied after the tree and its default size exist, so that a loaded layout has the last word
  // over the values set above.
  applyItemLayout(*rect);
  auto* item = root.AddComponent<EmoteSelectionUIItem>();
  item->SelectedFrame = frame->gameObject();
  item->EmoteImage = picture;
  item->EmoteNameLabel = name;
  item->LockedRoot = locked->gameObject();
  item->LockedDescription = description;
}

}  // namespace

const engine::Template& EmoteSelectionUIItem::MakeTemplate() {
  // One template serves all callers. Being a static local, it is built on the first call and the
  // returned reference stays valid afterwards.
  static const engine::Template item("UI/EmoteSelectionUIItem", BuildItem);
  return item;
}
