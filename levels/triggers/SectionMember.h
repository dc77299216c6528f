#pragma once
// The section list of a placed object (every placed object but a section):
// the comma-separated GUIDs of the sections it belongs to. The object shows
// while the list is empty or any listed section shows; with the sections'
// animation flags it shrinks out and grows in. The editor can hide it for a
// while, and hides it with its special objects when it carries that marker.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

class SectionMember : public engine::Behaviour, public IStringToggleList, public IHasLevelEditorFields {
 public:
  std::string Sections;

  void AddSectionMembership(const std::string& sectionID);
  void RemoveSectionMembership(const std::string& sectionID);
  void SetSectionIDs(const std::string& sections) { Sections = sections; }
  std::vector<std::string> GetSectionGUIDs() const;
  bool ShouldShowSection() const;
  // Whether the list names the section (one of its comma-separated parts).
  bool IsMemberOf(std::string_view sectionID) const;
  void RefreshEnabled();
  void SetTemporarilyHidden(bool hidden);
  bool IsTemporarilyHidden() const { return _isTemporarilyHidden; }
  void SetScaleTransitionsDisabled(bool disabled) { _isScaleTransitionsDisabled = disabled; }
  void CopyFrom(const SectionMember& sectionMember) { Sections = sectionMember.Sections; }
  // Gives the target a SectionMember (adding one when missing) with this list.
  void CopyTo(engine::GameObject& target) const;

  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  VORNAK_LEVEL_EDITOR_FIELDS(SectionMember)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void storeSections();
  bool hasShowAnimation() const;
  bool hasHideAnimation() const;
  void onValueChanged(const std::string& fieldName);
  void onSectionAboutToBeDeleted(std::string sectionGuid);
  void onUnhideTemporarilyHiddenItems();
  void onScaledDown();
  engine::Routine refreshLater();

  bool _hasEverRefreshedVisibility = false;
  bool _isScaleTransitionsDisabled = false;
  bool _isScaledDown = false;
  engine::Vector3 _startScale = engine::Vector3::one();
  bool _hasAddedEventListeners = false;
  bool _isTemporarilyHidden = false;
  bool _shouldHideIfHidingSpecialObjects = false;
};
