/*
 * Shows a colour value as a preview box and edits it through a popup picker. The popup belongs to
 * the editor screen, not to the row, so there is one at a time and a click replaces it. A picked
 * colour goes to the preview box first and is read back from there into the value. Each row
 * remembers the picker it listens to and must let go of it before the popup or the row is
 * destroyed.
 */
#include "editor/inspector/CustomInspectorColorField.h"

#include "core/util/StringUtils.h"
#include "editor/inspector/InspectorRowParts.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorColorField* CustomInspectorColorField::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorColorField", parent);
  engine::Text* label = UIFactory::Label("Label", root);
  engine::Button* box = UIFactory::MakeButton("ColorPreviewBox", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *box->rectTransform());
  // The button's own image doubles as the preview, so the coloured box is also what the user
  // clicks.
  auto* preview = box->gameObject()->GetComponent<engine::Image>();
  auto* row = UIFactory::Make<CustomInspectorColorField>(root, [&](CustomInspectorColorField& r) {
    r.ColorPreviewBox = preview;
    r.Label = label;
  });
  box->onClick.AddListener(engine::Delegate<void()>::Bind(row, &CustomInspectorColorField::OnColorClicked));
  return row;
}

engine::GameObject* CustomInspectorColorField::ColorPickerTemplate(engine::RectTransform* holder) {
  engine::RectTransform* window = UIFactory::Panel("ColorPickerPopup", holder)->rectTransform();
  window->SetSizeDelta({220.0f, 100.0f});
  engine::Slider* sliders[3] = {UIFactory::MakeSlider("Red", window, 0.0f, 1.0f),
                                UIFactory::MakeSlider("Green", window, 0.0f, 1.0f),
                                UIFactory::MakeSlider("Blue", window, 0.0f, 1.0f)};
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* rect = sliders[i]->rectTransform();
    // Rows run from the top in steps of 0.3 of the window's height: red spans 0.7 to 0.9, green
    // 0.4 to 0.6 and blue 0.1 to 0.3. The zero size delta below makes each slider fill exactly its
    // anchors.
    rect->SetAnchors({0.05f, 0.7f - 0.3f * static_cast<float>(i)}, {0.95f, 0.9f - 0.3f * static_cast<float>(i)});
    rect->SetSizeDelta(engine::Vector2::zero());
  }
  auto* picker = window->gameObject()->AddComponent<engine::ColorPicker>();
  picker->SetSliders(sliders[0], sliders[1], sliders[2]);
  return window->gameObject();
}

// Goes through the screen's popup each time, so it gives null once HideColorPicker has cleared
// that reference. Inactive children are searched too.
engine::ColorPicker* CustomInspectorColorField::currentPicker() {
  const LevelEditorUI* screen = LevelEditorUI::Current();
  if (screen == nullptr || !screen->ColorPickerPopup) return nullptr;
  return screen->ColorPickerPopup->GetComponentInChildren<engine::ColorPicker>(true);
}

bool CustomInspectorColorField::ColorPickerPopupExists() { return currentPicker() != nullptr; }

void CustomInspectorColorField::HideColorPicker() {
  LevelEditorUI* screen = LevelEditorUI::Current();
  if (screen == nullptr || !screen->ColorPickerPopup) return;
  engine::GameObject* popup = screen->ColorPickerPopup.get();
  // Cleared before the object is destroyed, so currentPicker cannot return a picker that is going
  // away. Deactivating it hides the popup at once, whenever the destruction takes effect.
  screen->ColorPickerPopup = nullptr;
  popup->SetActive(false);
  engine::Destroy(popup);
}

void CustomInspectorColorField::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _value = std::dynamic_pointer_cast<CustomInspectorColorValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  // Starts before the picker is touched, so changes caused by setting up the row are not written
  // back as edits.
  _timeToListenToInspectorChanges = engine::Time::time() + InspectorRowParts::kSetUpEchoSeconds;
  if (ColorPickerPopupExists()) attachToPicker();
  if (_value && ColorPreviewBox) ColorPreviewBox->SetColor(_value->Value);
}

// The picker gets the value's colour before the listener is added, so this row does not take its
// own starting colour for a pick. Does nothing without an open popup or a colour value.
void CustomInspectorColorField::attachToPicker() {
  engine::ColorPicker* picker = currentPicker();
  if (picker == nullptr || !_value) return;
  picker->SetColor(_value->Value);
  picker->onColorChanged.AddListener(
      engine::Delegate<void(engine::Color)>::Bind(this, &CustomInspectorColorField::onColorPicked));
  _attachedPicker = picker;
}

void CustomInspectorColorField::DetachFromPicker() {
  // A rebuild detaches every colour row: the assets are swept once a frame.
  static int lastSweepFrame = -1;
  if (engine::Time::frameCount() != lastSweepFrame) {
    lastSweepFrame = engine::Time::frameCount();
    engine::Resources::UnloadUnusedAssets();
  }
  if (engine::ColorPicker* picker = _attachedPicker.get())
    picker->onColorChanged.RemoveListener(
        engine::Delegate<void(engine::Color)>::Bind(this, &CustomInspectorColorField::onColorPicked));
  _attachedPicker = nullptr;
}

// The order matters: the row lets go of the old picker while it still exists, then the old popup
// is removed, and the new one is stored on the screen before attachToPicker, which looks for it
// there.
void CustomInspectorColorField::OnColorClicked() {
  LevelEditorUI* screen = LevelEditorUI::Current();
  if (screen == nullptr) return;
  DetachFromPicker();
  HideColorPicker();
  // Without a holder, on the screen itself when it is a UI object, else on its own.
  engine::RectTransform* holder =
      screen->ColorPickerHolder ? screen->ColorPickerHolder.get() : engine::RectTransform::Of(screen->transform());
  engine::GameObject* popup = ColorPickerTemplate(holder);
  // Beside this row: level with it, just left of the inspector.
  auto* rect = static_cast<engine::RectTransform*>(popup->transform());
  auto* row = static_cast<engine::RectTransform*>(transform());
  // Half of both widths is the distance between centres at which the edges touch. With a row 300
  // wide and a window 220 wide, the popup moves 150 + 110 = 260 to the left, given centred pivots
  // and no scaling.
  rect->SetPosition(row->position() -
                    engine::Vector3(row->rect().width() * 0.5f + rect->rect().width() * 0.5f, 0.0f, 0.0f));
  screen->ColorPickerPopup = popup;
  attachToPicker();
}

// The preview must be set first, because OnValueChangedFromInspector takes the colour from it.
// Alpha is fixed at 1, so a pick always stores an opaque colour.
void CustomInspectorColorField::onColorPicked(engine::Color color) {
  if (ColorPreviewBox) ColorPreviewBox->SetColor({color.r, color.g, color.b, 1.0f});
  OnValueChangedFromInspector();
}

void CustomInspectorColorField::OnValueChangedFromInspector() {
  // Picks that arrive before the set-up deadline are not written to the value.
  if (!_value || !ColorPreviewBox || engine::Time::time() < _timeToListenToInspectorChanges) return;
  _value->SetValue(ColorPreviewBox->color());
  InspectorRowParts::DispatchValueChanged(_value->ChangesFieldVisibility);
}

// Removes the listener here instead of calling DetachFromPicker, so destroying a row does not
// start an asset sweep. The popup itself stays open.
void CustomInspectorColorField::OnDestroy() {
  if (engine::ColorPicker* picker = _attachedPicker.get())
    picker->onColorChanged.RemoveListener(
        engine::Delegate<void(engine::Color)>::Bind(this, &CustomInspectorColorField::onColorPicked));
  _attachedPicker = nullptr;
}
