#include "modes/EmoteSelectionUIItem.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

void EmoteSelectionUIItem::Initialize(const EmoteDefinition* emoteDefinition, float layoutAngle) {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  _emoteDefinition = emoteDefinition;
  _layoutAngle = layoutAngle;
  if (EmoteNameLabel && emoteDefinition != nullptr)
    EmoteNameLabel->SetText(LocalizationManager::GetTranslatedString(emoteDefinition->EmoteID));
  // Selected is forced off, frame and all.
  _selected = true;
  SetSelected(false);
  // No emote of ours is locked.
  if (LockedRoot) LockedRoot->SetActive(false);
}

void EmoteSelectionUIItem::SetSelected(bool value) {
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
  if (_clickCallback) _clickCallback(this);
}

namespace {

void BuildItem(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(engine::Vector2(72.0f, 72.0f));
  engine::Image* frame = UIFactory::Panel("SelectedFrame", rect);
  frame->SetRaycastTarget(false);
  engine::Image* picture = UIFactory::Panel("EmoteImage", rect);
  picture->SetRaycastTarget(false);
  engine::Text* name = UIFactory::Label("EmoteNameLabel", rect);
  auto* item = root.AddComponent<EmoteSelectionUIItem>();
  item->SelectedFrame = frame->gameObject();
  item->EmoteImage = picture;
  item->EmoteNameLabel = name;
}

}  // namespace

engine::Template EmoteSelectionUIItem::MakeTemplate() { return engine::Template("UI/EmoteSelectionUIItem", BuildItem); }
