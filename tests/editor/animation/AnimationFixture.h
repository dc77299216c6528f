#pragma once
// The level editor with its animation manager, an animation placed under the
// level root, and a placeable prop whose values and methods animations can
// drive: an animatable float and bool, and two methods callable from
// animations that write their names to a shared log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/LevelEditorFields.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace animationtests {

inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

class Prop : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float Height = 1.0f;
  bool Lit = false;
  void First() { CallLog().push_back("First"); }
  void Second() { CallLog().push_back("Second"); }
  void Always() { CallLog().push_back("Always"); }
  VORNAK_LEVEL_EDITOR_FIELDS(Prop)
};

inline const LevelEditorFieldTable& Prop::LevelEditorFields() {
  static const LevelEditorFieldTable table{"Prop",
                                           &leveleditorfields::TableOf<void>,
                                           {VORNAK_FIELD(Prop, Height, IncludeInLevelEditor::Plain().Animated()),
                                            VORNAK_FIELD(Prop, Lit, IncludeInLevelEditor::Plain().Animated())},
                                           {VORNAK_ANIMATION_METHOD(Prop, First, CallFromAnimation{}),
                                            VORNAK_ANIMATION_METHOD(Prop, Second, CallFromAnimation{}),
                                            VORNAK_ANIMATION_METHOD(Prop, Always, CallFromAnimation{true})}};
  return table;
}

constexpr const char* kProp = "AnimationTests/Prop";

}  // namespace animationtests

class AnimationFixture : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    LevelObjectTemplates::RegisterAll();
    engine::Template::Register(
        engine::Template(animationtests::kProp, [](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<engine::BoxCollider>();
          root.AddComponent<animationtests::Prop>();
        }));
    animationtests::CallLog().clear();
    manager = engine::GameObject::Create("Animations")->AddComponent<LevelEditorAnimationManager>();
    manager->Initialize();
  }

  // An animation placed under the editor's level root (started on the next frame).
  LevelEditorAnimation* NewAnimation(const std::string& name = "Door") {
    ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::Animation, {0.0f, 0.0f, 0.0f});
    auto* animation = placed->GetComponent<LevelEditorAnimation>();
    animation->AnimationName = name;
    animation->SetTracks({});
    return animation;
  }
  ObjectPlacedInLevel* NewProp(const engine::Vector3& at) { return Place(animationtests::kProp, at); }

  LevelEditorAnimationManager* manager = nullptr;
};
