#pragma once
// The editor fixture with a lamp of our own: a component with one editable
// value of every kind the rows take (a float with bounds, an animated float,
// an int with bounds, a plain and a free string, a toggle-list string, a
// visibility-changing bool, an int dropdown, a colour), placed under the level root. Counts the
// level-changed and visibility events.

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "tests/editor/workspace/EditorFixture.h"
#include "ui/widgets/UIFactory.h"

namespace inspectortests {

constexpr const char* kLamp = "InspectorTests/Lamp";
// A lamp in level sections, with a description.
constexpr const char* kSectionedLamp = "InspectorTests/SectionedLamp";

class Lamp : public engine::Behaviour, public IHasLevelEditorFields, public IStringToggleList, public IDropdownOptions {
 public:
  float Range = 5.0f;      // 0 to 10
  float Glow = 0.5f;       // animated
  std::int32_t Bulbs = 2;  // 1 to 4
  std::string Title = "lamp";
  std::string Note = "free text";  // no validation
  std::string Colours = "";        // options x, y, z
  bool Wired = false;              // changes which fields show
  std::int32_t Mode = 20;          // a dropdown of 10 and 20, shown while wired
  std::string LevelID = "";
  engine::Color Tint{0.2f, 0.4f, 0.6f, 0.5f};
  int Flashes = 0;

  void Flash() { ++Flashes; }
  DropdownOptionList GetDropdownOptions(const std::string&) override {
    return {std::make_shared<DropdownIntOptionData>("ten", 10), std::make_shared<DropdownIntOptionData>("twenty", 20)};
  }
  bool ShouldShowDropdownOptions(const std::string&) override { return Wired; }
  bool HasDropDownForValue(const std::string& fieldName) override { return fieldName == "Mode"; }

  std::vector<ToggleListOption> GetOptions(const std::string&) override {
    return {{"x", "Ex"}, {"y", "Why"}, {"z", "Zed"}};
  }
  bool IsOptionSelected(const std::string& option, const std::string&) override {
    return IsCommaSeparatedEntry(Colours, option);
  }
  bool HasOptions(const std::string& fieldName) override { return fieldName == "Colours"; }

  VORNAK_LEVEL_EDITOR_FIELDS(Lamp)
};

void RegisterLamp();

}  // namespace inspectortests

class InspectorFixture : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    inspectortests::RegisterLamp();
    events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                             GlobalEventManager::Callback([this] { ++changes; }));
    events->AddEventListener(GlobalEvents::LevelEditorFieldVisibilityChanged,
                             GlobalEventManager::Callback([this] { ++visibilityChanges; }));
    lamp = Place(inspectortests::kLamp, engine::Vector3::zero());
    ASSERT_NE(lamp, nullptr);
    component = lamp->GetComponent<inspectortests::Lamp>();
    ASSERT_NE(component, nullptr);
    canvas = engine::RectTransform::Create("Canvas", static_cast<engine::RectTransform*>(nullptr));
  }

  std::shared_ptr<CustomInspectorValue> Value(const std::string& field) const {
    for (const auto& value : lamp->GetCustomInspectorValues())
      if (value->FieldName == field) return value;
    ADD_FAILURE() << "no value " << field;
    return nullptr;
  }
  // Frames until the rows' set-up echo time has passed.
  void Wait(double seconds) {
    for (double waited = 0.0; waited < seconds; waited += frameSeconds) Frame();
  }
  static void Type(engine::InputField& input, const std::string& text) {
    input.ActivateInputField();
    input.SetText("");
    input.ProcessText(text);
  }

  ObjectPlacedInLevel* lamp = nullptr;
  inspectortests::Lamp* component = nullptr;
  engine::RectTransform* canvas = nullptr;
  int changes = 0;
  int visibilityChanges = 0;
};
