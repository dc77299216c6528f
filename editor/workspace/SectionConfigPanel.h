#pragma once
// The level editor's section panel: one row per section of the open level,
// a show-all toggle and an "Add" button. A row shows the section's name and
// whether it shows; its toggle shows or hides the section, its buttons add
// the editor's selection to the section or take it out, delete it or open it
// in the inspector, and a double click focuses the camera on its members.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class LevelSection;

class SectionListItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> SectionName;
  engine::Ref<engine::Toggle> ShowSectionToggle;
  // The buttons that act on the editor's selection (assign and unassign).
  std::vector<engine::Ref<engine::GameObject>> MultiSelectButtons;

  // The row of a section; the template the panel makes its rows from.
  static void Build(engine::GameObject& root, const engine::TemplateValues& values);

  void Populate(LevelSection& levelSection);
  LevelSection* Section() const { return _levelSection.get(); }
  void OnToggleChanged(bool isOn);
  void OnAssignClicked();
  void OnUnassignClicked();
  void OnDeleteClicked();
  void OnEditClicked();
  // A second click within 0.2 s focuses the editor camera on the members.
  void OnRowClicked();

 protected:
  void OnDestroy() override;

 private:
  void refreshMultiSelectButtons();

  engine::Ref<LevelSection> _levelSection;
  bool _isSettingToggle = false;
  float _lastClickTime = -1.0f;
  bool _hasAddedEventListeners = false;
};

class SectionConfigPanel : public engine::Behaviour {
 public:
  engine::Template SectionListItemTemplate;
  engine::Ref<engine::RectTransform> SectionListContainer;
  engine::Ref<engine::Toggle> ShowAll;

  static SectionConfigPanel* Create(engine::RectTransform* parent);

  // Rebuilds the rows, only while the panel is open.
  void Refresh();
  void OnShowAllToggled(bool isOn);
  void OnAddClicked();
  void ToggleOpen();
  const std::vector<engine::Ref<SectionListItem>>& Rows() const { return _rows; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLevelOpened();
  engine::Routine refreshAtEndOfFrame();

  std::vector<engine::Ref<SectionListItem>> _rows;
  bool _hasAddedEventListeners = false;
};
