/*
 * Builds and runs the editor's list of level sections, one row per section. The panel creates its
 * rows from a template and rebuilds them all when the level changes, after a level is opened, and
 * when its own controls are used. A row holds a reference to its section and passes clicks on to
 * the section manager, to the selected objects' memberships or to the editor camera. The section
 * manager owns the state, and rows only mirror it, so a change made there shows in the panel at
 * the next Refresh.
 */
#include "editor/workspace/SectionConfigPanel.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Two clicks on a row count as a double click when less than this lies between them.
constexpr float kDoubleClickSeconds = 0.2f;
// Serves both as a row's own height and as the step between rows in Refresh, so the rows meet
// without gaps or overlap.
constexpr float kRowHeight = 40.0f;

using Click = engine::Delegate<void()>;

engine::Button* translatedButton(const char* name, engine::RectTransform* parent, const char* text) {
  return UIFactory::MakeButton(name, parent, LocalizationManager::GetTranslatedString(text));
}

// Without a placement manager the selection is empty, so callers can loop over it without a check.
std::vector<ObjectPlacedInLevel*> selectedObjects() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  return placement != nullptr ? placement->GetSelectedSceneObjects() : std::vector<ObjectPlacedInLevel*>{};
}

// Two or more objects, or one that is not itself a section.
bool selectionCanJoinSections() {
  const std::vector<ObjectPlacedInLevel*> selected = selectedObjects();
  // With several objects their kinds are not looked at, so two selected sections pass as well. An
  // empty selection fails both tests.
  if (selected.size() >= 2) return true;
  return selected.size() == 1 && selected.front()->GetComponent<LevelSection>() == nullptr;
}

}  // namespace

// ---- a row --------------------------------------------------------------------------------------

void SectionListItem::Build(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({380.0f, kRowHeight});
  engine::Button* rowButton = UIFactory::MakeButton("RowButton", rect);
  // Anchored to the row's corners with no extra size, the button covers the whole row, which makes
  // the row itself clickable.
  rowButton->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rowButton->rectTransform()->SetSizeDelta(engine::Vector2::zero());
  engine::Toggle* toggle = UIFactory::MakeToggle("ShowSectionToggle", rect);
  engine::Text* name = UIFactory::Label("SectionName", rect);
  // Section names are shown as typed, so markup in a name is not interpreted.
  name->SetSupportRichText(false);
  engine::Button* assign = translatedButton("AssignButton", rect, "Assign");
  engine::Button* unassign = translatedButton("UnassignButton", rect, "Unassign");
  engine::Button* edit = translatedButton("EditButton", rect, "Edit");
  engine::Button* remove = translatedButton("DeleteButton", rect, "Delete");
  UIFactory::ApplyLayout(*rect, "section_list_item");
  auto* row = UIFactory::Make<SectionListItem>(rect, [&](SectionListItem& item) {
    item.SectionName = name;
    item.ShowSectionToggle = toggle;
    // Only these two act on the selection; Edit and Delete concern the section itself and stay
    // visible.
    item.MultiSelectButtons = {assign->gameObject(), unassign->gameObject()};
  });
  // The listeners are bound to the row component, so they can be added only after Make has
  // returned it.
  toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>::Bind(row, &SectionListItem::OnToggleChanged));
  rowButton->onClick.AddListener(Click::Bind(row, &SectionListItem::OnRowClicked));
  assign->onClick.AddListener(Click::Bind(row, &SectionListItem::OnAssignClicked));
  unassign->onClick.AddListener(Click::Bind(row, &SectionListItem::OnUnassignClicked));
  edit->onClick.AddListener(Click::Bind(row, &SectionListItem::OnEditClicked));
  remove->onClick.AddListener(Click::Bind(row, &SectionListItem::OnDeleteClicked));
}

// May be called again on the same row: the name, toggle and buttons are brought up to date, while
// the event listener is added only once.
void SectionListItem::Populate(LevelSection& levelSection) {
  _levelSection = &levelSection;
  if (SectionName) SectionName->SetText(levelSection.SectionName);
  if (engine::Toggle* toggle = ShowSectionToggle.get()) {
    const LevelSectionManager* sections = LevelSectionManager::Instance();
    // Setting the toggle from code can raise the same event as a user's click. The flag makes
    // OnToggleChanged ignore it; otherwise displaying the state would send it back to the manager
    // as a change.
    _isSettingToggle = true;
    toggle->SetIsOn(sections != nullptr && sections->IsShown(levelSection));
    _isSettingToggle = false;
  }
  refreshMultiSelectButtons();
  if (_hasAddedEventListeners) return;
  // If there is no event manager yet, the flag stays down and a later Populate tries again.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                             GlobalEventManager::Callback::Bind(this, &SectionListItem::refreshMultiSelectButtons));
    _hasAddedEventListeners = true;
  }
}

// Rows are destroyed on each rebuild of the list, so without this the event manager would keep
// callbacks to rows that are gone.
void SectionListItem::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged,
                                GlobalEventManager::Callback::Bind(this, &SectionListItem::refreshMultiSelectButtons));
  _hasAddedEventListeners = false;
}

// Runs for each row on every change of the selection, and once from Populate so that a new row
// starts out right.
void SectionListItem::refreshMultiSelectButtons() {
  const bool show = selectionCanJoinSections();
  for (const engine::Ref<engine::GameObject>& button : MultiSelectButtons)
    if (button) button->SetActive(show);
}

void SectionListItem::OnToggleChanged(bool isOn) {
  if (_isSettingToggle) return;
  LevelSection* section = _levelSection.get();
  LevelSectionManager* sections = LevelSectionManager::Instance();
  if (section != nullptr && sections != nullptr) sections->SetShowing(*section, isOn);
}

// Membership is recorded by the section's GUID and not by its name. Selected objects without a
// SectionMember are passed over, so a mixed selection is assigned as far as it can be.
void SectionListItem::OnAssignClicked() {
  const LevelSection* section = _levelSection.get();
  if (section == nullptr) return;
  for (ObjectPlacedInLevel* object : selectedObjects())
    if (SectionMember* member = object->GetComponent<SectionMember>())
      member->AddSectionMembership(section->SectionGuid);
}

void SectionListItem::OnUnassignClicked() {
  const LevelSection* section = _levelSection.get();
  if (section == nullptr) return;
  for (ObjectPlacedInLevel* object : selectedObjects())
    if (SectionMember* member = object->GetComponent<SectionMember>())
      member->RemoveSectionMembership(section->SectionGuid);
}

// The row does not remove itself; it goes when the panel rebuilds. Keep the call last, because
// Refresh destroys rows at once and also runs on the level's change event.
void SectionListItem::OnDeleteClicked() {
  LevelSection* section = _levelSection.get();
  LevelSectionManager* sections = LevelSectionManager::Instance();
  if (section != nullptr && sections != nullptr) sections->DeleteSection(*section);
}

void SectionListItem::OnEditClicked() {
  LevelSection* section = _levelSection.get();
  LevelSectionManager* sections = LevelSectionManager::Instance();
  if (section != nullptr && sections != nullptr) sections->InspectSection(*section);
}

void SectionListItem::OnRowClicked() {
  const float now = engine::Time::time();
  // A negative time means no click yet. Clicks at 10.00 and 10.15 make a double click, while 10.00
  // and 10.25 do not, and the later one then counts as the first of a new pair.
  const bool second = _lastClickTime >= 0.0f && now - _lastClickTime < kDoubleClickSeconds;
  // Stored after a double click too, so a third quick click counts as another one and focuses
  // again.
  _lastClickTime = now;
  if (!second) return;
  const LevelSection* section = _levelSection.get();
  const LevelSectionManager* sections = LevelSectionManager::Instance();
  LevelEditorCameraManager* camera = LevelEditorCameraManager::Instance();
  if (section == nullptr || sections == nullptr || camera == nullptr) return;
  engine::Vector3 sum = engine::Vector3::zero();
  int count = 0;
  for (const ObjectPlacedInLevel* member : sections->GetSectionMembers(section->SectionGuid)) {
    // Inactive members are left out, so hidden objects do not pull the camera towards them.
    if (!member->gameObject()->activeInHierarchy()) continue;
    sum = sum + member->GetCenterOfBoundsPosition();
    ++count;
  }
  // The target is the average of the members' centres, not the middle of their extent: centres at
  // x = 0, 0 and 9 give 3, not 4.5. With no active member the camera stays put, which also avoids
  // dividing by zero.
  if (count > 0) camera->FocusOnPosition(sum / static_cast<float>(count));
}

// ---- the panel ----------------------------------------------------------------------------------

SectionConfigPanel* SectionConfigPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("SectionConfigPanel", parent)->rectTransform();
  UIFactory::Label("TitleLabel", root, LocalizationManager::GetTranslatedString("Sections"));
  engine::Toggle* showAll = UIFactory::MakeToggle("ShowAllToggle", root);
  UIFactory::Label("ShowAllLabel", root, LocalizationManager::GetTranslatedString("Show all"));
  engine::Button* add = translatedButton("AddButton", root, "Add");
  engine::RectTransform* list = UIFactory::Rect("SectionListContainer", root);
  UIFactory::ApplyLayout(*root, "section_panel");
  auto* panel = UIFactory::Make<SectionConfigPanel>(root, [&](SectionConfigPanel& p) {
    // Each row that Refresh instantiates comes from this template, whose widgets
    // SectionListItem::Build puts together.
    p.SectionListItemTemplate = engine::Template("UI/SectionListItem", &SectionListItem::Build);
    p.SectionListContainer = list;
    p.ShowAll = showAll;
  });
  showAll->onValueChanged.AddListener(engine::Delegate<void(bool)>::Bind(panel, &SectionConfigPanel::OnShowAllToggled));
  add->onClick.AddListener(Click::Bind(panel, &SectionConfigPanel::OnAddClicked));
  return panel;
}

// Only subscribes and does not fill the list; rows first appear through ToggleOpen or one of the
// events. Without an event manager the flag stays down, and OnDestroy then has nothing to remove.
void SectionConfigPanel::Start() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                           GlobalEventManager::Callback::Bind(this, &SectionConfigPanel::Refresh));
  events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                           GlobalEventManager::Callback::Bind(this, &SectionConfigPanel::onLevelOpened));
  _hasAddedEventListeners = true;
}

void SectionConfigPanel::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                              GlobalEventManager::Callback::Bind(this, &SectionConfigPanel::Refresh));
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                              GlobalEventManager::Callback::Bind(this, &SectionConfigPanel::onLevelOpened));
  _hasAddedEventListeners = false;
}

// A closed panel can skip this, since ToggleOpen reads the sections afresh when it opens.
void SectionConfigPanel::onLevelOpened() {
  // The opened level's sections are shown by the manager in the same
  // dispatch; the rows are read after it.
  if (gameObject()->activeInHierarchy()) StartRoutine(refreshAtEndOfFrame());
}

engine::Routine SectionConfigPanel::refreshAtEndOfFrame() {
  co_await engine::Wait::EndOfFrame();
  // The panel may have been closed during the wait; Refresh checks for that itself.
  Refresh();
}

// Rebuilds the list from nothing, so rows keep no state of their own from one call to the next,
// not even the time of a first click.
void SectionConfigPanel::Refresh() {
  if (!gameObject()->activeInHierarchy()) return;
  // The old rows go at once and not at the end of the frame, so they never share the container
  // with the new ones. References to rows that are already gone are skipped.
  for (const engine::Ref<SectionListItem>& row : _rows)
    if (row) engine::DestroyImmediate(row->gameObject());
  _rows.clear();
  const LevelSectionManager* sections = LevelSectionManager::Instance();
  engine::RectTransform* container = SectionListContainer.get();
  // Checked after the clearing, so when something is missing the panel shows an empty list and not
  // outdated rows.
  if (sections == nullptr || container == nullptr || !SectionListItemTemplate.valid()) return;
  for (LevelSection* section : sections->GetSections()) {
    engine::GameObject* object = engine::Instantiate(SectionListItemTemplate, container);
    SectionListItem* row = object->GetComponent<SectionListItem>();
    if (row == nullptr) continue;
    // The row keeps its own layout under the container, one below another.
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0.0f, -static_cast<float>(_rows.size()) * kRowHeight});
    row->Populate(*section);
    // Added only after the row is placed, because the count of rows gives the offset: the first
    // sits at 0, the second at -40, the third at -80. An instance without a row component is not
    // counted and leaves no gap.
    _rows.emplace_back(row);
  }
}

void SectionConfigPanel::OnShowAllToggled(bool isOn) {
  if (LevelSectionManager* sections = LevelSectionManager::Instance()) sections->SetAllShowing(isOn);
  // The rows' toggles do not follow the manager by themselves, so they are rebuilt to show the new
  // state.
  Refresh();
}

void SectionConfigPanel::OnAddClicked() {
  if (LevelSectionManager* sections = LevelSectionManager::Instance()) sections->CreateSection();
  Refresh();
}

void SectionConfigPanel::ToggleOpen() {
  // The switch has to come before Refresh, which does nothing while the panel is inactive. On
  // closing, Refresh therefore returns early and the old rows stay until the next opening replaces
  // them.
  gameObject()->SetActive(!gameObject()->activeSelf());
  Refresh();
}
