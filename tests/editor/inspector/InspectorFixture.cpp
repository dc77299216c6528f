/*
 * Registers the templates the inspector tests place and ties the lamp component's members to the
 * level editor's fields. The field list gives each member its bounds and options, and the
 * templates build a lamp from a collider and its components when a test places one. The fixture's
 * set-up calls RegisterLamp before it places the lamp, since the template has to be known by then.
 */
#include "tests/editor/inspector/InspectorFixture.h"

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "levels/triggers/SectionMember.h"

namespace inspectortests {

// The inspector's rows come out in the order of this list, with the method's button after them, so
// moving an entry changes the row order the tests expect.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(Lamp, void,
                                  ({VORNAK_FIELD(Lamp, Range, IncludeInLevelEditor::Range(0.0f, 10.0f)),
                                    VORNAK_FIELD(Lamp, Glow, IncludeInLevelEditor::Plain().Animated()),
                                    VORNAK_FIELD(Lamp, Bulbs, IncludeInLevelEditor::Range(1.0f, 4.0f)),
                                    VORNAK_FIELD(Lamp, Title, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Lamp, Note, IncludeInLevelEditor::Plain().NoValidation()),
                                    VORNAK_FIELD(Lamp, Colours, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Lamp, Wired, IncludeInLevelEditor::Plain().ChangesVisibility()),
                                    VORNAK_FIELD(Lamp, Mode, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Lamp, LevelID, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Lamp, Tint, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_INSPECTOR_METHOD(Lamp, Flash, IncludeInLevelEditor{})}))

void RegisterLamp() {
  engine::Template::Register(engine::Template(kLamp, [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<Lamp>();
  }));
  // SectionMember and the description are what set this lamp apart; its description row comes last
  // in the inspector.
  engine::Template::Register(
      engine::Template(kSectionedLamp, [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<SectionMember>();
        root.AddComponent<Lamp>();
        root.AddComponent<LevelEditorComponentDescription>()->Description = "A lamp that lights its sections.";
      }));
}

}  // namespace inspectortests
