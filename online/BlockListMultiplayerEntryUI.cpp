/*
 * Builds and drives one row of the in-match player list, whose options slide in and out beside the
 * name. Create assembles the widgets, Awake attaches the clicks, and Initialize binds the row to a
 * player and snaps it shut, on first use and on reuse alike. Opening or closing flips
 * _optionsVisible at once, while a routine moves _currentT towards 1 or 0 over the following
 * frames and layoutSlider turns the eased value into a panel width. Both stop the running slide
 * before starting their own, so two routines never pull at the same panel.
 */
#include "online/BlockListMultiplayerEntryUI.h"

#include <cmath>

#include "core/GameVersionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "input/InputManager.h"
#include "online/BlockListMultiplayerUI.h"
#include "online/BlockUserButton.h"
#include "online/PlatformIcon.h"
#include "online/ReportUserMenu.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Null while there is no UI root or it holds no pause menu, so callers test the result.
EscMenu* pauseMenu() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->EscMenu.get() : nullptr;
}

void setPauseMenuState(EscMenu::NavigationState state) {
  if (EscMenu* menu = pauseMenu()) menu->SetMenuNavigationCanvasState(state);
}

// Ignores a null target, so the result of ActiveButton can be passed straight in.
void select(engine::Selectable* target) {
  if (InputManager* input = InputManager::Instance(); input != nullptr && target != nullptr)
    input->SetControllerSelectTarget(target->gameObject());
}

// A button whose label follows the player's language.
engine::Button* localizedButton(const char* name, engine::RectTransform* parent, const char* key) {
  engine::Button* button = UIFactory::MakeButton(name, parent, LocalizationManager::GetTranslatedString(key));
  UIFactory::FindLabel(button->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return button;
}

void setShown(engine::Behaviour* behaviour, bool shown) {
  if (behaviour != nullptr) behaviour->gameObject()->SetActive(shown);
}

}  // namespace

BlockListMultiplayerEntryUI* BlockListMultiplayerEntryUI::Create(const std::string& name,
                                                                 engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  // Icon, name, the sliding panel and the options button side by side; the
  // name gives way while the panel opens.
  auto* row = rect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Widths come from the children's layout values with no forced expansion, so the panel's
  // animated preferred width decides how much room it takes from the name.
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(true);
  engine::Image* icon = UIFactory::Panel("PlatformIcon", rect);
  icon->gameObject()->AddComponent<engine::LayoutElement>();
  ::PlatformIcon* platform = icon->gameObject()->AddComponent<::PlatformIcon>();
  engine::Text* label = UIFactory::Label("DisplayNameText", rect);
  label->SetSupportRichText(false);  // a player's name shows as typed
  label->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* panel = UIFactory::Panel("MaskSliderPanel", rect);
  // The mask clips the buttons to the panel's current width without drawing a graphic of its own;
  // the buttons are uncovered, not squeezed.
  panel->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  auto* panelSize = panel->gameObject()->AddComponent<engine::LayoutElement>();
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* container = UIFactory::Stretched("MaskSliderButtonContainer", panel->rectTransform());
  engine::Button* report = localizedButton("ReportButton", container, "Report");
  ::BlockUserButton* block = ::BlockUserButton::Create("BlockButton", container);
  engine::Button* mute = localizedButton("MuteButton", container, "xboxChatMute");
  engine::Button* options = UIFactory::MakeButton("OptionsButton", rect, "...");
  options->gameObject()->AddComponent<engine::LayoutElement>();
  UIFactory::ApplyLayout(*rect, "block_list_multiplayer_entry");
  // Awake attaches handlers just to the references it finds set, so these must be filled in before
  // it runs.
  BlockListMultiplayerEntryUI* entry = UIFactory::Make<BlockListMultiplayerEntryUI>(rect, [&](auto& e) {
    e.DisplayNameText = label;
    e.OptionsButton = options;
    e.ReportButton = report;
    e.MuteButton = mute;
    e.PlatformIcon = platform;
    e.BlockButton = block;
    e.BlockReportCanvasGroup = group;
    e.MaskSliderPanel = panelSize;
    e.MaskSliderButtonContainer = container;
  });
  return entry;
}

void BlockListMultiplayerEntryUI::Awake() {
  using Click = engine::Delegate<void()>;
  if (OptionsButton)
    OptionsButton->onClick.AddListener(Click::Bind(this, &BlockListMultiplayerEntryUI::OnOptionsClicked));
  if (ReportButton) ReportButton->onClick.AddListener(Click::Bind(this, &BlockListMultiplayerEntryUI::OnReportClicked));
  if (MuteButton) {
    // setOptionButtonsShown leaves this button alone, so the choice made here lasts. Where it is
    // inactive, layoutSlider skips it and the panel opens one button narrower.
    MuteButton->gameObject()->SetActive(GameVersionManager::IsXboxOneBuild());
    MuteButton->SetInteractable(false);
  }
}

void BlockListMultiplayerEntryUI::SetList(BlockListMultiplayerUI* list) { _list = list; }

void BlockListMultiplayerEntryUI::Initialize(const std::string& displayName, const std::string& playfabId,
                                             int platformId) {
  _displayName = displayName;
  _playfabId = playfabId;
  if (DisplayNameText) DisplayNameText->SetText(displayName);
  // Remembered before the reset so that the listener hears of a close just when the row really was
  // open; the list then drops it from its open entries.
  const bool wasOpen = _optionsVisible;
  _optionsVisible = false;
  if (PlatformIcon) PlatformIcon->Initialize(playfabId, platformId);
  if (BlockButton) BlockButton->Initialize(playfabId, displayName, platformId);
  if (BlockReportCanvasGroup) BlockReportCanvasGroup->SetInteractable(false);
  // A report names a player, not this entry, which the list hands to whoever comes next.
  if (ReportButton) ReportButton->SetInteractable(!_list || !_list->WasReported(playfabId));
  // A slide still under way would go on moving the panel after the jump to closed, and could open
  // it again for the new player.
  stopSlide();
  setOptionButtonsShown(false);
  jumpTo(0.0f);
  if (wasOpen && OnOptionsVisibilityChanged) OnOptionsVisibilityChanged(*this, false);
}

void BlockListMultiplayerEntryUI::OnOptionsClicked() {
  if (_optionsVisible) {
    HideOptions();
  } else {
    ShowOptions();
  }
}

void BlockListMultiplayerEntryUI::ShowOptions() {
  setPauseMenuState(EscMenu::NavigationState::MultiplayerPlayerOptions);
  stopSlide();
  _optionsVisible = true;
  if (BlockReportCanvasGroup) BlockReportCanvasGroup->SetInteractable(true);
  // Comes before any layout, because layoutSlider gives no room to inactive buttons.
  setOptionButtonsShown(true);
  // The options button is the fallback: when the block button has nothing active to offer, the
  // second call does nothing and the selection stays here.
  select(OptionsButton.get());
  if (BlockButton) select(BlockButton->ActiveButton());
  // Opening starts from fully closed even if the row was halfway through closing. An inactive row
  // takes its end state directly instead of running a routine.
  if (gameObject()->activeInHierarchy()) {
    jumpTo(0.0f);
    _sliderRoutine = StartRoutine(slide(1.0f, false));
  } else {
    jumpTo(1.0f);
  }
  // Raised last, once this row's state is settled, because the list answers by closing the other
  // open row.
  if (OnOptionsVisibilityChanged) OnOptionsVisibilityChanged(*this, true);
}

void BlockListMultiplayerEntryUI::HideOptions() {
  _optionsVisible = false;
  stopSlide();
  // A row that does not hold the selection closes without moving it or resetting the menu state,
  // so the player is not pulled away from where he is.
  if (selectionIsInside()) {
    setPauseMenuState(EscMenu::NavigationState::Default);
    select(OptionsButton.get());
  }
  if (gameObject()->activeInHierarchy()) {
    // Input stops at once, but the buttons stay visible until the slide has ended.
    if (BlockReportCanvasGroup) BlockReportCanvasGroup->SetInteractable(false);
    _sliderRoutine = StartRoutine(slide(0.0f, true));
  } else {
    jumpTo(0.0f);
    setOptionButtonsShown(false);
  }
  if (OnOptionsVisibilityChanged) OnOptionsVisibilityChanged(*this, false);
}

void BlockListMultiplayerEntryUI::OnReportClicked() {
  select(ReportButton.get());
  EscMenu* menu = pauseMenu();
  ReportUserMenu* dialog = menu != nullptr ? menu->ReportUserMenu.get() : nullptr;
  if (dialog == nullptr) return;
  menu->SetMenuNavigationCanvasState(EscMenu::NavigationState::Report);
  const engine::Ref<BlockListMultiplayerEntryUI> self(this);
  const engine::Ref<BlockListMultiplayerUI> list = _list;
  // A copy, because Initialize may give _playfabId another value before the dialog answers. The
  // list is told of the report even if this row is gone by then.
  const std::string reported = _playfabId;
  dialog->Show(_displayName, _playfabId, [self, list, reported] {
    if (list) list->MarkReported(reported);
    if (self) self->onReportSent(reported);
  });
}

void BlockListMultiplayerEntryUI::onReportSent(const std::string& reportedPlayfabId) {
  // The answer can come after the list has handed this entry to another player.
  if (_playfabId != reportedPlayfabId) return;
  if (ReportButton) ReportButton->SetInteractable(false);
  // If the options were closed in the meantime, the menu state and the selection belong to
  // something else and are left alone.
  if (!_optionsVisible) return;
  setPauseMenuState(EscMenu::NavigationState::MultiplayerPlayerOptions);
  if (BlockButton) select(BlockButton->ActiveButton());
}

void BlockListMultiplayerEntryUI::setOptionButtonsShown(bool shown) {
  setShown(ReportButton.get(), shown);
  // The mute button stays hidden where it has nobody to mute.
  setShown(BlockButton.get(), shown && BlockButton && BlockButton->ActiveButton() != nullptr);
}

bool BlockListMultiplayerEntryUI::selectionIsInside() const {
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  return selected != nullptr && selected->transform()->IsChildOf(transform());
}

// Takes the eased position, not _currentT. Button places do not depend on it, just the panel width
// does. With width 90 and spacing 6, two active buttons sit at x 6 and 102 and the open width is 6
// + 96 * 2 = 198, so t 0.5 gives 99. With no active button the width is 0.
void BlockListMultiplayerEntryUI::layoutSlider(float t) {
  int shown = 0;
  if (engine::RectTransform* container = MaskSliderButtonContainer.get()) {
    for (int i = 0; i < container->childCount(); ++i) {
      auto* child = dynamic_cast<engine::RectTransform*>(container->GetChild(i));
      if (child == nullptr || !child->gameObject()->activeSelf()) continue;
      child->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, MaskSliderButtonWidth);
      const float x =
          MaskSliderButtonSpacing + (MaskSliderButtonWidth + MaskSliderButtonSpacing) * static_cast<float>(shown);
      child->SetAnchoredPosition({x, child->anchoredPosition().y});
      ++shown;
    }
  }
  const float open = shown > 0 ? MaskSliderButtonSpacing +
                                     (MaskSliderButtonWidth + MaskSliderButtonSpacing) * static_cast<float>(shown)
                               : 0.0f;
  if (MaskSliderPanel) MaskSliderPanel->SetPreferredWidth(t * open);
}

// _currentT keeps the linear position; the curve is applied on the way to the layout, so a later
// slide continues from the unbent value.
void BlockListMultiplayerEntryUI::jumpTo(float t) {
  _currentT = t;
  layoutSlider(SliderAnimationCurve.Evaluate(t));
}

void BlockListMultiplayerEntryUI::stopSlide() {
  StopRoutine(_sliderRoutine);
  _sliderRoutine = {};
}

engine::Routine BlockListMultiplayerEntryUI::slide(float target, bool hideButtonsAtEnd) {
  while (true) {
    // Within one step of the target the position takes the target's exact value, so the equality
    // test below ends the loop despite rounding in the repeated sums. From 0.4 to 0 with step 0.1
    // that takes about four frames. SliderStep must be positive, or the loop would not end.
    if (std::fabs(target - _currentT) <= SliderStep) {
      _currentT = target;
    } else {
      _currentT += target > _currentT ? SliderStep : -SliderStep;
    }
    layoutSlider(SliderAnimationCurve.Evaluate(_currentT));
    if (_currentT == target) break;
    co_await engine::Wait::NextFrame();
  }
  _sliderRoutine = {};
  if (hideButtonsAtEnd) setOptionButtonsShown(false);
}
