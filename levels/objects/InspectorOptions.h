#pragma once
// What a component offers the level editor's inspector for its editable
// values: dropdowns, multi-select toggle lists of texts and its own rules for
// hiding fields, with the option types those return; and two small
// components that describe an object to the inspector.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Dropdown.h"

class LevelEditorAnimation;

// A plain dropdown entry (caption and picture); for an int value its
// position in the list is the value.
class DropdownOptionData : public engine::Dropdown::OptionData {
 public:
  using engine::Dropdown::OptionData::OptionData;
  virtual ~DropdownOptionData() = default;
};

// An entry standing for an int value other than its position.
class DropdownIntOptionData : public DropdownOptionData {
 public:
  int IntValue = 0;
  DropdownIntOptionData() = default;
  DropdownIntOptionData(std::string caption, int value) : DropdownOptionData(std::move(caption)), IntValue(value) {}
};

// An entry standing for a text value; the caption may differ from it.
class DropdownStringOptionData : public DropdownOptionData {
 public:
  std::string StringValue;
  DropdownStringOptionData() = default;
  DropdownStringOptionData(std::string caption, std::string value)
      : DropdownOptionData(std::move(caption)), StringValue(std::move(value)) {}

  // A first entry with an empty caption and value (choosing none), then one
  // entry per text with caption and value equal to it.
  static std::vector<std::shared_ptr<DropdownOptionData>> GetOptionsData(const std::vector<std::string>& texts);
};

// An entry standing for one level animation.
class DropdownAnimationOptionData : public DropdownOptionData {
 public:
  LevelEditorAnimation* AnimationValue = nullptr;
  DropdownAnimationOptionData(std::string caption, LevelEditorAnimation* animation)
      : DropdownOptionData(std::move(caption)), AnimationValue(animation) {}
};

// One entry of a multi-select list: the text stored when selected and its label.
class ToggleListOption {
 public:
  std::string Value;
  std::string DisplayName;
  ToggleListOption() = default;
  ToggleListOption(std::string value, std::string displayName)
      : Value(std::move(value)), DisplayName(std::move(displayName)) {}
};

using DropdownOptionList = std::vector<std::shared_ptr<DropdownOptionData>>;

class IDropdownOptions {
 public:
  virtual ~IDropdownOptions() = default;
  virtual DropdownOptionList GetDropdownOptions(const std::string& fieldName) = 0;
  virtual bool ShouldShowDropdownOptions(const std::string& fieldName) = 0;
  virtual bool HasDropDownForValue(const std::string& fieldName) = 0;
};

class IStringToggleList {
 public:
  virtual ~IStringToggleList() = default;
  virtual std::vector<ToggleListOption> GetOptions(const std::string& fieldName) = 0;
  virtual bool IsOptionSelected(const std::string& option, const std::string& fieldName) = 0;
  virtual bool HasOptions(const std::string& fieldName) = 0;
};

class ICustomHideFields {
 public:
  virtual ~ICustomHideFields() = default;
  virtual bool ShouldHideField(const std::string& fieldName) = 0;
};

// A text the inspector shows below the selected object's values.
class LevelEditorComponentDescription : public engine::Behaviour {
 public:
  std::string Description;
};

// The colour palette picture of the colour picker; no operations of its own.
class ColorSelectionPanel : public engine::Behaviour {
 public:
  std::string ColorPalletteImage;
};

// Whether `option` is one of the comma-separated entries of `list` (empty
// entries kept).
bool IsCommaSeparatedEntry(const std::string& list, const std::string& option);
