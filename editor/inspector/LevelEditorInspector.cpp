/*
 * Shows the properties of the one selected object: its name, the transform panels and a scrolling
 * list of rows for its custom values and methods. Editor events lead to refreshVisibility, which
 * hides the inspector unless exactly one object is selected and otherwise discards the old rows
 * and builds new ones. Each row adds to a running height, from which the panel's clamped size is
 * computed. Update polls the name and the custom rotation permission, which can change without one
 * of those events.
 */
#include "editor/inspector/LevelEditorInspector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/inspector/CustomInspectorCheckBox.h"
#include "editor/inspector/CustomInspectorColorField.h"
#include "editor/inspector/CustomInspectorDescriptionBox.h"
#include "editor/inspector/CustomInspectorDropdownField.h"
#include "editor/inspector/CustomInspectorInputField.h"
#include "editor/inspector/CustomInspectorLevelSelectorField.h"
#include "editor/inspector/CustomInspectorMethodCalledFromAnimationDropdown.h"
#include "editor/inspector/CustomInspectorStringToggleListDisplay.h"
#include "editor/inspector/InspectorRowParts.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorMethodButton.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/geometry/ReplaceMaterial.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr const char* kSectionMemberClass = "SectionMember";
constexpr float kNameHeight = 30.0f;

}  // namespace

LevelEditorInspector* LevelEditorInspector::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("LevelEditorInspector", parent)->rectTransform();
  root->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // With the pivot in the top right corner, a change of height moves only the lower edge.
  root->SetPivot({1.0f, 1.0f});
  root->SetSizeDelta({320.0f, 150.0f});
  engine::Text* name = UIFactory::Label("NameLabel", root);
  name->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  name->rectTransform()->SetPivot({0.5f, 1.0f});
  name->rectTransform()->SetSizeDelta({-10.0f, kNameHeight});
  InspectorVector3Panel* panels[3] = {
      InspectorVector3Panel::Create(root, "PositionPanel", "Position", TransformValueType::Position, false),
      InspectorVector3Panel::Create(root, "RotationPanel", "Rotation", TransformValueType::Rotation, false),
      InspectorVector3Panel::Create(root, "ScalePanel", "Scale", TransformValueType::Scale, true)};
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* rect = static_cast<engine::RectTransform*>(panels[i]->transform());
    rect->SetPivot({0.5f, 1.0f});
    // The panels stack below the name, with their tops 30, 60 and 90 units down.
    rect->SetAnchoredPosition({0.0f, -kNameHeight - 30.0f * static_cast<float>(i)});
  }
  engine::RectTransform* view = UIFactory::Rect("CustomValuesScrollRect", root);
  view->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The list fills what lies below the name and the three panels, 30 + 90 = 120 units. The shift
  // by half of that keeps its lower edge on the inspector's: at a height of 150 the list gets the
  // bottom 30.
  view->SetSizeDelta({0.0f, -(kNameHeight + 90.0f)});
  view->SetAnchoredPosition({0.0f, -(kNameHeight + 90.0f) / 2.0f});
  engine::RectTransform* content = UIFactory::Rect("CustomFieldContainer", view);
  content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // A pivot at the top makes the content grow downwards, so added rows do not move the first one.
  content->SetPivot({0.5f, 1.0f});
  auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(4.0f);
  layout->SetPadding({4, 4, 4, 4});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  // Active, so that its start (which hides it and listens) runs once the screen shows.
  return UIFactory::Make<LevelEditorInspector>(root, [&](LevelEditorInspector& inspector) {
    inspector.NameLabel = name;
    inspector.PositionPanel = panels[0];
    inspector.RotationPanel = panels[1];
    inspector.ScalePanel = panels[2];
    inspector.CustomValuesScrollRect = scroll;
    inspector.CustomFieldContainer = layout;
  });
}

void LevelEditorInspector::Start() {
  // The inspector hides itself but keeps its listeners, and the selection event is what brings it
  // back.
  gameObject()->SetActive(false);
  using Callback = GlobalEventManager::Callback;
  // Selection and field visibility changes may bring different rows, so they scroll back to the
  // top. Value and animation changes further down rebuild the rows too but keep the scroll
  // position, and a panel resize only applies the height limit again.
  _listeners[0].Listen(GlobalEvents::LevelEditorSelectionChanged,
                       Callback::Bind(this, [this] { refreshVisibility(true); }));
  _listeners[1].Listen(GlobalEvents::LevelEditorFieldVisibilityChanged,
                       Callback::Bind(this, [this] { refreshVisibility(true); }));
  _listeners[2].Listen(GlobalEvents::LevelEditorFieldsValuesChanged,
                       Callback::Bind(this, [this] { refreshVisibility(false); }));
  _listeners[3].Listen(GlobalEvents::LevelEditorAnimationSelectionChanged,
                       Callback::Bind(this, [this] { refreshVisibility(false); }));
  _listeners[4].Listen(GlobalEvents::LevelEditorResizablePanelResized,
                       Callback::Bind(this, &LevelEditorInspector::refreshClampedHeightOfInspector));
}

void LevelEditorInspector::OnDestroy() {
  for (LevelEditorEventListener& listener : _listeners) listener.Stop();
}

engine::RectTransform* LevelEditorInspector::GetRowContainer() const {
  return CustomFieldContainer ? CustomFieldContainer->rectTransform() : nullptr;
}

// Returns null both for an empty selection and for several objects. The buffer is a member because
// Update calls this every frame, and its storage can be reused.
ObjectPlacedInLevel* LevelEditorInspector::singleSelectedObject() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return nullptr;
  placement->GetSelectedSceneObjects(_selectionBuffer);
  return _selectionBuffer.size() == 1 ? _selectionBuffer.front() : nullptr;
}

void LevelEditorInspector::addHeightOf(const engine::RectTransform& row) {
  _heightFromFields += InspectorRowParts::MinHeightOf(row);
}

// Brings the whole inspector in line with the selection. The order matters: the panel is activated
// first, old rows go before new ones come, and the height is worked out only after every row has
// been added.
void LevelEditorInspector::refreshVisibility(bool resetScrollPosition) {
  ObjectPlacedInLevel* placed = singleSelectedObject();
  if (placed == nullptr) {
    gameObject()->SetActive(false);
    const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
    // The colour picker stays open if the selection is empty only for a moment and something is
    // about to be selected again.
    if (placement == nullptr || !placement->IsGoingToReselectSomething()) CustomInspectorColorField::HideColorPicker();
    return;
  }
  // Must come before the height is applied, because refreshClampedHeightOfInspector does nothing
  // on an inactive panel.
  gameObject()->SetActive(true);
  // A selected child can only be rotated here. Its panel monitors the child's transform, and the
  // inspector shrinks to its unexpanded height without building rows.
  if (placed->HasChildTransformSelected()) {
    if (PositionPanel) PositionPanel->gameObject()->SetActive(false);
    if (ScalePanel) ScalePanel->gameObject()->SetActive(false);
    if (RotationPanel) {
      RotationPanel->gameObject()->SetActive(true);
      RotationPanel->SetObjectToMonitor(placed, placed->GetSelectedChildOrRootTransform());
    }
    _totalFieldEditorHeight = UnexpandedPanelHeight;
    refreshClampedHeightOfInspector();
    return;
  }

  // The null override also releases the rotation panel from a child transform it may have
  // monitored before.
  for (InspectorVector3Panel* panel : {PositionPanel.get(), RotationPanel.get(), ScalePanel.get()})
    if (panel != nullptr) panel->SetObjectToMonitor(placed, nullptr);
  const auto* restriction = placed->GetComponent<LevelEditorToolRestriction>();
  const auto* rotationOverride = placed->GetComponent<LevelEditorToolRestrictionOverride>();
  // This permission outranks the tool restriction: with Rotate restricted but custom rotation
  // allowed, the rotation panel still shows. An object without a restriction component shows all
  // three panels.
  const bool customRotation = rotationOverride != nullptr && rotationOverride->AllowCustomRotation;
  if (PositionPanel)
    PositionPanel->gameObject()->SetActive(restriction == nullptr ||
                                           !restriction->IsToolRestricted(LevelEditorToolType::Move));
  if (RotationPanel)
    RotationPanel->gameObject()->SetActive(restriction == nullptr || customRotation ||
                                           !restriction->IsToolRestricted(LevelEditorToolType::Rotate));
  if (ScalePanel)
    ScalePanel->gameObject()->SetActive(restriction == nullptr ||
                                        !restriction->IsToolRestricted(LevelEditorToolType::Scale));
  _wasCustomRotationAllowedLastFrame = customRotation;

  engine::RectTransform* container = GetRowContainer();
  // The picker can outlive this rebuild when the material uses a custom colour, so the old colour
  // rows let go of it before they are destroyed.
  if (container != nullptr)
    for (CustomInspectorColorField* colour :
         container->gameObject()->GetComponentsInChildren<CustomInspectorColorField>(true))
      colour->DetachFromPicker();
  const auto* material = placed->GetComponent<ReplaceMaterial>();
  if (material == nullptr || !material->IsUsingCustomColor()) CustomInspectorColorField::HideColorPicker();

  if (container != nullptr) {
    // The loop runs over a copy, so it does not depend on the container's own child list while
    // rows are being removed.
    std::vector<engine::Transform*> rows(container->children().begin(), container->children().end());
    for (engine::Transform* row : rows) {
      // Out of the layout at once; destroyed at the end of the frame.
      row->gameObject()->SetActive(false);
      engine::Destroy(row->gameObject());
    }
  }
  // Both totals start over with each rebuild; renderCustomInspectorValue raises the first for a
  // value that gets no row and the second for one that does.
  _numHiddenFields = 0;
  _heightFromFields = 0.0f;

  const std::vector<std::shared_ptr<CustomInspectorValue>>& values = placed->GetCustomInspectorValues();
  std::shared_ptr<CustomInspectorValue> sectionMember;
  for (const std::shared_ptr<CustomInspectorValue>& value : values) {
    // The section member value is held back so that its row comes after the method buttons instead
    // of in list order.
    if (value->ClassName == kSectionMemberClass) {
      sectionMember = value;
      continue;
    }
    renderCustomInspectorValue(value);
  }
  const bool animating = LevelEditorAnimationManager::HasSelectedAnimation();
  const std::vector<LevelEditorMethod>& methods = placed->GetLevelEditorMethods();
  if (container != nullptr) {
    for (const LevelEditorMethod& method : methods) {
      if (method.OnlyShowInInspectorIfAnimating && !animating) continue;
      LevelEditorMethodButton* button = LevelEditorMethodButton::Create(container);
      button->Initialize(method);
      addHeightOf(*static_cast<engine::RectTransform*>(button->transform()));
    }
    // This row needs both a selected animation and at least one method that an animation can call.
    if (animating && !placed->GetMethodsCalledFromAnimation().empty()) {
      auto* row = CustomInspectorMethodCalledFromAnimationDropdown::Create(container);
      row->Initialize(placed, placed->GetMethodsCalledFromAnimation());
      addHeightOf(*static_cast<engine::RectTransform*>(row->transform()));
    }
  }
  if (sectionMember) renderCustomInspectorValue(sectionMember);

  int count = static_cast<int>(values.size() + methods.size()) - _numHiddenFields;
  const auto* description = placed->GetComponent<LevelEditorComponentDescription>();
  if (description != nullptr && container != nullptr) {
    CustomInspectorDescriptionBox* box = CustomInspectorDescriptionBox::Create(container);
    box->RenderDescription(description->Description);
    ++count;
    // The description counts with its text height, not with a layout minimum as the other rows do.
    _heightFromFields += box->GetTextHeight();
  }
  const float spacing = CustomFieldContainer ? CustomFieldContainer->spacing() : 0.0f;
  const float padding = CustomFieldContainer ? static_cast<float>(CustomFieldContainer->padding().vertical()) : 0.0f;
  // For example, six counted rows of 30 with a spacing of 4 and a padding of 4 at top and bottom
  // add 180 + 20 + 8 = 208 to the unexpanded height.
  _totalFieldEditorHeight =
      spacing * static_cast<float>(count - 1) + UnexpandedPanelHeight + _heightFromFields + padding;
  refreshClampedHeightOfInspector();
  // A vertical position of 1 is the top of the list.
  if (resetScrollPosition && CustomValuesScrollRect) CustomValuesScrollRect->SetVerticalNormalizedPosition(1.0f);
  if (CustomValuesScrollRect) CustomValuesScrollRect->gameObject()->SetActive(count > 0);
}

// Picks the row type for one value, creates it and adds its height. The switch leaves row null
// where no special row fits, and the plain input field after it serves those cases. A value that
// must not show returns early and is counted as hidden, which keeps the spacing sum right.
void LevelEditorInspector::renderCustomInspectorValue(const std::shared_ptr<CustomInspectorValue>& value) {
  engine::RectTransform* container = GetRowContainer();
  if (!value || container == nullptr) return;
  if (value->ShouldHideFromInspector()) {
    ++_numHiddenFields;
    return;
  }
  engine::Behaviour* row = nullptr;
  switch (value->Kind()) {
    case CustomInspectorValueKind::Int: {
      // The cast relies on Kind() naming the value's real class, as no check is made here.
      const auto* number = static_cast<const CustomInspectorIntValue*>(value.get());
      if (number->HasADropdown(value->FieldName)) {
        // Having a dropdown and showing it are separate questions: a dropdown that is not to show
        // hides the value altogether and does not fall back to an input field.
        if (!number->ShouldShowDropdown(value->FieldName)) {
          ++_numHiddenFields;
          return;
        }
        auto* dropdown = CustomInspectorDropdownField::Create(container);
        dropdown->Initialize(value);
        row = dropdown;
      }
      break;
    }
    case CustomInspectorValueKind::Bool: {
      auto* box = CustomInspectorCheckBox::Create(container);
      box->Initialize(value);
      row = box;
      break;
    }
    case CustomInspectorValueKind::Color: {
      auto* colour = CustomInspectorColorField::Create(container);
      colour->Initialize(value);
      row = colour;
      break;
    }
    case CustomInspectorValueKind::String: {
      const auto* text = static_cast<const CustomInspectorStringValue*>(value.get());
      const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
      // Without a data manager the level counts as an arena, so a "LevelID" value gets no level
      // selector.
      const bool arena = levels == nullptr || levels->GetLevelType() == LevelType::ArenaLevel;
      // The order decides when several cases apply: a dropdown wins over the level selector, and
      // that over the toggle list. A string matching none of them gets the plain input.
      if (text->HasADropdown(value->FieldName)) {
        if (!text->ShouldShowDropdown(value->FieldName)) {
          ++_numHiddenFields;
          return;
        }
        auto* dropdown = CustomInspectorDropdownField::Create(container);
        dropdown->Initialize(value);
        row = dropdown;
      } else if (value->FieldName == "LevelID" && !arena) {
        auto* selector = CustomInspectorLevelSelectorField::Create(container);
        selector->Initialize(value);
        row = selector;
      } else if (text->HasStringToggleList()) {
        auto* list = CustomInspectorStringToggleListDisplay::Create(container);
        list->Initialize(value);
        row = list;
      }
      break;
    }
    // Floats have no special row and go straight to the input field below.
    case CustomInspectorValueKind::Float: break;
  }
  if (row == nullptr) {
    auto* input = CustomInspectorInputField::Create(container);
    input->Initialize(value);
    row = input;
  }
  // Measured after Initialize, so that a minimum height set there would be included.
  addHeightOf(*static_cast<engine::RectTransform*>(row->transform()));
}

void LevelEditorInspector::refreshClampedHeightOfInspector() {
  if (!gameObject()->activeInHierarchy()) return;
  // Rows beyond the maximum height do not enlarge the panel; they are reached by scrolling. The
  // unclamped total is kept, so a changed limit can be applied without a rebuild.
  const float height = std::min(_totalFieldEditorHeight, ExpandedPanelMaxHeight);
  auto* rect = static_cast<engine::RectTransform*>(transform());
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Lets a row that changes size correct the totals without a rebuild: growing from 30 to 78 passes
// 48, shrinking back passes -48. The clamp is applied to the new total, so the panel itself may
// stay the same size.
void LevelEditorInspector::AdjustTotalHeight(float fieldGrowthY) {
  _heightFromFields += fieldGrowthY;
  _totalFieldEditorHeight += fieldGrowthY;
  refreshClampedHeightOfInspector();
}

void LevelEditorInspector::Update() {
  ObjectPlacedInLevel* placed = singleSelectedObject();
  if (placed == nullptr) return;
  if (NameLabel) {
    // Built in a kept buffer and set only when it differs: a steady frame allocates nothing.
    _shownName.assign(placed->GetDisplayName());
    // With a child selected, the name reads as object, " : ", child.
    if (placed->HasChildTransformSelected()) {
      _shownName += " : ";
      _shownName += placed->GetSelectedChildOrRootTransform()->gameObject()->name();
    }
    if (NameLabel->text() != _shownName) NameLabel->SetText(_shownName);
  }
  if (const auto* rotationOverride = placed->GetComponent<LevelEditorToolRestrictionOverride>())
    if (rotationOverride->AllowCustomRotation != _wasCustomRotationAllowedLastFrame) {
      refreshVisibility(true);
      // refreshVisibility returns before storing this when a child is selected. Without the line
      // here the difference would remain, and the inspector would refresh every frame.
      _wasCustomRotationAllowedLastFrame = rotationOverride->AllowCustomRotation;
    }
}
