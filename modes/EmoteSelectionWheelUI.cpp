/*
 * Places the active emotes on a circle and turns accumulated cursor movement into a selected icon.
 * Each tick of the held key adds to _inputPosition, whose direction gives one angle for the arrow,
 * the highlight and the selection. Releasing the key plays the selected emote if the caller wants
 * it and then closes the wheel. Show starts every opening with a centred input and no selection,
 * but keeps the icons while the emotes and the language are the same. Angles are in radians when
 * passed between methods and in degrees when stored in icons or compared.
 */
#include "modes/EmoteSelectionWheelUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "modes/EmoteManager.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "robots/Character.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// One radian is about 57.3 degrees. Multiplying gives degrees, dividing gives radians.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The distance of two angles in degrees, folded into 0..180.
float angleDistance(float a, float b) {
  // For 350 and 10 the difference is 340, which folds to 360 - 340 = 20. The fmod takes care of
  // whole turns: 405 and 45 differ by 360, which becomes 0. Icon angles can pass 360 because of
  // the rotation offset, so callers need not normalise them.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

std::string currentLanguage() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  return localization != nullptr ? localization->GetCurrentLanguageCode() : std::string();
}

using KilledCallback = GlobalEventManager::TypedCallback<Character*>;
using PlainCallback = GlobalEventManager::Callback;

}  // namespace

void EmoteSelectionWheelUI::Initialize(InputManager* inputManager, EmoteManager* emoteManager,
                                       TouchControlsUI* /*touchControls*/) {
  _inputManager = inputManager;
  _emoteManager = emoteManager;
}

void EmoteSelectionWheelUI::Show() {
  engine::Debug::Log("EmoteSelection Wheel Show()");
  gameObject()->SetActive(true);
  _isActive = true;
  // The selection and the input are cleared so that nothing carries over from the last opening.
  _selectedItem = nullptr;
  _inputPosition = engine::Vector2();
  refreshIcons();
  if (SelectedBG) SelectedBG->gameObject()->SetActive(false);
  // refreshIcons may have kept the old icons, and one of them can still be marked from the last
  // opening. Clearing _selectedItem above does not touch its frame.
  for (const engine::Ref<EmoteSelectionUIItem>& icon : _icons)
    if (icon) icon->SetSelected(false);
  // Registers once for the life of the object, as the listeners outlast Hide. Without an event
  // manager the flag stays false and the next Show tries again.
  if (_listenersAdded) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                         KilledCallback::Bind(this, &EmoteSelectionWheelUI::onCharacterKilled));
    // OnDestroy reads the same flag to decide on the removal, so it has to keep its value once the
    // wheel has been shown.
    if (HideForCursorEnabled)
      events->AddEventListener(GlobalEvents::CursorEnabled, PlainCallback::Bind(this, &EmoteSelectionWheelUI::Hide));
    _listenersAdded = true;
  }
}

void EmoteSelectionWheelUI::Hide() {
  engine::Debug::Log("Hide");
  // Icons and listeners are kept, so the next Show can reuse them.
  gameObject()->SetActive(false);
  _isActive = false;
}

void EmoteSelectionWheelUI::OnDestroy() {
  if (!_listenersAdded) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterKilled,
                                            KilledCallback::Bind(this, &EmoteSelectionWheelUI::onCharacterKilled));
    if (HideForCursorEnabled)
      events->RemoveEventListener(GlobalEvents::CursorEnabled, PlainCallback::Bind(this, &EmoteSelectionWheelUI::Hide));
  }
  _listenersAdded = false;
}

void EmoteSelectionWheelUI::onCharacterKilled(Character* killed) {
  // The listener stays registered while the wheel is closed, hence the check of _isActive.
  if (_isActive && killed != nullptr && killed->IsMainPlayer()) Hide();
}

void EmoteSelectionWheelUI::refreshIcons() {
  const std::string language = currentLanguage();
  const EmoteManager* catalogue = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  // The icons are kept only if there are some, a catalogue can be asked, the ids match in order
  // and the language is unchanged. The language matters because the labels are filled when an icon
  // is initialised.
  if (!_icons.empty() && catalogue != nullptr &&
      !EmoteSelectionUIItem::ShowOtherEmotes(_icons, catalogue->GetActiveEmoteDefinitions()) &&
      language == _iconsBuiltForLanguage)
    return;
  _iconsBuiltForLanguage = language;
  _icons.clear();
  // The selected item is one of the icons about to be destroyed, so the reference goes with them.
  _selectedItem = nullptr;
  if (engine::Transform* parent = IconParent.get())
    while (parent->childCount() > 0) {
      engine::GameObject* child = parent->GetChild(parent->childCount() - 1)->gameObject();
      // The child is detached first so that childCount falls at once and the loop does not depend
      // on when Destroy takes effect.
      child->transform()->SetParent(nullptr, false);
      engine::Destroy(child);
    }
  const EmoteManager* emotes = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  // The old icons are already gone here, so without a catalogue or a valid template the wheel
  // stays empty.
  if (emotes == nullptr || !IconTemplate.valid()) return;
  const std::vector<const EmoteDefinition*> active = emotes->GetActiveEmoteDefinitions();
  const float n = static_cast<float>(active.size());
  for (std::size_t i = 0; i < active.size(); ++i) {
    // The emotes share the full turn evenly, starting at the offset. With 8 emotes and an offset
    // of 90 degrees, icon 2 sits at 2 * 45 + 90 = 180 degrees, on the left. An empty list never
    // reaches the division, as the loop does not run.
    const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / n + RotationOffsetDeg / kRadToDeg;
    engine::GameObject* object = engine::Instantiate(IconTemplate, IconParent.get());
    auto* icon = object->GetComponent<EmoteSelectionUIItem>();
    // An object without the item component leaves a gap on the circle, since the other angles
    // depend on i and not on the number of icons kept.
    if (icon == nullptr) continue;
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(engine::Vector2(std::cos(theta), std::sin(theta)) * IconRadius);
    icon->Initialize(active[i], theta * kRadToDeg);
    _icons.emplace_back(icon);
  }
}

void EmoteSelectionWheelUI::OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand) {
  // The first tick of a held key opens the wheel, and Show resets the input before this tick's
  // movement is added.
  if (!_isActive) Show();
  const SettingsManager* settings = SettingsManager::Instance();
  const float scale =
      SelectionMovementPerCursorMovement * (settings != nullptr ? settings->GetMouseSensitivity() : 1.0f);
  // Each axis is clamped as it accumulates, so a long push does not have to be undone before a
  // turn back shows: 0.9 + 0.3 stops at 1.0, and a following -0.3 gives 0.7 straight away.
  _inputPosition.x = std::clamp(_inputPosition.x + moveCommand.HorizontalCursorMovement() * scale, -1.0f, 1.0f);
  _inputPosition.y = std::clamp(_inputPosition.y + moveCommand.VerticalCursorMovement() * scale, -1.0f, 1.0f);
  // Before any movement this is atan2(0, 0) = 0, so the icon nearest to 0 degrees is the one
  // selected.
  const float angle = std::atan2(_inputPosition.y, _inputPosition.x);
  SetSelectionArrow(angle);
  SetSelectionBG(angle);
  SetItemToSelect(angle);
}

void EmoteSelectionWheelUI::OnLocalEmoteKeyUp(bool shouldTriggerEmote) {
  // Locks are not asked here: an emote on the wheel plays.
  const EmoteManager* emotes = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  // The emote is asked for before closing, and the wheel closes even when nothing is selected or
  // the caller declines.
  if (_selectedItem && shouldTriggerEmote && emotes != nullptr)
    emotes->TriggerEmoteForLocalPlayer(_selectedItem->GetEmoteDefinition());
  Hide();
}

void EmoteSelectionWheelUI::SetSelectionArrow(float angleRad) {
  engine::RectTransform* arrow = SelectionArrow.get();
  if (arrow == nullptr) return;
  arrow->gameObject()->SetActive(true);
  // Angle 0 points along positive x, so the unrotated arrow stands for that direction.
  arrow->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angleRad * kRadToDeg));
}

void EmoteSelectionWheelUI::SetSelectionBG(float angleRad) {
  engine::Image* background = SelectedBG.get();
  if (background == nullptr) return;
  // The highlight follows the nearest icon and not the raw angle, so it jumps from icon to icon
  // while the arrow turns freely.
  const EmoteSelectionUIItem* nearest = GetEmoteClosestToRotationRad(angleRad);
  if (nearest == nullptr) {
    background->gameObject()->SetActive(false);
    return;
  }
  const std::size_t count = SelectedHighlightSprites.size();
  std::size_t best = 0;
  float bestDistance = 1000.0f;
  for (std::size_t k = 0; k < count; ++k) {
    // The sectors come from the number of sprites, which may differ from the number of emotes.
    // With 8 sprites, 5 emotes and no offset, icon 1 lies at 72 degrees: sector 1 at 45 is 27
    // away, sector 2 at 90 is 18 away, so sector 2 is taken. On a tie the lower sector stays.
    const float sector = 360.0f * static_cast<float>(k) / static_cast<float>(count) + RotationOffsetDeg;
    const float distance = angleDistance(sector, nearest->GetLayoutAngle());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = k;
    }
  }
  // Without sprites the background is still shown, with the image it already has.
  if (count > 0) background->SetSprite(SelectedHighlightSprites[best]);
  background->gameObject()->SetActive(true);
}

void EmoteSelectionWheelUI::SetItemToSelect(float angleRad) {
  EmoteSelectionUIItem* nearest = GetEmoteClosestToRotationRad(angleRad);
  // This runs on every tick of the held key. Stopping when the icon is unchanged means the old one
  // is released and the new one marked only on a real change.
  if (nearest == _selectedItem.get()) return;
  if (EmoteSelectionUIItem* previous = _selectedItem.get()) previous->SetSelected(false);
  _selectedItem = nearest;
  if (nearest != nullptr) nearest->SetSelected(true);
}

EmoteSelectionUIItem* EmoteSelectionWheelUI::GetEmoteClosestToRotationRad(float angleRad) const {
  const float degrees = angleRad * kRadToDeg;
  EmoteSelectionUIItem* best = nullptr;
  // Larger than the 180 that angleDistance can return, so the first living icon is always
  // accepted. The result is null only when no icon is left.
  float bestDistance = 1000.0f;
  for (const engine::Ref<EmoteSelectionUIItem>& icon : _icons) {
    if (!icon) continue;
    const float distance = angleDistance(degrees, icon->GetLayoutAngle());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = icon.get();
    }
  }
  return best;
}

EmoteSelectionWheelUI* EmoteSelectionWheelUI::Create(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  engine::Image* background = UIFactory::Panel("SelectedBG", root);
  background->SetRaycastTarget(false);
  background->gameObject()->SetActive(false);
  engine::RectTransform* icons = UIFactory::Rect("Icons", root);
  engine::RectTransform* arrow = UIFactory::Panel("SelectionArrow", root)->rectTransform();
  arrow->GetComponent<engine::Image>()->SetRaycastTarget(false);
  UIFactory::ApplyLayout(*root, "emote_wheel");
  // The eight sector highlights, the first straight up as the first icon.
  static const std::vector<std::shared_ptr<engine::Sprite>> highlights = [] {
    // The order matters: position k in this list is the sector that SetSelectionBG places k steps
    // around the circle, 45 degrees each when all eight are loaded. The list is filled once and
    // copied into each wheel.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int k = 0; k < 8; ++k)
      if (auto sprite = engine::Sprite::LoadFromResource("ui/emotes/Highlight" + std::to_string(k) + ".png"))
        sprites.push_back(std::move(sprite));
    return sprites;
  }();
  return UIFactory::Make<EmoteSelectionWheelUI>(root, [&](EmoteSelectionWheelUI& wheel) {
    // refreshIcons has no fallback template and builds nothing without a valid one, so it must be
    // set here.
    wheel.IconTemplate = EmoteSelectionUIItem::MakeTemplate();
    wheel.IconParent = icons;
    wheel.SelectionArrow = arrow;
    wheel.SelectedBG = background;
    wheel.SelectedHighlightSprites = highlights;
  });
}
