/*
 * Builds the tag pop-up from three nested levels, selector, category list and tag button, and
 * passes a click back up through them. Show clears the old lists and instantiates one list per
 * collection; each list then instantiates one button per tag, and every level keeps a reference to
 * the one above. A click travels from the button to its list and on to the selector, which closes
 * and runs the callback given to Show. The callback lives only from Show to Hide, so closing
 * without a choice reports nothing.
 */
#include "editor/dialogs/LevelTagSelector.h"

#include <vector>

#include "editor/files/LevelEditorDialogueManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  // The loop walks its own copy of the child list, because destroying a child immediately can
  // change the parent's list during the walk.
  const std::vector<engine::Transform*> children = parent->children();
  for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
}

}  // namespace

// ---- a tag's button

void LevelTagButton::Build(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::LayoutElement>();
  engine::Button* button = UIFactory::MakeButton("Button", rect);
  engine::Text* label = UIFactory::FindLabel(button->gameObject());
  // A tag shows exactly as written; angle brackets in it are not read as markup.
  if (label != nullptr) label->SetSupportRichText(false);
  UIFactory::ApplyLayout(*rect, "level_tag_button");
  auto* tag = UIFactory::Make<LevelTagButton>(rect, [&](LevelTagButton& b) { b.TagLabel = label; });
  // Bound last, since the listener needs the component that Make has just returned. The tag itself
  // arrives later, through Initialize.
  button->onClick.AddListener(Click::Bind(tag, &LevelTagButton::OnButtonClicked));
}

// The tag is kept apart from the label, so a click reports the right tag even when there is no
// label to show it.
void LevelTagButton::Initialize(const std::string& tag, LevelTagCategoryList* ownerCategoryList) {
  _tag = tag;
  _owner = ownerCategoryList;
  if (TagLabel) TagLabel->SetText(tag);
}

// Without a live owner the click is ignored.
void LevelTagButton::OnButtonClicked() {
  if (LevelTagCategoryList* owner = _owner.get()) owner->OnTagSelected(_tag);
}

// ---- a collection's list

void LevelTagCategoryList::Build(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::LayoutElement>();
  engine::Text* name = UIFactory::Label("CategoryNameLabel", rect);
  name->SetSupportRichText(false);
  engine::RectTransform* tags = UIFactory::Rect("TagContainer", rect);
  auto* grid = tags->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  grid->SetSpacing(6.0f);
  grid->SetChildForceExpandWidth(false);
  UIFactory::ApplyLayout(*rect, "level_tag_category");
  UIFactory::Make<LevelTagCategoryList>(rect, [&](LevelTagCategoryList& list) {
    // Only the template is set here; the buttons are made in Initialize, once the collection is
    // known.
    list.TagButtonTemplate = engine::Template("UI/LevelTagButton", &LevelTagButton::Build);
    list.TagContainer = tags;
    list.CategoryNameLabel = name;
  });
}

// Expects a freshly instantiated list: buttons are added to the container without clearing it, so
// a second call would append to the first set. A collection with three tags gives three buttons,
// and an empty one shows just its name. The name is set before the container check, so it appears
// even if no button can be made.
void LevelTagCategoryList::Initialize(const LevelDialogueTagCollection& collection, LevelTagSelector* ownerSelector) {
  _ownerSelector = ownerSelector;
  if (CategoryNameLabel) CategoryNameLabel->SetText(collection.CollectionName);
  if (!TagContainer || !TagButtonTemplate.valid()) return;
  for (const std::string& tag : collection.Tags) {
    engine::GameObject* object = engine::Instantiate(TagButtonTemplate, TagContainer.get());
    if (auto* button = object != nullptr ? object->GetComponent<LevelTagButton>() : nullptr)
      button->Initialize(tag, this);
  }
}

// A relay only: the list neither keeps the choice nor closes anything, as that is the selector's
// part.
void LevelTagCategoryList::OnTagSelected(const std::string& tag) {
  if (LevelTagSelector* selector = _ownerSelector.get()) selector->OnlevelTagSelected(tag);
}

// ---- the selector

LevelTagSelector* LevelTagSelector::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LevelTagSelector", parent);
  engine::RectTransform* window = UIFactory::Panel("Window", root)->rectTransform();
  UIFactory::Label("TitleLabel", window, LocalizationManager::GetTranslatedString("Dialogue tag"));
  engine::RectTransform* categories = UIFactory::Rect("CategoryContainer", window);
  auto* column = categories->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(8.0f);
  column->SetChildForceExpandHeight(false);
  engine::Button* close =
      UIFactory::MakeButton("CloseButton", window, LocalizationManager::GetTranslatedString("Exit"));
  UIFactory::ApplyLayout(*root, "level_tag_selector");
  auto* selector = UIFactory::Make<LevelTagSelector>(root, [&](LevelTagSelector& s) {
    s.LevelTagCategoryListTemplate = engine::Template("UI/LevelTagCategoryList", &LevelTagCategoryList::Build);
    s.CategoryContainer = categories;
  });
  // The close button shares Hide with a completed choice, so cancelling drops the callback without
  // running it.
  close->onClick.AddListener(Click::Bind(selector, &LevelTagSelector::Hide));
  return selector;
}

// Callers must check for null: there may be no editor interface, or one without a selector.
LevelTagSelector* LevelTagSelector::Current() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->LevelTagSelector.get() : nullptr;
}

void LevelTagSelector::Show(const Callback& selectedCallback) {
  gameObject()->SetActive(true);
  // Lists are rebuilt at every opening, so they follow the dialogue manager's present collections
  // and never pile up. If the manager, container or template is missing, the selector still opens,
  // but empty.
  destroyChildren(CategoryContainer.get());
  const LevelEditorDialogueManager* dialogue = LevelEditorDialogueManager::Instance();
  if (dialogue != nullptr && CategoryContainer && LevelTagCategoryListTemplate.valid()) {
    for (const LevelDialogueTagCollection& collection : dialogue->GetLevelDialogueTagCollections()) {
      engine::GameObject* object = engine::Instantiate(LevelTagCategoryListTemplate, CategoryContainer.get());
      if (auto* list = object != nullptr ? object->GetComponent<LevelTagCategoryList>() : nullptr)
        list->Initialize(collection, this);
    }
  }
  // Replaces the callback of an earlier Show that was not answered.
  _selectedCallback = selectedCallback;
}

void LevelTagSelector::Hide() {
  _selectedCallback = nullptr;
  gameObject()->SetActive(false);
}

void LevelTagSelector::OnlevelTagSelected(const std::string& tag) {
  // Closed first: the callback may open the selector again.
  const Callback callback = _selectedCallback;
  // Hide clears the member, hence the copy above. If the callback calls Show, the new callback
  // stays in place, because nothing after this line touches the member.
  Hide();
  if (callback) callback(tag);
}

bool LevelTagSelector::IsOpen() const { return gameObject()->activeSelf(); }
