/*
 * Gives UI controls their look, sounds and links for controller use. Selection and pointer events
 * all reach setState, which colours the control from the theme and runs the corner animation;
 * sounds are played by the event handlers, so refreshing a state is silent. The theme is parsed
 * from JSON, and a control without one skips both colours and corners. The remaining classes link
 * selectables into lists, clear away faded dropdown lists and set colours or text on simple
 * widgets.
 */
#include "ui/widgets/SelectableUI.h"

#include <nlohmann/json.hpp>

#include "core/GameVersionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "input/InputManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Takes a pointer to member so callers can name a clip set without first checking that the library
// exists. Silent unless a controller is active.
void playIfController(const AudioLibrary::Clips AudioLibrary::*clips) {
  const InputManager* input = InputManager::Instance();
  if (input == nullptr || !input->IsControllerActive()) return;
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library != nullptr && audio != nullptr) audio->PlayClipGlobal(&(library->*clips), 0.0f, 1.0f);
}

// The first entry for the state wins. Null means the theme has no colour for it, and callers then
// leave the current one.
const engine::Color* colorFor(const std::vector<ColorForState>& list, UISelectionState state) {
  for (const ColorForState& entry : list)
    if (entry.State == state) return &entry.Color;
  return nullptr;
}

template <class G>
void paint(const engine::Ref<G>& target, const std::vector<ColorForState>& list, UISelectionState state) {
  if (!target) return;
  if (const engine::Color* c = colorFor(list, state)) target->SetColor(*c);
}

}  // namespace

// All or nothing: any parse error, missing key or bad colour gives null with the reason in error.
// A list missing from the JSON is no error; it stays empty and its targets keep their colours.
std::shared_ptr<GameUIThemeData> GameUIThemeData::Parse(const std::string& json, std::string& error) {
  try {
    const nlohmann::json root = nlohmann::json::parse(json);
    auto theme = std::make_shared<GameUIThemeData>();
    theme->SelectionCornerTemplate = root.value("SelectionCornerTemplate", "");
    const auto list = [&](const char* name, std::vector<ColorForState>& out) {
      if (!root.contains(name)) return;
      for (const auto& entry : root.at(name)) {
        ColorForState c;
        if (!engine::RichText::ParseColor(entry.at("Color").get<std::string>(), c.Color)) {
          // Caught at the end of this method, so one bad colour rejects the whole theme.
          throw std::invalid_argument(std::string(name) + ": not a colour");
        }
        const std::string state = entry.at("State").get<std::string>();
        // Any state name other than these two counts as None.
        c.State = state == "Selected" ? UISelectionState::Selected
                                      : (state == "MouseOver" ? UISelectionState::MouseOver : UISelectionState::None);
        out.push_back(c);
      }
    };
    list("ButtonBackground", theme->ButtonBackground);
    list("ButtonTextOutline", theme->ButtonTextOutline);
    list("ButtonTextColor", theme->ButtonTextColor);
    list("SliderHandle", theme->SliderHandle);
    list("SliderFill", theme->SliderFill);
    list("SliderSlideArea", theme->SliderSlideArea);
    list("CheckboxBackground", theme->CheckboxBackground);
    list("CheckboxLabel", theme->CheckboxLabel);
    list("DropdownItemBackground", theme->DropdownItemBackground);
    list("DropdownItemText", theme->DropdownItemText);
    return theme;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<GameUIThemeData> GameUIThemeData::Default() {
  // The load runs once, on first use. A failure is kept as well, so later calls return null
  // without reading the file or warning again.
  static const std::shared_ptr<GameUIThemeData> theme = [] {
    std::string error;
    const std::optional<std::string> text = engine::Resources::TryLoadText("ui/theme.json");
    std::shared_ptr<GameUIThemeData> parsed = text ? Parse(*text, error) : nullptr;
    if (!parsed) engine::Debug::LogWarning("[UI] ui/theme.json: {}", text ? error : "missing");
    return parsed;
  }();
  return theme;
}

// Must hold before ensureCorners is called, since that reads GameThemeData without a test.
bool SelectableUI::cornersAllowed() const {
  return !SkipSelectionArrows && GameThemeData && !GameThemeData->SelectionCornerTemplate.empty();
}

// Builds the corners on first need and afterwards only switches them back on. Without a
// RectTransform _corners stays null, which is why setState tests it after the call.
void SelectableUI::ensureCorners() {
  if (!_corners) {
    auto* parent = GetComponent<engine::RectTransform>();
    if (parent == nullptr) return;
    engine::RectTransform* rect = UIFactory::Stretched("SelectionCorners", parent);
    for (const char* corner : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"}) UIFactory::Panel(corner, rect);
    UIFactory::ApplyLayout(*rect, GameThemeData->SelectionCornerTemplate);
    // Last among the siblings, so the corners draw over the control's other children.
    rect->transform()->SetAsLastSibling();
    auto* animator = rect->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("SelectionCorners"));
    _corners = animator;
  }
  _corners->SetEnabled(true);
  _corners->gameObject()->SetActive(true);
}

void SelectableUI::colour(UISelectionState state) {
  if (!GameThemeData) return;
  const GameUIThemeData& t = *GameThemeData;
  paint(ImageToColor, t.ButtonBackground, state);
  paint(TextToColor, t.ButtonTextColor, state);
  if (OutlineToColor) {
    if (const engine::Color* c = colorFor(t.ButtonTextOutline, state)) OutlineToColor->SetEffectColor(*c);
  }
  paint(SliderFill, t.SliderFill, state);
  paint(SliderSlideArea, t.SliderSlideArea, state);
  paint(SliderHandle, t.SliderHandle, state);
  paint(CheckboxBackground, t.CheckboxBackground, state);
  paint(CheckboxLabel, t.CheckboxLabel, state);
  // Both checkbox labels share one colour list.
  paint(AlternativeCheckboxLabel, t.CheckboxLabel, state);
  paint(DropdownItemBackground, t.DropdownItemBackground, state);
  paint(DropdownItemText, t.DropdownItemText, state);
}

void SelectableUI::setState(UISelectionState state) {
  // Reads the old state, so it has to come before _currentState is overwritten.
  if (_currentState == UISelectionState::Selected && cornersAllowed()) {
    ensureCorners();
    // ensureCorners has just activated the object itself, so this test fails when a parent is
    // inactive, as when the whole control is being switched off.
    if (_corners && _corners->gameObject()->activeInHierarchy()) _corners->Play("ButtonDeselected");
  }
  _currentState = state;
  colour(state);
  if (state == UISelectionState::Selected && cornersAllowed()) {
    ensureCorners();
    if (_corners) _corners->Play("ButtonSelected");
  }
}

// A control may already be the event system's selection when it is enabled, so the state is taken
// from there instead of assumed to be None.
void SelectableUI::RefreshToInitialState() {
  const engine::EventSystem* events = engine::EventSystem::current();
  const bool selected = events != nullptr && events->currentSelectedGameObject() == gameObject();
  setState(selected ? UISelectionState::Selected : UISelectionState::None);
}

void SelectableUI::OnEnable() {
  if (InputManager::Instance() == nullptr) return;
  RefreshToInitialState();
}

void SelectableUI::OnDisable() {
  // Goes first because leaving the Selected state can switch the corners on again through
  // ensureCorners; the lines below then turn them off.
  setState(UISelectionState::None);
  if (_corners) {
    _corners->SetEnabled(false);
    _corners->gameObject()->SetActive(false);
  }
}

void SelectableUI::Start() {
  if (GetComponent<engine::Dropdown>() != nullptr && GetComponent<ControllerDropdown>() == nullptr) {
    gameObject()->AddComponent<ControllerDropdown>();
  }
  // A toggle with a dropdown above it is treated as one of that dropdown's items; a toggle
  // elsewhere is left alone.
  if (GetComponent<engine::Toggle>() != nullptr) {
    if (engine::Dropdown* dropdown = gameObject()->GetComponentInParent<engine::Dropdown>()) {
      gameObject()->AddComponent<ControllerDropdownItem>()->SetParentDropdown(dropdown);
    }
  }
}

void SelectableUI::OnSelect(engine::BaseEventData&) {
  setState(UISelectionState::Selected);
  playIfController(&AudioLibrary::UISelectionMove);
}
void SelectableUI::OnDeselect(engine::BaseEventData&) { setState(UISelectionState::None); }
// Hovering uses the Selected look, but it does not change the event system's selection and plays
// no sound.
void SelectableUI::OnPointerEnter(engine::PointerEventData&) { setState(UISelectionState::Selected); }
void SelectableUI::OnPointerExit(engine::PointerEventData&) { setState(UISelectionState::None); }
void SelectableUI::OnSubmit(engine::BaseEventData&) { playIfController(&AudioLibrary::UISelectionPress); }
void SelectableUI::OnCancel(engine::BaseEventData&) { playIfController(&AudioLibrary::UISelectionBack); }

void ControllerSelectableNavigationSetter::OnEnable() {
  // On other builds the links are set only if UpdateNavigationForController is called directly.
  if (GameVersionManager::IsConsoleOrMobileBuild()) UpdateNavigationForController();
}

void ControllerSelectableNavigationSetter::UpdateNavigationForController() {
  // The empty test comes before _isSet is raised, so a list filled later can still be linked. Once
  // linked, further calls do nothing.
  if (_isSet || SelectableList.empty()) return;
  _isSet = true;
  const std::size_t n = SelectableList.size();
  for (std::size_t i = 0; i < n; ++i) {
    engine::Selectable* s = SelectableList[i].get();
    if (s == nullptr) continue;
    // Starts from a fresh Navigation, so earlier links are lost. Joining or overriding therefore
    // has to come after this.
    engine::Navigation nav;
    nav.mode = engine::Navigation::Mode::Explicit;
    // For a vertical list A, B, C, A gets no up link and B as down; with Wrap, A's up link is C
    // and C's down link is A. A null entry is not jumped over: its neighbours get no link on that
    // side.
    engine::Selectable* previous = i > 0 ? SelectableList[i - 1].get() : (Wrap ? SelectableList[n - 1].get() : nullptr);
    engine::Selectable* next = i + 1 < n ? SelectableList[i + 1].get() : (Wrap ? SelectableList[0].get() : nullptr);
    if (Direction == NavigationDirection::VERTICAL) {
      nav.selectOnUp = previous;
      nav.selectOnDown = next;
    } else {
      nav.selectOnLeft = previous;
      nav.selectOnRight = next;
    }
    s->SetNavigation(nav);
  }
}

// Places the other list below this one. Only up and down links change, on a copy of each
// Navigation that is then written back, so side links survive. Call it after both lists have been
// linked, or the later linking overwrites the join.
void ControllerSelectableNavigationSetter::JoinWithNavigationSetter(ControllerSelectableNavigationSetter& other) {
  if (SelectableList.empty() || other.SelectableList.empty()) return;
  engine::Selectable* last = SelectableList.back().get();
  engine::Selectable* first = other.SelectableList.front().get();
  if (first != nullptr) {
    engine::Navigation nav = first->navigation();
    nav.selectOnUp = last;
    first->SetNavigation(nav);
  }
  const auto setDown = [&](engine::Selectable* s) {
    if (s == nullptr) return;
    engine::Navigation nav = s->navigation();
    nav.selectOnDown = first;
    s->SetNavigation(nav);
  };
  if (Direction == NavigationDirection::VERTICAL) {
    setDown(last);
  } else {
    // In a horizontal list every entry sits directly above the other list, so each one gets the
    // down link. Going up from the other list's first entry still leads to the last entry here.
    for (const engine::Ref<engine::Selectable>& s : SelectableList) setDown(s.get());
  }
}

// A null argument keeps the entry's present link, so this method can replace links but not clear
// them.
void ControllerSelectableNavigationSetter::OverrideNavigationDirectionForCollection(engine::Selectable* up,
                                                                                    engine::Selectable* down,
                                                                                    engine::Selectable* left,
                                                                                    engine::Selectable* right) {
  for (const engine::Ref<engine::Selectable>& entry : SelectableList) {
    if (!entry) continue;
    engine::Navigation nav = entry->navigation();
    if (up != nullptr) nav.selectOnUp = up;
    if (down != nullptr) nav.selectOnDown = down;
    if (left != nullptr) nav.selectOnLeft = left;
    if (right != nullptr) nav.selectOnRight = right;
    entry->SetNavigation(nav);
  }
}

namespace {

engine::GameObject* openList(const engine::Transform* dropdown) {
  engine::Transform* list = dropdown->Find("Dropdown List");
  return list != nullptr ? list->gameObject() : nullptr;
}

}  // namespace

// Removes an open list that has faded out completely but still exists. A list without a canvas
// group is left alone.
void DropDownPausedFixer::Update() {
  engine::GameObject* list = openList(transform());
  if (list == nullptr) return;
  const engine::CanvasGroup* group = list->GetComponent<engine::CanvasGroup>();
  if (group != nullptr && group->alpha() == 0.0f) engine::Destroy(list);
}

void DropDownPausedFixer::OnDisable() {
  engine::GameObject* list = openList(transform());
  if (list == nullptr) return;
  const engine::CanvasGroup* group = list->GetComponent<engine::CanvasGroup>();
  // Wider than the test in Update: a list caught in the middle of a fade goes too, while one at
  // full alpha stays.
  if (group != nullptr && group->alpha() < 1.0f) engine::Destroy(list);
}

void SimpleButton::SetBackgroundColor(const engine::Color& color) {
  if (_background) _background->SetColor(color);
}

void SimpleButton::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void SimpleButton::SetLocalizationId(const std::string& id) {
  if (_localizedText) _localizedText->ChangeIDAndTryLocalize(id);
}

void UIColorSwapper::SetColorIndex(int index) {
  // With three variants, 0 to 2 are accepted, while -1 and 3 only log a warning and leave the
  // colours as they are. The negative test also keeps the cast below from turning -1 into a huge
  // index.
  if (index < 0 || index >= static_cast<int>(ColorVariants.size())) {
    engine::Debug::LogWarning("Unsupported color index: {}, {}", index, gameObject()->name());
    return;
  }
  const engine::Color& c = ColorVariants[static_cast<std::size_t>(index)];
  if (ImageToColor) ImageToColor->SetColor(c);
  if (TextToColor) TextToColor->SetColor(c);
  if (OutlineToColor) OutlineToColor->SetEffectColor(c);
}
