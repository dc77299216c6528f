#pragma once
// The pop-up from which a level maker picks a dialogue tag for a level or a
// challenge's level: one list per tag collection of the dialogue manager,
// each with a button per tag. It opens with the caller's callback, hands it
// the chosen tag and closes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class LevelDialogueTagCollection;
class LevelTagCategoryList;
class LevelTagSelector;

// One tag's button.
class LevelTagButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TagLabel;

  static void Build(engine::GameObject& root, const engine::TemplateValues& values);

  void Initialize(const std::string& tag, LevelTagCategoryList* ownerCategoryList);
  void OnButtonClicked();
  const std::string& Tag() const { return _tag; }

 private:
  std::string _tag;
  engine::Ref<LevelTagCategoryList> _owner;
};

// One collection: its name over its tags' buttons.
class LevelTagCategoryList : public engine::Behaviour {
 public:
  engine::Template TagButtonTemplate;
  engine::Ref<engine::RectTransform> TagContainer;
  engine::Ref<engine::Text> CategoryNameLabel;

  static void Build(engine::GameObject& root, const engine::TemplateValues& values);

  void Initialize(const LevelDialogueTagCollection& collection, LevelTagSelector* ownerSelector);
  void OnTagSelected(const std::string& tag);

 private:
  engine::Ref<LevelTagSelector> _ownerSelector;
};

class LevelTagSelector : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void(std::string)>;

  engine::Template LevelTagCategoryListTemplate;
  engine::Ref<engine::RectTransform> CategoryContainer;

  static LevelTagSelector* Create(engine::RectTransform* parent);
  // The selector of the editor's screen, or null.
  static LevelTagSelector* Current();

  // Opens with one list per tag collection, in the dialogue manager's order.
  void Show(const Callback& selectedCallback);
  void Hide();
  // The tag was picked: the selector closes and the callback gets it (when there is one).
  void OnlevelTagSelected(const std::string& tag);
  bool IsOpen() const;

 private:
  Callback _selectedCallback;
};
