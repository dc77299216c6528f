/*
 * Lets the user pick a level for a string value and shows the chosen level's name. The button
 * opens the editor screen's selection dialog, whose callback leads to OnLevelSelected. There the
 * level file is loaded to check its type before the value is written. A rejected type shows an
 * error that Update hides once its time has passed.
 */
#include "editor/inspector/CustomInspectorLevelSelectorField.h"

#include <cctype>
#include <exception>
#include <vector>

#include "core/util/StringUtils.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/inspector/InspectorRowParts.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorLevelSelectorField* CustomInspectorLevelSelectorField::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorLevelSelectorField", parent, 56.0f);
  engine::Text* label = UIFactory::Label("Label", root);
  engine::Button* select = UIFactory::MakeButton("SelectLevelButton", root, "-");
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *select->rectTransform());
  // Replaces the anchors just set by PlaceLabelAndControl, so it must come after that call. The
  // button takes the upper half of the row and the error message the lower half.
  select->rectTransform()->SetAnchors({0.4f, 0.5f}, {1.0f, 1.0f});
  engine::Text* levelLabel = UIFactory::FindLabel(select->gameObject());
  engine::Text* error = UIFactory::Label(
      "UnsupportedErrorMessage", root, LocalizationManager::GetTranslatedString("Only adventure levels can be chosen"));
  error->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
  error->rectTransform()->SetSizeDelta(engine::Vector2::zero());
  error->SetColor({1.0f, 0.4f, 0.35f, 1.0f});
  auto* row = UIFactory::Make<CustomInspectorLevelSelectorField>(root, [&](CustomInspectorLevelSelectorField& r) {
    r.Label = label;
    r.LevelIDLabel = levelLabel;
    r.UnsupportedErrorMessage = error->gameObject();
  });
  select->onClick.AddListener(
      engine::Delegate<void()>::Bind(row, &CustomInspectorLevelSelectorField::OnSelectLevelButtonClicked));
  return row;
}

void CustomInspectorLevelSelectorField::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _value = std::dynamic_pointer_cast<CustomInspectorStringValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  if (UnsupportedErrorMessage) UnsupportedErrorMessage->SetActive(false);
  // A negative time means no hide is pending. Resetting it here drops a countdown left from an
  // earlier binding.
  _hideErrorAt = -1.0f;
  refreshLabel();
}

// "Ice Cave||SEP||ab12" is compacted to "IceCave||SEP||ab12", splits into "IceCave" and "ab12",
// and shows "IceCave". An empty value gives one part and a second separator gives three, so both
// show "-". An empty id still counts as a part: "Cave||SEP||" shows "Cave".
std::string CustomInspectorLevelSelectorField::LabelFor(const std::string& value) {
  std::string compact;
  for (const char c : value)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  std::vector<std::string> parts;
  const std::string separator = LevelIDSeparator;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = compact.find(separator, start);
    parts.push_back(compact.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return parts.size() == 2 ? parts[0] : "-";
}

void CustomInspectorLevelSelectorField::refreshLabel() {
  if (LevelIDLabel) LevelIDLabel->SetText(LabelFor(_value ? _value->Value.value_or("") : ""));
}

void CustomInspectorLevelSelectorField::OnSelectLevelButtonClicked() {
  LevelEditorUI* screen = LevelEditorUI::Current();
  // Without an editor screen or its dialog the click does nothing.
  if (screen == nullptr || !screen->LevelSelectorUI) return;
  screen->LevelSelectorUI->Show(LevelEditorLevelSelectionUI::Callback::Bind(
      this, [this](LevelFileEntryPtr entry) { OnLevelSelected(std::move(entry)); }));
}

void CustomInspectorLevelSelectorField::OnLevelSelected(LevelFileEntryPtr entry) {
  LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  // Folders and an empty choice are ignored, as is a choice made while no string value is bound.
  if (!entry || entry->IsFolder || levels == nullptr || !_value) return;
  LevelEditorLevelData level;
  // The type is known only after loading the file. A read failure is logged and leaves the value
  // and label unchanged.
  try {
    level = levels->LoadLevelData(entry->PathUnderLevelsFolder);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string("The chosen level could not be read: ") + error.what());
    return;
  }
  if (level.LevelType != LevelType::Adventure) {
    if (UnsupportedErrorMessage) UnsupportedErrorMessage->SetActive(true);
    // Each rejected pick moves the hide time, so the message lasts the full time after the latest
    // one.
    _hideErrorAt = engine::Time::time() + UnsupportedMessageSeconds;
    return;
  }
  // The name is stored with its spaces; only the label drops them. A level without an id still
  // gets the separator, so LabelFor finds two parts and shows the name.
  _value->Value = entry->GetLevelName() + LevelIDSeparator + level.GeneratedUniqueID.value_or("");
  _value->setValueOnObject();
  refreshLabel();
  InspectorRowParts::DispatchValueChanged(false);
}

// Shown at 10 s, the message goes at the first frame at or after 12 s; the time then turns
// negative and later frames return at once.
void CustomInspectorLevelSelectorField::Update() {
  if (_hideErrorAt < 0.0f || engine::Time::time() < _hideErrorAt) return;
  _hideErrorAt = -1.0f;
  if (UnsupportedErrorMessage) UnsupportedErrorMessage->SetActive(false);
}
