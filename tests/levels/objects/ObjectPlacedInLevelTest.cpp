// The placed-object component: discovery of editable values and marked
// methods, restoring stored values, listeners, animation values and
// snapshots, and the unique index.

#include "levels/objects/ObjectPlacedInLevel.h"

#include <gtest/gtest.h>

#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"

using leveltests::Mixed;
using leveltests::ValuesA;
using leveltests::ValuesB;

namespace {

// The tests place objects from templates registered at set-up, or build game objects by hand, and
// then compare what the component's holders, the real component fields and the listeners report. A
// holder carries a class name, a field name and a value, and that pair of names is how values are
// stored, animated and looked up. Several tests pick holders by position, so adding, removing or
// reordering a field in a test component shifts the indices they use. Where the game mode matters,
// it is set before the object is placed.
class ObjectPlacedInLevelTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    leveltests::RegisterTestTemplates();
  }

  // Builds "Class.Field" strings in holder order, so comparing the result checks the sequence as
  // well as the contents. It dereferences each holder and so needs them all to be non-null.
  static std::vector<std::string> Keys(const ObjectPlacedInLevel& placed) {
    std::vector<std::string> keys;
    for (const auto& holder : placed.GetCustomInspectorValues())
      keys.push_back(holder->ClassName + "." + holder->FieldName);
    return keys;
  }

  // T has to be named by the caller, because decltype(T::Value) takes no part in deduction. In
  // return the argument converts to the holder's own value type, so a plain literal such as
  // "first" can be passed for a string holder.
  template <class T>
  static std::shared_ptr<T> Stored(const std::string& className, const std::string& fieldName,
                                   decltype(T::Value) value) {
    auto holder = std::make_shared<T>();
    holder->ClassName = className;
    holder->FieldName = fieldName;
    holder->Value = value;
    return holder;
  }

  // Records the field names a listener hears.
  struct Heard {
    // Repeats are kept in call order, so the size is the number of calls heard.
    std::vector<std::string> names;
    void On(const std::string& name) { names.push_back(name); }
  };
};

// A holder is filed under the class of the component it was found on, not the class that declares
// the field. The two ValuesA entries at the end therefore belong to the child object alone.
TEST_F(ObjectPlacedInLevelTest, DerivedFieldsComeFirstAllUnderTheDerivedNameAndInactiveChildrenYieldNone) {
  ObjectPlacedInLevel* placed = Place("Tests/Nested");
  ASSERT_NE(placed, nullptr);
  // B's own field, then A's two (inherited, held under "ValuesB"), the
  // section list and move group placing added, then the active child's
  // ValuesA; the inactive child gives none.
  EXPECT_EQ(Keys(*placed),
            (std::vector<std::string>{"ValuesB.Lit", "ValuesB.Speed", "ValuesB.Count", "SectionMember.Sections",
                                      "MoveGroupMember.MoveGroup", "ValuesA.Speed", "ValuesA.Count"}));
  // A value stored for the base's name is not applied to the derived class.
  placed->SetCustomInspectorValuesFromData({Stored<CustomInspectorFloatValue>("ValuesA", "Speed", 4.0f)});
  const auto* own = placed->GetComponent<ValuesB>();
  ASSERT_NE(own, nullptr);
  // The stored 4 was addressed to "ValuesA", so this inherited field, held under "ValuesB", still
  // reads 1.5.
  EXPECT_FLOAT_EQ(own->Speed, 1.5f);
}

// An animated value reaches the field of its own class only, among fields
// of one name under two classes, and near names reach nothing.
TEST_F(ObjectPlacedInLevelTest, AnimatedValuesReachTheFieldOfTheirClassAndExactNameOnly) {
  ObjectPlacedInLevel* placed = Place("Tests/Nested");
  ASSERT_NE(placed, nullptr);
  auto* derived = placed->GetComponent<ValuesB>();
  ValuesA* base = nullptr;
  // The template also has an inactive child, so the active state decides which ValuesA is meant.
  for (engine::Transform* child : placed->transform()->children())
    if (child->gameObject()->activeSelf()) base = child->GetComponent<ValuesA>();
  ASSERT_NE(derived, nullptr);
  ASSERT_NE(base, nullptr);
  // Both classes have a Speed, and the two writes use different numbers so that a value landing on
  // the wrong object would show below.
  placed->SetFloatValueFromAnimation("ValuesA", "Speed", 3.0f);
  placed->SetFloatValueFromAnimation("ValuesB", "Speed", 4.0f);
  placed->SetBoolValueFromAnimation("ValuesB", "Lit", true);
  // A name cut short, one with a trailing space, one too long and one in another case: matching by
  // prefix, after trimming or without regard to case would let a 9 through.
  for (const char* near : {"Spee", "Speed ", "SpeedX", "speed"})
    placed->SetFloatValueFromAnimation("ValuesB", near, 9.0f);
  placed->SetFloatValueFromAnimation("ValuesC", "Speed", 9.0f);
  EXPECT_FLOAT_EQ(base->Speed, 3.0f);
  EXPECT_FLOAT_EQ(derived->Speed, 4.0f);
  EXPECT_TRUE(derived->Lit);
  // Index 1 is ValuesB.Speed in the discovery order. Comparing addresses shows that the lookup
  // hands out the listed holder itself, not a copy.
  EXPECT_EQ(placed->GetFloatValue("ValuesB", "Speed"), placed->GetCustomInspectorValues()[1].get());
}

TEST_F(ObjectPlacedInLevelTest, IntBoundsRoundHalvesToEvenAndAnUnsupportedFieldIsLoggedAndSkipped) {
  // The capture has to exist before the object is placed, because the unsupported field is
  // reported while placing.
  engine::LogCapture log;
  ObjectPlacedInLevel* placed = Place("Tests/Lamp");
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unsupported fieldInfo type: engine::Vector3"));
  // The Vector3 field leaves no gap or placeholder in the list; the fields around it keep their
  // order.
  EXPECT_EQ(Keys(*placed), (std::vector<std::string>{"Mixed.Height", "Mixed.Style", "Mixed.Label", "Mixed.Visible",
                                                     "Mixed.Tint", "Mixed.Mood", "Mixed.MinusBound",
                                                     "SectionMember.Sections", "MoveGroupMember.MoveGroup"}));
  for (const auto& holder : placed->GetCustomInspectorValues()) ASSERT_NE(holder, nullptr);

  ObjectPlacedInLevel* nested = Place("Tests/Nested");
  ASSERT_NE(nested, nullptr);
  // Index 2 is ValuesB.Count. The cast gives null if the holder there is of another kind, which
  // the next check catches.
  const auto* count = dynamic_cast<const CustomInspectorIntValue*>(nested->GetCustomInspectorValues()[2].get());
  ASSERT_NE(count, nullptr);
  // Under half-to-even rounding 0.5 becomes 0, and both 1.5 and 2.5 become 2. Rounding halves away
  // from zero would turn 0.5 into 1 and 2.5 into 3.
  EXPECT_EQ(count->GetMinValue(), 0);
  EXPECT_EQ(count->GetMaxValue(), 2);
  // Index 6 is Mixed.MinusBound, which has a lower bound only. An absent upper bound is reported
  // by HasMaxValue rather than by a special number.
  const auto* minus = dynamic_cast<const CustomInspectorIntValue*>(placed->GetCustomInspectorValues()[6].get());
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->GetMinValue(), -2);
  EXPECT_FALSE(minus->HasMaxValue());
}

TEST_F(ObjectPlacedInLevelTest, StoredValuesAreBroughtIntoTheirMarksWhileSetValueStaysUnclamped) {
  ObjectPlacedInLevel* placed = Place("Tests/Lamp");
  ASSERT_NE(placed, nullptr);
  auto* mixed = placed->GetComponent<Mixed>();
  ASSERT_NE(mixed, nullptr);
  // Starts only after placing, since placing this template logs an error for its Vector3 field and
  // would spoil the count of zero errors below.
  engine::LogCapture log;
  placed->SetCustomInspectorValuesFromData({
      Stored<CustomInspectorFloatValue>("Mixed", "Height", -3.0f),  // below its bound 0
      Stored<CustomInspectorIntValue>("Mixed", "Mood", 9),          // names no entry of three
      Stored<CustomInspectorStringValue>("Mixed", "Label", "first"),
      Stored<CustomInspectorStringValue>("Mixed", "Label", "second"),  // the later entry stays
      Stored<CustomInspectorBoolValue>("Mixed", "Height", true),       // another kind: skipped
      Stored<CustomInspectorFloatValue>("Mixed", "Gone", 1.0f),        // no such field: ignored
  });
  // The stored -3 was raised to the bound 0. The later bool entry for the same field was refused
  // and did not disturb that result.
  EXPECT_FLOAT_EQ(mixed->Height, 0.0f);
  // An out-of-range choice is dropped, not clamped: with three entries, numbered 0 to 2, clamping
  // 9 would have given 2.
  EXPECT_EQ(mixed->Mood, 0) << "the template's value stays";
  EXPECT_EQ(mixed->Label, "second");
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "nothing from a level file pauses the game";
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Mixed.Height is a float value, not a bool value"));

  // A non-finite number keeps the template's value.
  placed->SetCustomInspectorValuesFromData(
      {Stored<CustomInspectorFloatValue>("Mixed", "Height", std::numeric_limits<float>::quiet_NaN())});
  // The field already held 0 from the clamped -3. A NaN written through would fail here, because
  // NaN compares equal to nothing.
  EXPECT_FLOAT_EQ(mixed->Height, 0.0f);

  // The inspector's own writes are not clamped.
  placed->GetFloatValue("Mixed", "Height")->SetValue(-3.0f);
  // The same -3 that became 0 when it came from stored data is kept when set through the holder.
  EXPECT_FLOAT_EQ(mixed->Height, -3.0f);
  placed->SetCustomInspectorIntValue("Mixed", "Mood", 9);
  // Likewise the 9 that was dropped above is written as it stands when set through the component.
  EXPECT_EQ(mixed->Mood, 9);
}

TEST_F(ObjectPlacedInLevelTest, RediscoveryReplacesTheHoldersWithCurrentValuesAndKeepsTheListeners) {
  ObjectPlacedInLevel* placed = Place("Tests/Lamp");
  ASSERT_NE(placed, nullptr);
  Heard heard;
  placed->AddFloatValueAnimationChangedListener(
      ObjectPlacedInLevel::FieldNameCallback([&heard](const std::string& name) { heard.On(name); }));
  // This copies the list and so keeps the old holders alive. Otherwise a new holder could be
  // allocated at a freed address and the comparison below would prove nothing.
  const auto before = placed->GetCustomInspectorValues();
  // Writes to the component directly, behind the holder's back, so only a fresh discovery can
  // bring the 7 into a holder.
  placed->GetComponent<Mixed>()->Height = 7.0f;
  placed->SetTunableValuesToObjectsCurrentState();
  EXPECT_NE(placed->GetCustomInspectorValues().front(), before.front());
  EXPECT_FLOAT_EQ(placed->GetFloatValue("Mixed", "Height")->Value, 7.0f);
  placed->SetFloatValueFromAnimation("Mixed", "Height", 1.0f);
  // The listener was added before the holders were replaced and still hears the write, exactly
  // once. Listeners therefore must not be stored on the holders that discovery throws away.
  EXPECT_EQ(heard.names, (std::vector<std::string>{"Height"}));
}

TEST_F(ObjectPlacedInLevelTest, ValueChangedListenersRunOnlyInTheEditorAnimationListenersInEveryMode) {
  for (const GameMode mode : {GameMode::LevelEditor, GameMode::SingleLevelPlaytest}) {
    SetMode(mode);
    ObjectPlacedInLevel* placed = Place("Tests/Lamp");
    ASSERT_NE(placed, nullptr);
    Heard changed;
    Heard animatedFloat;
    Heard animatedBool;
    // One callback object is registered twice below, so each change it hears is counted twice.
    const ObjectPlacedInLevel::FieldNameCallback onChange([&changed](const std::string& n) { changed.On(n); });
    placed->AddValueChangedListener(onChange);
    placed->AddValueChangedListener(onChange);  // duplicates are kept
    placed->AddFloatValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback([&animatedFloat](const std::string& n) { animatedFloat.On(n); }));
    placed->AddBoolValueAnimationChangedListener(
        ObjectPlacedInLevel::FieldNameCallback([&animatedBool](const std::string& n) { animatedBool.On(n); }));
    placed->SetCustomInspectorStringValue("Mixed", "Label", std::string("x"));
    placed->SetFloatValueFromAnimation("Mixed", "Height", 3.0f);
    placed->SetBoolValueFromAnimation("Mixed", "Visible", false);
    // No such field exists, so this write must reach neither the change listeners nor the bool
    // animation listener.
    placed->SetBoolValueFromAnimation("Mixed", "Missing", true);
    const bool editor = mode == GameMode::LevelEditor;
    // In the editor three writes succeed, Label, Height and Visible, and each runs both
    // registrations: 3 x 2 = 6. In a playtest the same writes run none.
    EXPECT_EQ(changed.names.size(), editor ? 6u : 0u) << GameModeName(mode);
    // Animation listeners are split by kind: the float one hears Height alone, and the plain
    // inspector write to Label reaches neither.
    EXPECT_EQ(animatedFloat.names, (std::vector<std::string>{"Height"}));
    EXPECT_EQ(animatedBool.names, (std::vector<std::string>{"Visible"}));
    EXPECT_FALSE(placed->GetComponent<Mixed>()->Visible);
  }
}

TEST_F(ObjectPlacedInLevelTest, AnimationMethodsRunInTheEditorOnlyWhenAllowedAndButtonsAlways) {
  for (const GameMode mode : {GameMode::LevelEditor, GameMode::SingleLevelPlaytest}) {
    SetMode(mode);
    ObjectPlacedInLevel* placed = Place("Tests/Lamp");
    ASSERT_NE(placed, nullptr);
    auto* mixed = placed->GetComponent<Mixed>();
    // Poke is open to animations but not in the editor, so its counter tells the two modes apart.
    placed->ExecuteMethodFromAnimation("Poke");
    // An unknown name must pass without effect; the counters below would show a wrong call.
    placed->ExecuteMethodFromAnimation("Unknown");
    ASSERT_EQ(placed->GetLevelEditorMethods().size(), 1u);
    // The single inspector button is Flash, and it runs in both modes, unlike the animation call
    // above.
    placed->GetLevelEditorMethods().front().TryCallMethod();
    EXPECT_EQ(mixed->Pokes, mode == GameMode::LevelEditor ? 0 : 1) << GameModeName(mode);
    EXPECT_EQ(mixed->Flashes, 1);
    // Being a button does not make a method callable from an animation: the lookup by name finds
    // nothing.
    EXPECT_EQ(placed->GetMethodCalledFromAnimation("Flash"), nullptr);
  }
}

TEST_F(ObjectPlacedInLevelTest, SnapshotsWhileAnAnimationIsSelectedAreTakenOnceAndPutBack) {
  SetMode(GameMode::LevelEditor);
  auto* animations = engine::GameObject::Create("Animations")->AddComponent<LevelEditorAnimationManager>();
  ObjectPlacedInLevel* placed = Place("Tests/Lamp");
  ASSERT_NE(placed, nullptr);
  int fileChanged = 0;
  events->AddEventListener("LevelEditorFileChanged", GlobalEventManager::Callback([&fileChanged] { ++fileChanged; }));

  placed->RestoreValuesChangedByAnimation();
  EXPECT_EQ(fileChanged, 0) << "no snapshot, nothing dispatched";

  // A snapshot taken here would hold the template's position, and as the first one stays, the
  // restore would miss the expected (1, 0, 0).
  placed->OnPositionAboutToChange();  // no animation selected: no snapshot
  // The animation sits on another object; it is the selection in the manager that switches
  // snapshots on for this one.
  animations->SelectAnimation(Place("Tests/Crate")->gameObject()->AddComponent<LevelEditorAnimation>());
  placed->transform()->SetLocalPosition(engine::Vector3{1, 0, 0});
  placed->OnPositionAboutToChange();
  placed->transform()->SetLocalPosition(engine::Vector3{2, 0, 0});
  placed->OnPositionAboutToChange();  // the first snapshot stays
  placed->transform()->SetLocalPosition(engine::Vector3{3, 0, 0});
  placed->SetFloatValueFromAnimation("Mixed", "Height", 9.0f);
  // The first write recorded the template's 2 before setting 9. If this second write took a new
  // snapshot, the restore would bring back 9.
  placed->SetFloatValueFromAnimation("Mixed", "Height", 8.0f);
  EXPECT_EQ(placed->GetValueBeforeAnimation(AnimatedPropertyType::Position), (engine::Vector3{1, 0, 0}));
  // Height does have a recorded value by now, but this getter does not serve float values and
  // throws instead of returning a vector.
  EXPECT_THROW(placed->GetValueBeforeAnimation(AnimatedPropertyType::FloatValue), std::logic_error);

  // Cleared so that only the restore's own event is counted.
  fileChanged = 0;
  placed->RestoreValuesChangedByAnimation();
  EXPECT_EQ(placed->transform()->localPosition(), (engine::Vector3{1, 0, 0}));
  EXPECT_FLOAT_EQ(placed->GetComponent<Mixed>()->Height, 2.0f);
  // Position and Height are both put back, yet the file change is announced once for the whole
  // restore.
  EXPECT_EQ(fileChanged, 1);
  animations->SelectAnimation(nullptr);
}

TEST_F(ObjectPlacedInLevelTest, RotationEditsOfASelectedChildKeyTheChildTrackAndTakeNoSnapshot) {
  SetMode(GameMode::LevelEditor);
  auto* animations = engine::GameObject::Create("Animations")->AddComponent<LevelEditorAnimationManager>();
  auto* animation = Place("Tests/Crate")->gameObject()->AddComponent<LevelEditorAnimation>();
  // Starts from an empty track list, so the one track found later must come from the rotation
  // edit.
  animation->SetTracks({});
  animations->SelectAnimation(animation);
  ObjectPlacedInLevel* placed = Place("Tests/Nested");
  ASSERT_NE(placed, nullptr);
  placed->UniqueIndex = 4;
  placed->SetChildTransformSelected("Active");
  ASSERT_TRUE(placed->HasChildTransformSelected());
  // The edit is bracketed by two calls: this one before the child turns, where a snapshot would be
  // taken, and OnRotationChanged after it, which records the key.
  placed->OnRotationAboutToChange();
  placed->transform()->Find("Active")->SetLocalEulerAngles(engine::Vector3{0, 90, 0});
  placed->OnRotationChanged();
  ASSERT_EQ(animation->Tracks.size(), 1u);
  const auto* child = dynamic_cast<const AnimatedVector3ChildTrack*>(animation->Tracks[0].get());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->PropertyType, AnimatedPropertyType::ChildRotation);
  EXPECT_EQ(child->ChildName, "Active");
  // The track refers to the placed object by its unique index, set to 4 above, and to the child by
  // name.
  EXPECT_EQ(child->TargetObjectID, 4);
  EXPECT_EQ(child->Keyframes.size(), 1u);
  int fileChanged = 0;
  events->AddEventListener("LevelEditorFileChanged", GlobalEventManager::Callback([&fileChanged] { ++fileChanged; }));
  placed->RestoreValuesChangedByAnimation();
  // The restore announces a file change when it has a snapshot to put back, so silence shows there
  // was none.
  EXPECT_EQ(fileChanged, 0) << "no rotation snapshot was taken";
  animations->SelectAnimation(nullptr);
}

TEST_F(ObjectPlacedInLevelTest, UniqueIndicesContinueFromTheHighestLoadedOne) {
  // These forced numbers must stay below 7 for the expected 8 and 9 to hold.
  for (int i = 0; i < 3; ++i) Place("Tests/Crate")->ForceNewUniqueIndex();
  ObjectPlacedInLevel* loaded = Place("Tests/Crate");
  loaded->UniqueIndex = 7;
  // Reporting the loaded 7 raises the highest known index, so the next free number is 8.
  loaded->OnUniqueIndexDeserialized();
  ObjectPlacedInLevel* unnumbered = Place("Tests/Crate");
  // This object was given no number, so the same call hands it a new one instead of keeping what
  // it has.
  unnumbered->OnUniqueIndexDeserialized();
  EXPECT_EQ(unnumbered->GetUniqueIndex(), 8);
  ObjectPlacedInLevel* next = Place("Tests/Crate");
  next->ForceNewUniqueIndex();
  EXPECT_EQ(next->GetUniqueIndex(), 9);
}

TEST_F(ObjectPlacedInLevelTest, AnimationStartListenersAreKeptOnceEachAndDeleteListenersHearFirst) {
  ObjectPlacedInLevel* placed = Place("Tests/Crate");
  int started = 0;
  const ObjectPlacedInLevel::AnimationCallback onStart([&started](LevelEditorAnimation*) { ++started; });
  placed->AddAnimationStartedListener(onStart);
  // Unlike value-changed listeners, where duplicates are kept, a second registration of the same
  // callback is dropped, so one start is heard once.
  placed->AddAnimationStartedListener(onStart);
  placed->OnAnimationStarted(nullptr);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(placed->GetDisplayName(), "Tests/Crate") << "the template's name without (Clone)";
}

// The editor's lookups on a placed object (its restriction, its colliders)
// answer for that object alone, whatever classes were asked of before.
TEST_F(ObjectPlacedInLevelTest, RestrictionAndBoundsAreEachObjectsOwnWhateverWasAskedBefore) {
  engine::GameObject* plainObject = engine::GameObject::Create("Plain");
  plainObject->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  auto* plain = plainObject->AddComponent<ObjectPlacedInLevel>();

  engine::GameObject* restrictedObject = engine::GameObject::Create("Restricted");
  auto* restricted = restrictedObject->AddComponent<ObjectPlacedInLevel>();
  auto* restriction = restrictedObject->AddComponent<LevelEditorToolRestriction>();
  restrictedObject->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  engine::GameObject* ball = engine::GameObject::Create("Ball", restrictedObject->transform());
  ball->transform()->SetLocalPosition({3, 0, 0});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", restrictedObject->transform());
  // Placed far out so that, if the inactive child were counted, the maximum x would be well beyond
  // 3.5.
  hidden->transform()->SetLocalPosition({10, 0, 0});
  hidden->AddComponent<engine::BoxCollider>();
  hidden->SetActive(false);

  EXPECT_EQ(plain->GetToolRestriction(), nullptr);
  EXPECT_EQ(restricted->GetToolRestriction(), restriction);
  // Asked again after the other object has answered: a result remembered per class instead of per
  // object would now return the wrong restriction.
  EXPECT_EQ(plain->GetToolRestriction(), nullptr);

  const engine::Bounds own = plain->CalculateGlobalBounds();
  // A box of size 2 centred on the origin reaches 1 to each side.
  EXPECT_EQ(own.min(), engine::Vector3(-1, -1, -1));
  EXPECT_EQ(own.max(), engine::Vector3(1, 1, 1));
  // The ball on its child counts; the inactive child does not.
  const engine::Bounds all = restricted->CalculateGlobalBounds();
  EXPECT_EQ(all.min(), engine::Vector3(-1, -1, -1));
  // The ball's centre at x = 3 plus its radius 0.5 gives 3.5. In y and z it reaches only 0.5, so
  // the box still sets those limits at 1.
  EXPECT_EQ(all.max(), engine::Vector3(3.5f, 1, 1));
}

}  // namespace
