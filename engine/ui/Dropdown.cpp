/*
 * Shows the chosen option in a caption and, when opened, builds a list of toggle rows plus a
 * blocker behind it from scratch. A chosen row goes through OnSelectItem, which sets the value and
 * closes the list; cancelling or clicking the blocker only closes it. Both objects are destroyed
 * on closing, so changes to the options show up in the list at its next opening.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The blocker takes the order just below, so it covers canvases with lower orders while the list
// stays above it.
constexpr int kListSortingOrder = 30000;

// One row of an open list: tells the dropdown when it is chosen or cancelled,
// and takes the selection when the pointer moves over it.
class DropdownItem final : public UIBehaviour, public ICancelHandler, public IPointerEnterHandler {
 public:
  DropdownItem(Dropdown* owner, int index) : _owner(owner), _index(index) {}
  void OnCancel(BaseEventData&) override {
    if (Dropdown* d = _owner.get()) d->Hide();
  }
  void OnPointerEnter(PointerEventData& eventData) override {
    if (EventSystem* system = eventData.eventSystem()) system->SetSelectedGameObject(gameObject());
  }
  // The toggle's new state is ignored: the current value's row starts switched on, so picking it
  // can report false and still has to close the list.
  void Chosen(bool) {
    if (Dropdown* d = _owner.get()) d->OnSelectItem(_index);
  }

 private:
  Ref<Dropdown> _owner;
  int _index;
};

// Anchors on opposite corners with a zero size delta make the rect fill its parent and follow its
// size.
RectTransform* Stretch(RectTransform* rect) {
  rect->SetAnchors(Vector2::zero(), Vector2::one());
  rect->SetSizeDelta(Vector2::zero());
  rect->SetAnchoredPosition(Vector2::zero());
  return rect;
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
  _options = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) _options.emplace_back(t);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  // Reset without raising onValueChanged.
  _value = 0;
  RefreshShownValue();
}

// With 3 options a value of 7 becomes 2, and with none it is 0. Listeners hear only a real change,
// so picking the current row reports nothing.
void Dropdown::Set(int value, bool notify) {
  const int clamped = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  if (clamped == _value) {
    RefreshShownValue();
    return;
  }
  _value = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  // Replacing the options leaves _value alone, so the index is clamped again here; an empty list
  // clears the caption.
  const OptionData* shown =
      _options.empty()
          ? nullptr
          : &_options[static_cast<std::size_t>(std::clamp(_value, 0, static_cast<int>(_options.size()) - 1))];
  if (Text* caption = _caption.get()) caption->SetText(shown != nullptr ? shown->text : std::string());
  if (Image* image = _captionImage.get()) {
    image->SetSprite(shown != nullptr ? shown->image : nullptr);
    image->SetEnabled(shown != nullptr && shown->image != nullptr);
  }
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || IsExpanded() || _options.empty()) return;
  Canvas* root = GetComponentInParent<Canvas>();
  if (root == nullptr) return;
  // The blocker has to span the whole surface even when the dropdown sits in a nested canvas.
  root = root->rootCanvas();
  // A transparent blocker over the whole canvas closes the list on a click outside.
  RectTransform* blocker = Stretch(RectTransform::Create("Blocker", root->transform()));
  auto* blockerCanvas = blocker->gameObject()->AddComponent<Canvas>();
  blockerCanvas->SetOverrideSorting(true);
  blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
  // An alpha of 0 adds nothing to the batch, but the graphic remains among the canvas's gathered
  // ones, where a raycast can find it.
  blocker->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  blocker->gameObject()->AddComponent<Button>()->onClick.AddListener(Delegate<void()>::Bind(this, &Dropdown::Hide));
  _blocker = blocker->gameObject();

  RectTransform* list = RectTransform::Create("Dropdown List", transform());
  // Anchored along the dropdown's bottom edge with the pivot at its own top, the list hangs below
  // at the same width. Three rows of 20 units make it 60 high.
  list->SetAnchors({0, 0}, {1, 0});
  list->SetPivot({0.5f, 1});
  list->SetAnchoredPosition(Vector2::zero());
  list->SetSizeDelta({0, _itemHeight * static_cast<float>(_options.size())});
  auto* listCanvas = list->gameObject()->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(kListSortingOrder);
  list->gameObject()->AddComponent<Image>()->SetColor(_listColor);
  _list = list->gameObject();
  _items.clear();
  const Text* caption = _caption.get();
  for (std::size_t i = 0; i < _options.size(); ++i) {
    RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + _options[i].text, list);
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetSizeDelta({0, _itemHeight});
    // Rows stack downwards from the top edge: at a height of 20, row 2 sits at -40.
    item->SetAnchoredPosition({0, -_itemHeight * static_cast<float>(i)});
    auto* background = item->gameObject()->AddComponent<Image>();
    background->SetColor(_listColor);
    RectTransform* label = Stretch(RectTransform::Create("Item Label", item));
    // Leaves room for the square icon plus a gap of 4, or a plain margin of 8 without one.
    label->SetOffsetMin({_options[i].image ? _itemHeight + 4 : 8.0f, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText(_options[i].text);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // The label, like the icon, lets the pointer through to the row's background.
    text->SetRaycastTarget(false);
    if (caption != nullptr) {
      text->SetFont(caption->font());
      text->SetFontSize(caption->fontSize());
      text->SetColor(caption->color());
    } else {
      text->SetColor(Color::black());
    }
    if (_options[i].image) {
      RectTransform* icon = RectTransform::Create("Item Image", item);
      icon->SetAnchors({0, 0}, {0, 1});
      icon->SetPivot({0, 0.5f});
      icon->SetSizeDelta({_itemHeight, 0});
      auto* image = icon->gameObject()->AddComponent<Image>();
      image->SetSprite(_options[i].image);
      image->SetPreserveAspect(true);
      image->SetRaycastTarget(false);
    }
    auto* toggle = item->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    // Set silently and before the listener is added, so building the list does not count as a
    // choice.
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
    Navigation nav;
    nav.mode = Navigation::Mode::Vertical;
    toggle->SetNavigation(nav);
    auto* row = item->gameObject()->AddComponent<DropdownItem>(this, static_cast<int>(i));
    toggle->onValueChanged.AddListener(Delegate<void(bool)>::Bind(row, &DropdownItem::Chosen));
    _items.push_back(toggle);
  }
  // Selects the current row so that navigation starts there, unless a selection change is already
  // in progress.
  if (EventSystem* system = EventSystem::current(); system != nullptr && !_items.empty() && !system->alreadySelecting())
    system->SetSelectedGameObject(
        _items[static_cast<std::size_t>(std::clamp(_value, 0, static_cast<int>(_items.size()) - 1))]->gameObject());
}

void Dropdown::Hide() {
  GameObject* list = _list.get();
  GameObject* blocker = _blocker.get();
  // Cleared before anything is deactivated, so a Hide called again from a handler finds nothing
  // left to destroy.
  _list = nullptr;
  _blocker = nullptr;
  _items.clear();
  // Deferred: the list may be the one whose handler is running.
  if (list != nullptr) {
    list->SetActive(false);
    Destroy(list);
  }
  if (blocker != nullptr) {
    blocker->SetActive(false);
    Destroy(blocker);
  }
  // Selection returns to the dropdown because the selected row is going away; an inactive dropdown
  // does not take it.
  if (IsActive()) {
    if (EventSystem* system = EventSystem::current(); system != nullptr && !system->alreadySelecting())
      system->SetSelectedGameObject(gameObject());
  }
}

void Dropdown::OnSelectItem(int index) {
  // Listeners run while the list is still open; it closes after they return.
  Set(index, true);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnDisable() {
  // The blocker hangs under the root canvas, not under this object, so it would stay active and
  // keep covering the screen.
  if (IsExpanded()) Hide();
  Selectable::OnDisable();
}

}  // namespace engine
