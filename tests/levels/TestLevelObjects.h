#pragma once
// Small components with editable values, and the test catalogue's templates
// that carry them ("Tests/..." paths of the test content's catalogue).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/SimpleTriggerReceiver.h"

namespace leveltests {

// Two marked fields.
class ValuesA : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float Speed = 1.5f;      // 0 to 5, animated
  std::int32_t Count = 1;  // 0.5 to 2.5: bounds 0 and 2
  VORNAK_LEVEL_EDITOR_FIELDS(ValuesA)
};

// Derives one more.
class ValuesB : public ValuesA {
 public:
  bool Lit = false;  // animated
  VORNAK_LEVEL_EDITOR_FIELDS(ValuesB)
};

// Every kind, an unsupported field, marked methods, a dropdown and a hide rule;
// notes what its enable code saw.
class Mixed : public engine::Behaviour,
              public IHasLevelEditorFields,
              public IDropdownOptions,
              public ICustomHideFields {
 public:
  float Height = 2.0f;
  engine::Vector3 Offset;  // marked, but no editable kind
  std::int32_t Style = 0;  // a dropdown
  std::string Label = "crate";
  bool Visible = true;
  engine::Color Tint{1, 0, 0, 1};
  std::int32_t Mood = 0;        // an index into a table of three
  std::int32_t MinusBound = 0;  // bound -1.5: -2

  int Flashes = 0;
  int Pokes = 0;
  float HeightSeenOnEnable = -1.0f;
  bool HideLabel = false;

  void Flash() { ++Flashes; }
  void Poke() { ++Pokes; }

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string&) override { return true; }
  bool HasDropDownForValue(const std::string& fieldName) override { return fieldName == "Style"; }
  bool ShouldHideField(const std::string& fieldName) override { return fieldName == "Label" && HideLabel; }

  VORNAK_LEVEL_EDITOR_FIELDS(Mixed)

 protected:
  void OnEnable() override { HeightSeenOnEnable = Height; }
};

// Records the order objects are switched on in.
class StartProbe : public engine::Behaviour {
 public:
  static inline std::vector<std::string> EnableOrder;
  std::string Tag;

 protected:
  void OnEnable() override { EnableOrder.push_back(Tag); }
};

// A receiver that notes each activation: its tag, the frame, and whether this
// peer was a client.
class Receiver : public SimpleTriggerReceiver {
 public:
  static inline std::vector<std::string> Log;
  std::string Tag;
  int Priority = 0;
  int Activations = 0;
  int ClientActivations = 0;

  int GetTriggerPriority() override { return Priority; }

 protected:
  void activateFromTrigger() override;
};

// Registers the templates of the test catalogue.
void RegisterTestTemplates();

}  // namespace leveltests
