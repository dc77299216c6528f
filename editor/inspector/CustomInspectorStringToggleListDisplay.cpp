/*
 * Edits a comma-separated string value through a column of toggles, one for each option the value
 * offers. The list creates the child rows and gives each its option and starting state. A user's
 * click goes from the child to its owner, which reads the state of every child again, rebuilds the
 * whole string and writes it to the object. Parts of the string that belong to no option survive
 * the rebuild.
 */
#include "editor/inspector/CustomInspectorStringToggleListDisplay.h"

#include <algorithm>
#include <utility>

#include "core/util/StringUtils.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "levels/objects/InspectorOptions.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Returns at least one part and keeps empty ones: "a,,b" gives "a", "" and "b", and an empty text
// gives a single empty part.
std::vector<std::string> splitKeepingEmpty(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// ---------------------------------------------------------------- child

CustomInspectorStringToggleChild* CustomInspectorStringToggleChild::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorStringToggleChild", parent, kMinHeight);
  engine::Toggle* toggle = UIFactory::MakeToggle("Toggle", root);
  // With centred pivots the 20-wide toggle spans 4 to 24 from the left edge, and the label below
  // starts at 30, so the two do not overlap.
  toggle->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  toggle->rectTransform()->SetSizeDelta({20.0f, 20.0f});
  toggle->rectTransform()->SetAnchoredPosition({14.0f, 0.0f});
  engine::Text* label = UIFactory::Label("Label", root);
  label->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  label->rectTransform()->SetSizeDelta({-30.0f, 0.0f});
  label->rectTransform()->SetAnchoredPosition({15.0f, 0.0f});
  auto* child = UIFactory::Make<CustomInspectorStringToggleChild>(root, [&](CustomInspectorStringToggleChild& c) {
    c.Label = label;
    c.Toggle = toggle;
  });
  toggle->onValueChanged.AddListener(
      engine::Delegate<void(bool)>::Bind(child, [child](bool) { child->OnToggleChanged(); }));
  return child;
}

// The listening time is set before SetIsOn, because switching a toggle on can raise the same event
// as a click.
void CustomInspectorStringToggleChild::Initialize(CustomInspectorStringToggleListDisplay* owner,
                                                  const std::string& value, const std::string& labelText,
                                                  bool isEnabled) {
  _owner = owner;
  _value = value;
  _timeToListenToInspectorChanges = engine::Time::time() + InspectorRowParts::kSetUpEchoSeconds;
  if (Label) Label->SetText(labelText);
  if (Toggle) Toggle->SetIsOn(isEnabled);
}

// A child without its toggle counts as off.
bool CustomInspectorStringToggleChild::IsOn() const { return Toggle && Toggle->isOn(); }

void CustomInspectorStringToggleChild::OnToggleChanged() {
  // The echo of the set-up is not the user's.
  if (engine::Time::time() <= _timeToListenToInspectorChanges) return;
  // No state is passed along; the owner asks all its children, so the string is built from one
  // consistent reading.
  if (CustomInspectorStringToggleListDisplay* owner = _owner.get()) owner->OnChildToggleChanged();
}

// ---------------------------------------------------------------- list

CustomInspectorStringToggleListDisplay* CustomInspectorStringToggleListDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorStringToggleListDisplay", parent);
  engine::Text* label = UIFactory::Label("Label", root);
  engine::RectTransform* container = UIFactory::Rect("ToggleContainer", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *container);
  container->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  return UIFactory::Make<CustomInspectorStringToggleListDisplay>(root, [&](CustomInspectorStringToggleListDisplay& r) {
    r.ToggleContainer = container;
    r.Label = label;
  });
}

void CustomInspectorStringToggleListDisplay::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _value = std::dynamic_pointer_cast<CustomInspectorStringValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  // A value that is not a string keeps its label but gets no toggles.
  if (!_value || !ToggleContainer) return;
  const std::vector<ToggleListOption> options = _value->GetStringToggleListOptions();
  for (const ToggleListOption& option : options) {
    CustomInspectorStringToggleChild* child = CustomInspectorStringToggleChild::Create(ToggleContainer.get());
    child->Initialize(this, option.Value, option.DisplayName, _value->IsStringToggleOptionSelected(option.Value));
    // Children are added to those already there, so a row takes one Initialize call with a string
    // value.
    _childToggles.emplace_back(child);
  }
  // The row must be tall enough for its children: three options give three times kMinHeight, and
  // no options still give the height of one.
  if (auto* layout = gameObject()->GetComponent<engine::LayoutElement>())
    layout->SetMinHeight(CustomInspectorStringToggleChild::kMinHeight *
                         static_cast<float>(std::max<std::size_t>(options.size(), 1)));
}

// Changes only what the options call for and keeps the order of the rest. From "a,x,b" with a off,
// b on and c on, a is erased, b is already there and c is appended, giving "x,b,c"; x is no option
// and stays.
std::string CustomInspectorStringToggleListDisplay::RebuildValue(
    const std::string& value, const std::vector<std::pair<std::string, bool>>& optionStates) {
  std::vector<std::string> parts = splitKeepingEmpty(value);
  for (const auto& [option, on] : optionStates) {
    const auto found = std::find(parts.begin(), parts.end(), option);
    if (on && found == parts.end()) parts.push_back(option);
    if (!on && found != parts.end()) parts.erase(found);
  }
  std::string joined;
  for (const std::string& part : parts) {
    // The comma depends on the text so far, not on the position, so a leading empty part leaves no
    // comma. An empty value splits into one empty part, and switching a on gives "a" rather than
    // ",a".
    if (!joined.empty()) joined += ',';
    joined += part;
  }
  return joined;
}

void CustomInspectorStringToggleListDisplay::OnChildToggleChanged() {
  if (!_value) return;
  std::vector<std::pair<std::string, bool>> states;
  states.reserve(_childToggles.size());
  // A child that is gone adds no state, so its option stays in the string as it was.
  for (const engine::Ref<CustomInspectorStringToggleChild>& child : _childToggles)
    if (child) states.emplace_back(child->GetValue(), child->IsOn());
  // Starts from the current string rather than from the toggles alone, which is what preserves
  // parts without a toggle. A missing value is treated as empty.
  _value->Value = RebuildValue(_value->Value.value_or(""), states);
  _value->setValueOnObject();
  InspectorRowParts::DispatchValueChanged(false);
}
