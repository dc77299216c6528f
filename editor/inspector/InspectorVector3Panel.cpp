/*
 * Shows one part of a transform in three inputs and writes edits back to it. Values flow out
 * through refreshInputValues, called at once for a new object and from LateUpdate after editor
 * events; edits flow in through OnXYZValueChangedFromInputField, which needs all three inputs to
 * parse. Two guards keep the outward path from triggering the inward one: a flag raised while the
 * panel writes text, and a short period after each refresh.
 */
#include "editor/inspector/InspectorVector3Panel.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/inspector/InspectorNumbers.h"
#include "editor/inspector/InspectorValueDragger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr float kPanelHeight = 30.0f;
constexpr std::array<const char*, 3> kAxisNames{"X", "Y", "Z"};

}  // namespace

InspectorVector3Panel* InspectorVector3Panel::Create(engine::RectTransform* parent, const char* name,
                                                     const std::string& title, TransformValueType type,
                                                     bool positiveValuesOnly) {
  engine::RectTransform* root = UIFactory::Rect(name, parent);
  root->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  root->SetSizeDelta({0.0f, kPanelHeight});
  root->gameObject()->AddComponent<engine::LayoutElement>()->SetMinHeight(kPanelHeight);
  engine::Text* titleLabel = UIFactory::Label("Title", root, title);
  titleLabel->rectTransform()->SetAnchors({0.0f, 0.0f}, {0.25f, 1.0f});
  titleLabel->rectTransform()->SetSizeDelta(engine::Vector2::zero());
  std::array<engine::InputField*, 3> fields{};
  std::array<InspectorValueDragger*, 3> draggers{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The title takes the first quarter of the width and each axis another. For Y, left is 0.5:
    // its label spans 0.5 to 0.55 and its input 0.55 to 0.75.
    const float left = 0.25f + 0.25f * static_cast<float>(i);
    engine::Text* axis = UIFactory::Label(std::string(kAxisNames[i]) + "Dragger", root, kAxisNames[i]);
    // The label has to be a raycast target to receive the pointer events that its dragger works
    // with.
    axis->SetRaycastTarget(true);
    axis->rectTransform()->SetAnchors({left, 0.0f}, {left + 0.05f, 1.0f});
    axis->rectTransform()->SetSizeDelta(engine::Vector2::zero());
    fields[i] = UIFactory::MakeInputField(std::string("Input") + kAxisNames[i], root);
    fields[i]->SetContentType(engine::InputField::ContentType::DecimalNumber);
    fields[i]->rectTransform()->SetAnchors({left + 0.05f, 0.0f}, {left + 0.25f, 1.0f});
    fields[i]->rectTransform()->SetSizeDelta({-4.0f, -4.0f});
    engine::InputField* field = fields[i];
    draggers[i] = UIFactory::Make<InspectorValueDragger>(axis->rectTransform(), [&](InspectorValueDragger& d) {
      d.Label = axis;
      d.TargetInputField = field;
    });
  }
  auto* panel = UIFactory::Make<InspectorVector3Panel>(root, [&](InspectorVector3Panel& p) {
    p.TransformType = type;
    p.PositiveValuesOnly = positiveValuesOnly;
    p.InputX = fields[0];
    p.InputY = fields[1];
    p.InputZ = fields[2];
    for (std::size_t i = 0; i < 3; ++i) p.ValueDraggers[i] = draggers[i];
  });
  for (engine::InputField* field : fields) {
    field->onValueChanged.AddListener(engine::Delegate<void(std::string)>::Bind(
        panel, [panel](std::string) { panel->OnXYZValueChangedFromInputField(); }));
    field->onEndEdit.AddListener(engine::Delegate<void(std::string)>::Bind(
        panel, [panel](std::string) { panel->OnXYZValueInputFieldEditEnded(); }));
  }
  return panel;
}

void InspectorVector3Panel::Start() {
  // The number of events must match the size of _listeners, as the loop below uses one index for
  // both.
  const std::array<const char*, 5> events{
      GlobalEvents::LevelEditorItemMovedScaledOrRotated, GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
      GlobalEvents::LevelEditorAnimationTrackCreated, GlobalEvents::LevelEditorAnimationTrackDeleted,
      GlobalEvents::LevelEditorAnimationSelectionChanged};
  for (std::size_t i = 0; i < events.size(); ++i)
    _listeners[i].Listen(events[i], GlobalEventManager::Callback::Bind(this, &InspectorVector3Panel::markForRefresh));
  // The multiplier is handed over once, here; changing DragInputValueChangeMultiplier later does
  // not reach the draggers.
  for (const engine::Ref<InspectorValueDragger>& dragger : ValueDraggers)
    if (dragger) dragger->SetValueChangeMultiplier(DragInputValueChangeMultiplier);
}

void InspectorVector3Panel::LateUpdate() {
  if (!_refreshPending) return;
  _refreshPending = false;
  refreshInputValues();
}

void InspectorVector3Panel::OnDestroy() {
  for (LevelEditorEventListener& listener : _listeners) listener.Stop();
}

std::array<engine::InputField*, 3> InspectorVector3Panel::inputs() const {
  return {InputX.get(), InputY.get(), InputZ.get()};
}

void InspectorVector3Panel::SetObjectToMonitor(ObjectPlacedInLevel* objectPlacedInLevel,
                                               engine::Transform* transformOverride) {
  _objectToMonitor = objectPlacedInLevel;
  engine::Transform* own = objectPlacedInLevel != nullptr ? objectPlacedInLevel->transform() : nullptr;
  // The placed object is kept even when an override supplies the transform: it still receives the
  // change notices and decides whether the panel counts as animated. With neither object nor
  // override there is nothing to monitor, and the inputs keep their last text.
  _objectToMonitorTransform = transformOverride != nullptr ? transformOverride : own;
  refreshInputValues();
}

void InspectorVector3Panel::setInput(engine::InputField* input, float value) {
  if (input != nullptr) input->SetText(InspectorNumbers::FormatHundredths(value));
}

void InspectorVector3Panel::refreshInputValues() {
  engine::Transform* monitored = _objectToMonitorTransform.get();
  // Cleared before the null check, so a direct refresh also settles a pending one and a vanished
  // transform is not retried every frame.
  _refreshPending = false;
  if (monitored == nullptr) return;
  // Set before the inputs are written. The flag below covers reports made while SetText runs; this
  // time covers those that arrive after the flag has dropped.
  _timeToStartRespectingValueChanges = engine::Time::time() + kIgnoreChangesSeconds;
  engine::Vector3 values;
  switch (TransformType) {
    case TransformValueType::Position: values = monitored->localPosition(); break;
    case TransformValueType::Rotation: values = monitored->localEulerAngles(); break;
    case TransformValueType::Scale: values = monitored->localScale(); break;
  }
  _isWritingInputs = true;
  const std::array<engine::InputField*, 3> fields = inputs();
  setInput(fields[0], values.x);
  setInput(fields[1], values.y);
  setInput(fields[2], values.z);
  _isWritingInputs = false;
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  // The inputs are tinted when the selected animation has a track for this panel's kind of value
  // on this object, so the colour has to be worked out again at every refresh.
  const bool animated =
      animations != nullptr && animations->HasSelectedAnimationWithTrackFor(TransformType, _objectToMonitor.get());
  for (engine::InputField* field : fields)
    if (field != nullptr)
      if (auto* background = field->gameObject()->GetComponent<engine::Image>())
        background->SetColor(animated ? AnimatedBackroundColor : NormalBackroundColor);
}

// Reads all inputs or none: out is written only on success, and success also means that no input
// is null, which both callers rely on when they use the fields. One half-typed input, such as "-"
// or an empty one, is enough to fail.
bool InspectorVector3Panel::allThreeParse(engine::Vector3& out) const {
  const std::array<engine::InputField*, 3> fields = inputs();
  std::array<float, 3> numbers{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (fields[i] == nullptr) return false;
    const std::optional<float> parsed = InspectorNumbers::ParseFloat(fields[i]->text());
    if (!parsed) return false;
    numbers[i] = *parsed;
  }
  out = {numbers[0], numbers[1], numbers[2]};
  return true;
}

void InspectorVector3Panel::OnXYZValueChangedFromInputField() {
  // Without this check, showing a value would write its rounded text back to the transform and
  // mark the level as changed.
  if (_isWritingInputs || engine::Time::time() < _timeToStartRespectingValueChanges) return;
  engine::Transform* monitored = _objectToMonitorTransform.get();
  ObjectPlacedInLevel* placed = _objectToMonitor.get();
  if (monitored == nullptr) return;
  engine::Vector3 values;
  if (!allThreeParse(values)) return;
  // Raises components below the smallest allowed value before they are applied: 2, -1, 0.5 becomes
  // 2, 0.01, 0.5. If the user is typing "0" on the way to "0.5", the transform gets 0.01 while the
  // input still shows "0".
  if (PositiveValuesOnly) {
    const std::array<engine::InputField*, 3> fields = inputs();
    float* components[3] = {&values.x, &values.y, &values.z};
    _isWritingInputs = true;
    for (std::size_t i = 0; i < 3; ++i) {
      if (*components[i] >= kSmallestPositiveValue) continue;
      *components[i] = kSmallestPositiveValue;
      // The input being typed into keeps what was typed until editing ends.
      if (!fields[i]->isFocused()) setInput(fields[i], kSmallestPositiveValue);
    }
    _isWritingInputs = false;
  }
  // Each case keeps the same order: announce, set, confirm. The first notice must come while the
  // transform still holds its old value, and the second once it holds the new one. Without a
  // placed object the transform is still set, only without notices.
  switch (TransformType) {
    case TransformValueType::Position:
      if (placed != nullptr) placed->OnPositionAboutToChange();
      monitored->SetLocalPosition(values);
      if (placed != nullptr) placed->OnPositionChanged();
      break;
    case TransformValueType::Rotation:
      if (placed != nullptr) placed->OnRotationAboutToChange();
      monitored->SetLocalEulerAngles(values);
      if (placed != nullptr) placed->OnRotationChanged();
      break;
    case TransformValueType::Scale:
      if (placed != nullptr) placed->OnScaleAboutToChange();
      monitored->SetLocalScale(values);
      if (placed != nullptr) placed->OnScaleChanged();
      break;
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
}

void InspectorVector3Panel::OnXYZValueInputFieldEditEnded() {
  // Only panels limited to positive values have anything to tidy up when editing ends.
  if (!PositiveValuesOnly || engine::Time::time() < _timeToStartRespectingValueChanges) return;
  engine::Vector3 values;
  if (!allThreeParse(values)) return;
  const std::array<engine::InputField*, 3> fields = inputs();
  const float components[3] = {values.x, values.y, values.z};
  // Only text is corrected here, replacing a too small number that was left alone while its input
  // had the focus. The transform needs no write, since the change handler raises such numbers
  // before applying them, and the flag keeps these writes from reaching that handler.
  _isWritingInputs = true;
  for (std::size_t i = 0; i < 3; ++i)
    if (components[i] < kSmallestPositiveValue) setInput(fields[i], kSmallestPositiveValue);
  _isWritingInputs = false;
}
