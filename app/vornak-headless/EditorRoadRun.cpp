// The level maker's road, played by the mouse and keys alone from the title
// screen: the single-player entry and the Level editor card are clicked; the
// toolbar's New makes a new level; two boxes are dragged out of the object
// library's Geometry folder onto the floor and an enemy spawner out of its
// EnemySpawns folder; the first box is clicked, moved by its X arrow, turned
// by its Y wheel and placed by a value typed into the inspector; a trigger
// zone is dragged out of the Triggers folder and switched on in the
// spawner's inspector, so its robot waits for the zone; the animation panel
// makes a new animation, and the box moved at a later frame keys it; Save is
// clicked; the camera pans; Play starts the playtest, which is beaten with
// the sword (the zone fires on the way), and the pause menu's Back to level
// editor returns. The road then checks that the camera stands where it stood
// and that the level file, read again, holds the objects as they were saved,
// with every editor value (the spawner's zone, the animation's tracks);
// last, the toolbar's Challenges window exports the level as a challenge.
// It prints "road: <event>" lines and fails when a step did not happen.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/animation/AnimatedPropertyKeyframe.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/files/LevelFileEntry.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "editor/inspector/CustomInspectorStringToggleListDisplay.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorLibraryUI.h"
#include "editor/workspace/LevelEditorManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Prelude.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// Runs one long coroutine, Run, that plays the editor in a fixed order, with later steps working
// on what the earlier ones left in the level. A step acts through _hands, gives the editor time to
// answer, then reads the editor's own state and sets a flag in g_road; succeeded asks for the
// whole set. Save keeps the level as sorted text lines in _saved, and PlaytestAndBack holds both
// the reopened scene and the file against them. The scenario's start function clears the flags
// before it starts the director.
constexpr const char* kGeometryFolder = "Prefabs/LevelObjects/Geometry";
constexpr const char* kBox = "Prefabs/LevelObjects/Geometry/TileFull";
constexpr const char* kEnemyFolder = "Prefabs/LevelObjects/EnemySpawns";
constexpr const char* kSword = "Prefabs/LevelObjects/EnemySpawns/Sword1";
constexpr const char* kTriggerFolder = "Prefabs/LevelObjects/Triggers";
// The zone's own path lies under AITriggerArea although the library offers it in the Triggers
// folder, so it cannot be built from kTriggerFolder.
constexpr const char* kZone = "Prefabs/LevelObjects/AITriggerArea/TriggerZone";
// Where the trigger zone stands: on the player.s way from the lift to the spawner.
const Vector3 kZoneFloor(-3.0f, 0.0f, -6.0f);
// ExportChallenge types these two texts and later compares them exactly with what the challenge
// holds.
constexpr const char* kChallengeTitle = "Road challenge";
constexpr const char* kChallengeDescription = "One box moves, one robot waits.";
// The frame of the animation's second keyframe.
constexpr int kKeyedFrame = 60;

// One flag for each thing the road must prove. They begin false and turn true by a check on the
// editor's or the game's state, so a step that returns early or is never reached counts as failed.
// They live outside the director because succeeded takes no argument and has no director to ask.
struct EditorRoadResult {
  bool entered = false;
  bool newLevel = false;
  bool placed = false;
  bool moved = false;
  bool turned = false;
  bool typed = false;
  bool wired = false;
  bool animated = false;
  bool saved = false;
  bool playtested = false;
  bool beaten = false;
  bool returned = false;
  bool reopened = false;
  bool exported = false;
} g_road;

// Flushes after the line, so events already reported are not left in the buffer if the run is cut
// short.
void say(const std::string& line) {
  std::printf("road: %s\n", line.c_str());
  std::fflush(stdout);
}

// Asked anew instead of kept in a member, because the road leaves the editor for the playtest and
// comes back to a new scene. The wait for the way back counts on testing it for null.
LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }
LevelEditorUI* screen() { return LevelEditorUI::Current(); }

// The level's trigger zone, or null.
LevelEditorBaseTrigger* zoneNow() {
  // Zones without an ObjectPlacedInLevel are passed over and the first one that has it is
  // returned, which is enough because the road places a single zone.
  for (LevelEditorBaseTrigger* zone : LevelEditorBaseTrigger::ZonesInActiveScene())
    if (zone->GetComponent<ObjectPlacedInLevel>() != nullptr) return zone;
  return nullptr;
}

// Searches by the editor's own index, not by the position in the list. The road asks for 1 as the
// first box and 3 as the spawner, so the drags in Place must keep their order: box, box, spawner.
ObjectPlacedInLevel* objectWithIndex(int index) {
  if (placement() == nullptr) return nullptr;
  for (ObjectPlacedInLevel* placed : placement()->GetAllObjectsInLevel())
    if (placed->GetUniqueIndex() == index) return placed;
  return nullptr;
}

const engine::RectTransform* toolbarButton(const char* name) { return EditorToolbarButton(name); }

// Rounds to two decimals, and the object lines compared after a save are built from this text:
// 2.004 and 2.001 both read 2.00 and count as equal.
std::string vec(const Vector3& v) { return engine::Format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// A placed object as a line: index, template, base, turn about y.
std::string describe(int index, std::string_view path, const Vector3& position, const Vector3& angles) {
  // Just the turn about y enters the line, to one decimal; a difference in the x or z angle does
  // not show in a comparison. Index 1 at (2, 0, -2.5) with a yaw of 30 ends in "at (2.00, 0.00,
  // -2.50) turned 30.0".
  return engine::Format("{} {} at {} turned {:.1f}", index, path, vec(position), angles.y);
}

// A placed object as the road compares it: its line and its editor values
// (compared, never printed: a trigger zone's id is new every run).
struct ObjectLine {
  std::string shown;
  std::string values;
  // The defaulted order brings equality with it, so lists of these can be sorted and also compared
  // with ==. The shown text decides first, then the values.
  auto operator<=>(const ObjectLine&) const = default;
};

// Joins the values in the order the object holds them, without sorting, so the same values in
// another order read as a difference. Null entries add nothing.
std::string valuesOf(const LevelEditorLevelObject& object) {
  std::string out;
  for (const std::shared_ptr<CustomInspectorValue>& value : object.GetAllValues())
    if (value != nullptr) out += value->ClassName + "." + value->FieldName + "=" + value->ToString() + ";";
  return out;
}

// The level's objects as the editor shows them, by index.
std::vector<ObjectLine> sceneObjects() {
  std::vector<ObjectLine> lines;
  if (placement() == nullptr) return lines;
  for (ObjectPlacedInLevel* placed : placement()->GetAllObjectsInLevel()) {
    const std::string_view path =
        placed->LevelObjectEntry != nullptr ? placed->LevelObjectEntry->Path() : std::string_view();
    // The live object is written into a fresh record of the type that the file's objects have, so
    // valuesOf can read both sides in the same way.
    LevelEditorLevelObject record;
    try {
      record.SerializeFrom(*placed);
    } catch (const std::exception& e) {
      // The object keeps its line even when writing it fails, with whatever values the record had
      // taken by then, so it is still counted.
      say(std::string("the editor cannot write object ") + std::to_string(placed->GetUniqueIndex()) + ": " + e.what());
    }
    lines.push_back(
        {describe(placed->GetUniqueIndex(), path, placed->transform()->position(), placed->transform()->eulerAngles()),
         valuesOf(record)});
  }
  // The order is that of the text, so index 10 would come before index 2. That does not matter as
  // long as fileObjects sorts its lines in the same way.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The objects of the level's file as it reads now, by index (the level root stands at the origin).
std::vector<ObjectLine> fileObjects(const std::string& path) {
  std::vector<ObjectLine> lines;
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return lines;
  const LevelEditorLevelData level = data->LoadLevelData(path);
  // Without a root the list is empty, just as for a level with no objects; held against a saved
  // list that has objects, it fails the comparison.
  if (level.RootLevelObject == nullptr) return lines;
  for (const std::shared_ptr<LevelEditorLevelObject>& object : level.RootLevelObject->Children) {
    // This test must come before the indexing below, which takes three numbers of the position and
    // four of the rotation. A child skipped here shortens the list, which then no longer matches a
    // scene that holds the object.
    if (object == nullptr || !object->Transform.HasValidArrays()) continue;
    const std::vector<float>& p = object->Transform.Position;
    const std::vector<float>& r = object->Transform.Rotation;
    // The file keeps the turn as four numbers; going through the quaternion to Euler angles gives
    // a yaw that can be compared with the one sceneObjects takes from the transform.
    const Quaternion rotation(r[0], r[1], r[2], r[3]);
    lines.push_back({describe(object->UniqueIndex, object->LevelObjectEntry ? object->LevelObjectEntry->Path() : "",
                              {p[0], p[1], p[2]}, rotation.eulerAngles()),
                     valuesOf(*object)});
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Carries the road as a chain of coroutines awaited one after another from Run, so two steps never
// drive the mouse and keys at the same time.
class EditorRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  Routine EnterFromTitle() {
    // Filled in by the helper: when it stays false the card was not found, entered is left false
    // and Run stops.
    bool card = false;
    co_await EnterEditorFromTitle(_hands, card);
    if (!card) {
      say("the single-player screen shows no Level editor card");
      co_return;
    }
    say("Level editor card clicked");
    g_road.entered = EditorShown();
    say("editor entered with level " + EditedLevelPath());
  }

  Routine NewLevel() {
    // Noted before the click, since a changed path is the sign that New took effect.
    const std::string before = EditedLevelPath();
    co_await ClickOnRect(_hands, toolbarButton("NewButton"));
    // The path is polled once a frame for at most 5 seconds of game time. If it never changes the
    // loop still ends, and newLevel comes out false.
    const float until = Time::time() + 5.0f;
    while (EditedLevelPath() == before && Time::time() < until) co_await Wait::NextFrame();
    co_await Frames(5);
    const std::size_t objects = placement() != nullptr ? placement()->GetAllObjectsInLevel().size() : 0;
    // The level must be empty as well as new, because Place takes a total of exactly three objects
    // as the proof of its own drags.
    g_road.newLevel = EditedLevelPath() != before && objects == 0;
    say(engine::Format("New makes level {} with {} objects", EditedLevelPath(), objects));
  }

  Routine Place() {
    bool opened = false;
    co_await OpenLibraryFolder(_hands, kGeometryFolder, kBox, opened);
    if (!opened) {
      say("the library shows no Geometry folder");
      co_return;
    }
    say("library folder Geometry clicked");
    for (const Vector3& floor : {Vector3(2.0f, 0.0f, 0.0f), Vector3(6.0f, 0.0f, 0.0f)})
      co_await DragLibraryItemOnto(_hands, kBox, floor);
    // An enemy spawner from its folder, which stands above the boxes' folder.
    co_await OpenLibraryFolder(_hands, kEnemyFolder, kSword, opened);
    // The flag now answers for the second folder. If that did not open, the spawner's drag is left
    // out, the count below comes to 2 instead of 3 and placed stays false.
    if (opened) {
      say("library folder EnemySpawns clicked");
      co_await DragLibraryItemOnto(_hands, kSword, {-4.0f, 0.0f, 4.0f});
    }
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    g_road.placed = all.size() == 3;
    for (const ObjectPlacedInLevel* placed : all)
      say(engine::Format("placed {} with index {}, its base at {}", placed->GetDisplayName(), placed->GetUniqueIndex(),
                         vec(placed->GetGlobalMoveCenterPosition())));
    LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
    const LevelEditorDifficultyManager* budget = LevelEditorDifficultyManager::Instance();
    const LevelEditorLevelData* level = levels != nullptr ? levels->GetCurrentLevelData() : nullptr;
    // This part reports the enemies and their cost but sets no flag, so a missing manager or an
    // empty list of configurations merely leaves the line out.
    if (budget != nullptr && level != nullptr && level->DifficultyConfigurations &&
        !level->DifficultyConfigurations->empty()) {
      const LevelEditorDifficultyData& first = level->DifficultyConfigurations->front();
      say(engine::Format("configuration 1 counts {} enemies costing {}", first.GetTotalCount(),
                         budget->GetCostOfAllEnemies(first.EnemiesInLevel)));
    }
  }

  Routine MoveAndTurn() {
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    // The front of the list is taken as the first box dropped, which rests on the level holding
    // just the three objects that Place put there.
    if (all.size() != 3) co_return;
    ObjectPlacedInLevel* first = all.front();
    co_await ClickAt(_hands, ScreenPointOf(first->GetCenterOfBoundsPosition()));
    const std::vector<ObjectPlacedInLevel*> selected = placement()->GetSelectedSceneObjects();
    say(engine::Format("a click on index {} selects {} object(s)", first->GetUniqueIndex(), selected.size()));
    // The tools and the inspector below work on the selection, so the step stops unless the click
    // chose this box and nothing else.
    if (selected.size() != 1 || selected.front() != first) co_return;

    // Key 2 brings up the move arrows, and the two frames give them time to stand at the box
    // before one is grabbed.
    co_await TapKey(_hands, KeyCode::Alpha2);
    co_await Frames(2);
    const Vector3 from = first->GetGlobalMoveCenterPosition();
    co_await DragMoveArrowX(_hands);
    const Vector3 to = first->GetGlobalMoveCenterPosition();
    // The drag has to shift the box by more than half a unit and leave its height alone: from x =
    // 2.00 to x = 3.20 passes, to x = 2.30 does not.
    g_road.moved = (to - from).magnitude() > 0.5f && std::fabs(to.y - from.y) < 1e-3f;
    say(engine::Format("the X arrow moves index {} from {} to {}", first->GetUniqueIndex(), vec(from), vec(to)));

    co_await TapKey(_hands, KeyCode::Alpha3);
    co_await Frames(2);
    const float yaw = first->transform()->eulerAngles().y;
    co_await TurnWheelY(_hands, *first);
    const float turned = first->transform()->eulerAngles().y;
    g_road.turned = std::fabs(turned - yaw) > 5.0f;
    say(engine::Format("the Y wheel turns index {} from {:.1f} to {:.1f}", first->GetUniqueIndex(), yaw, turned));
    // Key 1 puts the wheel away before the inspector is used.
    co_await TapKey(_hands, KeyCode::Alpha1);

    // The inspector's position Z: clicked, rubbed out and typed.
    const LevelEditorUI* ui = screen();
    const LevelEditorInspector* inspector = ui != nullptr ? ui->InspectorTransform.get() : nullptr;
    const InspectorVector3Panel* position = inspector != nullptr ? inspector->PositionPanel.get() : nullptr;
    // A missing link anywhere in this chain leaves z null, and the branch below then ends the step
    // with typed still false.
    engine::InputField* z = position != nullptr ? position->InputZ.get() : nullptr;
    if (z == nullptr || !z->gameObject()->activeInHierarchy()) {
      say("the inspector shows no position for index " + std::to_string(first->GetUniqueIndex()));
      co_return;
    }
    co_await TypeIntoField(_hands, *z, "-2.5");
    // Read from the box's transform and not from the field, so text that stayed in the field
    // without reaching the box fails. At z = -2.5 the sum below is 0; a box left at z = 0 gives
    // 2.5.
    const float typed = first->transform()->localPosition().z;
    g_road.typed = std::fabs(typed + 2.5f) < 1e-3f;
    say(engine::Format("typing -2.5 into the inspector's position Z puts index {} at z = {:.2f}",
                       first->GetUniqueIndex(), typed));
  }

  // A trigger zone dragged out of the library's Triggers folder next to the
  // spawner, the spawner clicked and the zone's toggle in its inspector's
  // trigger-zone list switched on: the spawner's robot waits for the zone.
  Routine WireTrigger() {
    bool opened = false;
    co_await OpenLibraryFolder(_hands, kTriggerFolder, kZone, opened);
    if (!opened) {
      say("the library shows no Triggers folder");
      co_return;
    }
    say("library folder Triggers clicked");
    co_await DragLibraryItemOnto(_hands, kZone, kZoneFloor);
    const LevelEditorBaseTrigger* zone = zoneNow();
    ObjectPlacedInLevel* spawner = objectWithIndex(3);
    if (zone == nullptr || spawner == nullptr) {
      say("no trigger zone was placed");
      co_return;
    }
    const ObjectPlacedInLevel* placed = zone->GetComponent<ObjectPlacedInLevel>();
    say(engine::Format("placed trigger zone {} with index {}", zone->DisplayName,
                       placed != nullptr ? placed->GetUniqueIndex() : -1));
    co_await ClickAt(_hands, ScreenPointOf(spawner->GetCenterOfBoundsPosition()));
    // The whole selection is compared with a list of one, so the spawner picked together with
    // another object fails as well.
    if (placement()->GetSelectedSceneObjects() != std::vector<ObjectPlacedInLevel*>{spawner}) {
      say("a click on the spawner does not select it");
      co_return;
    }
    const LevelEditorUI* ui = screen();
    const LevelEditorInspector* inspector = ui != nullptr ? ui->InspectorTransform.get() : nullptr;
    // Looked for by the zone's ID, not by its shown name. Without an inspector it stays null, so
    // the return below also guards the later uses of inspector.
    engine::Toggle* toggle = nullptr;
    if (inspector != nullptr)
      for (const auto* list : inspector->GetComponentsInChildren<CustomInspectorStringToggleListDisplay>())
        for (const auto& child : list->GetChildToggles())
          if (child && child->GetValue() == zone->ZoneID && child->Toggle) toggle = child->Toggle.get();
    if (toggle == nullptr) {
      say("the spawner's inspector lists no toggle for zone " + zone->DisplayName);
      co_return;
    }
    // The toggle may lie outside the visible part of the list, where a click at its place would
    // miss it. It is scrolled into the viewport first, or into the scroll view's own rectangle
    // when no viewport is set.
    if (const engine::ScrollRect* values = inspector->CustomValuesScrollRect.get())
      co_await ScrollIntoView(_hands,
                              values->viewport() != nullptr
                                  ? values->viewport()
                                  : static_cast<const engine::RectTransform*>(values->transform()),
                              static_cast<const engine::RectTransform*>(toggle->transform()));
    co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(toggle->transform()));
    const auto* waiting = spawner->GetComponent<LevelEnemySpawner>();
    // Read from the spawner's component and not from the toggle's look. TriggerZones must equal
    // this one ID, so a further zone in it would fail too.
    g_road.wired = waiting != nullptr && waiting->TriggerZones == zone->ZoneID;
    say(engine::Format("the spawner's trigger zone {} is switched {}", zone->DisplayName, g_road.wired ? "on" : "off"));
  }

  // The animation panel shown, a new animation made, the playhead pressed
  // along the ruler to a later frame and the box moved by its X arrow: the
  // move keys the box's position there and where it stood at frame 0.
  Routine RecordAnimation() {
    LevelEditorUI* ui = screen();
    LevelEditorAnimationPanel* panel = ui != nullptr ? ui->AnimationPanel.get() : nullptr;
    LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
    // Leaving here, or at the toolbar test below, prints nothing; the sign of it is animated
    // staying false.
    if (panel == nullptr || animations == nullptr) co_return;
    auto* toolbar = panel->transform()->Find("Toolbar");
    if (toolbar == nullptr) co_return;
    co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(toolbar->Find("ToggleButton")));
    // The panel gets time to come up before the place of its next button is read and clicked.
    co_await Frames(30);
    say(std::string("the animation panel ") + (panel->IsShowing() ? "shows" : "stays hidden"));
    co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(toolbar->Find("NewAnimationButton")));
    co_await Frames(5);
    // A new animation is expected to be selected at once, so the selected one is taken as the one
    // just made.
    LevelEditorAnimation* animation = animations->GetSelectedAnimation();
    if (animation == nullptr) {
      say("New animation makes no animation");
      co_return;
    }
    say("New animation makes \"" + animation->AnimationName + "\"");
    ObjectPlacedInLevel* box = objectWithIndex(1);
    if (box == nullptr) co_return;
    // WireTrigger ends with the spawner selected, so the box normally has to be clicked again; the
    // click is spared when the box is already the sole selection.
    if (placement()->GetSelectedSceneObjects() != std::vector<ObjectPlacedInLevel*>{box})
      co_await ClickAt(_hands, ScreenPointOf(box->GetCenterOfBoundsPosition()));
    // The playhead must move before the box does, because the move is keyed at the frame where the
    // playhead stands.
    co_await PressPlayheadAt(_hands, *panel->Timeline, kKeyedFrame);
    say(engine::Format("the playhead pressed to frame {}", animation->GetCurrentFrame()));
    co_await TapKey(_hands, KeyCode::Alpha2);
    co_await Frames(2);
    const Vector3 from = box->GetGlobalMoveCenterPosition();
    co_await DragMoveArrowX(_hands);
    const Vector3 to = box->GetGlobalMoveCenterPosition();
    co_await TapKey(_hands, KeyCode::Alpha1);
    const AnimatedPropertyTrack* track = animation->GetTrackForObject(box, AnimatedPropertyType::Position);
    std::string frames;
    if (track != nullptr)
      for (const auto& keyframe : track->Keyframes)
        frames += (frames.empty() ? "" : ", ") + std::to_string(keyframe->Frame);
    // The exact text asks for two keys and no others, in rising order. With kKeyedFrame at 60 the
    // track must read "0, 60"; a lone key at 60 fails, and so does a third key.
    g_road.animated =
        track != nullptr && frames == "0, " + std::to_string(kKeyedFrame) && (to - from).magnitude() > 0.5f;
    say(engine::Format("at frame {} the X arrow moves index 1 from {} to {}; \"{}\" keys its position at frames {}",
                       animation->GetCurrentFrame(), vec(from), vec(to), animation->AnimationName,
                       frames.empty() ? "none" : frames));
  }

  Routine Save() {
    co_await ClickOnRect(_hands, toolbarButton("SaveButton"));
    co_await Frames(3);
    const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    const LevelEditorUI* ui = screen();
    // Comparing the button's sprite with the saved one checks what the level maker is shown, apart
    // from what the data manager holds.
    const bool savedPicture = ui != nullptr && ui->SaveButton && ui->SaveButton->sprite() == ui->SaveStatusSavedSprite;
    // Taken from the scene after the click on Save and kept, because PlaytestAndBack measures the
    // reopened level by it.
    _saved = sceneObjects();
    // The manager's flag and the picture say that a save took place; reading the file back shows
    // what was written. The tests run from left to right, so the file is not read when an earlier
    // one fails.
    g_road.saved =
        data != nullptr && !data->CurrentLevelNeedsSaving() && savedPicture && fileObjects(EditedLevelPath()) == _saved;
    say(engine::Format("Save writes {} with {} objects{}", EditedLevelPath(), _saved.size(),
                       savedPicture ? ", the save button shows it saved" : ""));
    for (const ObjectLine& line : _saved) say("saved object " + line.shown);
  }

  // Up the lift into the arena and the spawner's enemy fought with the sword
  // until the level is won.
  Routine BeatThePlaytest(const std::string& level) {
    co_await WaitForPlayerOutOfBay();
    co_await _fighter.RideLift("start area");
    co_await _fighter.Fight();
    GameFlowManager* flow = GameFlowManager::Instance();
    // The verdict may come some frames after the fight, so it is polled for at most 10 seconds. A
    // lost round ends the wait as well, instead of letting it run out.
    const float until = Time::time() + 10.0f;
    while (!flow->HasWonRound() && !flow->HasLostRound() && Time::time() < until) co_await Wait::NextFrame();
    // Looked up in the scene active now, the playtest's; the zone that WireTrigger found belonged
    // to the editor's scene.
    const LevelEditorBaseTrigger* zone = zoneNow();
    const bool fired = zone != nullptr && zone->HasTriggered();
    say(engine::Format("the trigger zone {} {}", zone != nullptr ? zone->DisplayName : "?",
                       fired ? "fired as the player passed" : "did not fire"));
    // Winning is not enough, the zone must have fired too. The line printed next speaks of the win
    // alone, so it can say "is beaten" while this flag is false.
    g_road.beaten = flow->HasWonRound() && fired;
    say("the playtest of " + level + (flow->HasWonRound() ? " is beaten" : " is not beaten"));
    co_await Wait::Seconds(1.0f);
  }

  Routine PlaytestAndBack() {
    // The camera pans a little, so the way back has a pose to keep.
    _hands.Key(KeyCode::D, true);
    co_await Frames(20);
    _hands.Key(KeyCode::D, false);
    co_await Frames(2);
    // Taken once the key is up and two more frames have passed, so that the pose is not read while
    // the key still pans the camera.
    _pose = EditorCameraPoseNow();
    say("the camera stands at " + Describe(_pose));
    const std::string level = EditedLevelPath();

    // Kept for comparison alone: a different GameFlowManager afterwards shows that the scene was
    // really changed. The same is done with playtestFlow on the way back.
    const GameFlowManager* editorFlow = GameFlowManager::Instance();
    co_await ClickOnRect(_hands, toolbarButton("PlayButton"));
    // The mode alone could be set before there is a level to play in, so the wait also asks for
    // the end of loading and for the playtest's ID on the last spawned level. Its outcome is not
    // read here; the start is tested again below.
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && GameModeManager::IsLevelPlaytest() && !flow->IsAsyncLoadingInProgress() &&
                 LevelManager::Instance() != nullptr &&
                 LevelManager::Instance()->GetLastSpawnedLevelID() == WorkshopLevelManager::PlaytestLevelID;
        },
        30.0f);
    co_await Frames(30);
    g_road.playtested = GameFlowManager::Instance() != editorFlow && GameModeManager::IsLevelPlaytest();
    say(std::string("Play starts the playtest of ") + level + (g_road.playtested ? "" : ": it did not start"));
    if (!g_road.playtested) co_return;
    co_await BeatThePlaytest(level);
    // A playtest that was not beaten is left where it stands: returned and reopened stay false,
    // and Run goes to its end without the challenge.
    if (!g_road.beaten) co_return;

    // The pause menu's way back; the menu stops the game's clock, so the
    // hands count frames from here.
    _hands.Key(KeyCode::Escape, true);
    co_await Frames(3);
    _hands.Key(KeyCode::Escape, false);
    co_await Frames(10);
    GameUIRoot* root = GameUIRoot::Instance();
    const EscMenu* menu = root != nullptr ? root->EscMenu.get() : nullptr;
    const engine::GameObject* back = menu != nullptr ? menu->BackToLevelEditorButton.get() : nullptr;
    // Having the button is not enough: if it is inactive, the menu is closed or does not offer the
    // way back, and a click would reach nothing.
    if (back == nullptr || !back->activeInHierarchy()) {
      say("the pause menu shows no Back to level editor button");
      co_return;
    }
    say("the pause menu's Back to level editor clicked");
    const GameFlowManager* playtestFlow = GameFlowManager::Instance();
    co_await ClickOnRectInFrames(_hands, static_cast<const engine::RectTransform*>(back->transform()));
    // The checks below read the placed objects, so the wait asks for the level root and a shown
    // screen besides editor mode.
    co_await WaitUntil(
        [] {
          return GameFlowManager::IsInEditorMode() && placement() != nullptr && placement()->GetLevelRoot() &&
                 screen() != nullptr && screen()->gameObject()->activeInHierarchy();
        },
        30.0f);
    co_await Frames(10);
    const EditorCameraPose pose = EditorCameraPoseNow();
    const bool samePose = SamePose(pose, _pose);
    // The way back must lead to a new scene with the same level, the first configuration (index 0)
    // and the kept camera pose. A wrong pose fails this flag but not reopened, which is judged by
    // itself below.
    g_road.returned = GameFlowManager::Instance() != playtestFlow && GameFlowManager::IsInEditorMode() &&
                      EditedLevelPath() == level && samePose &&
                      LevelEditorDifficultyManager::CurrentDifficultyIndexNow() == 0;
    say(engine::Format("back in the editor with level {} at configuration {}, the camera at {}{}", EditedLevelPath(),
                       LevelEditorDifficultyManager::CurrentDifficultyIndexNow(), Describe(pose),
                       samePose ? ", where it was" : ", not where it was"));

    const std::vector<ObjectLine> reopened = sceneObjects();
    const std::vector<ObjectLine> file = fileObjects(EditedLevelPath());
    // Scene and file are both held against the lines kept at save time. Comparing them just with
    // each other would pass if both had changed alike.
    g_road.reopened = reopened == _saved && file == _saved;
    say(engine::Format("the reopened level holds {} objects{}", reopened.size(),
                       g_road.reopened ? ", as saved" : ", not as saved"));
    if (!g_road.reopened)
      for (const ObjectLine& line : reopened) say("reopened object " + line.shown);
  }

  // The toolbar's Challenges window: a new challenge, its title typed, the
  // level added from the level list and Playtest challenge clicked, which
  // exports the challenge and leaves for the title to play it.
  Routine ExportChallenge() {
    const std::string level = EditedLevelPath();
    co_await ClickOnRect(_hands, toolbarButton("ChallengeConfigButton"));
    co_await Frames(5);
    ChallengeConfigUI* window = screen() != nullptr ? screen()->ChallengeConfigUI.get() : nullptr;
    if (window == nullptr || !window->IsOpen()) {
      say("the Challenges button opens no challenge window");
      co_return;
    }
    // Finds a button below the window by name; a name with a slash leads through a child, as in
    // ChallengeEditorWindow/AddLevelButton.
    const auto button = [window](const char* name) {
      return static_cast<const engine::RectTransform*>(window->transform()->Find(name));
    };
    co_await ClickOnRect(_hands, button("NewChallengeButton"));
    co_await Frames(3);
    // The same challenge object is read again after the typing and after the level is added, so
    // the checks see what the window did to it.
    const LevelEditorChallengeDataPtr challenge = window->GetCurrentlyEditedChallenge();
    if (!challenge || !window->EditChallengeTitle || !window->EditChallengeDescription) {
      say("New challenge makes no challenge");
      co_return;
    }
    co_await TypeIntoField(_hands, *window->EditChallengeTitle, kChallengeTitle);
    co_await TypeIntoField(_hands, *window->EditChallengeDescription, kChallengeDescription);
    say("New challenge makes a challenge titled \"" + challenge->Title.value_or("") + "\", described \"" +
        challenge->Description.value_or("") + "\"");
    co_await ClickOnRect(_hands, button("ChallengeEditorWindow/AddLevelButton"));
    co_await Frames(3);
    const LevelEditorLevelSelectionUI* picker = screen()->LevelSelectorUI.get();
    // Rows are matched by their path under the levels folder, the form in which the edited level's
    // path is compared here. Without a match the row stays null and the step ends.
    const LevelFilesLevelDisplay* row = nullptr;
    if (picker != nullptr && picker->IsOpen() && picker->ItemContainer)
      for (const auto* display : picker->ItemContainer->GetComponentsInChildren<LevelFilesLevelDisplay>())
        if (display->GetItem() && display->GetItem()->PathUnderLevelsFolder == level) row = display;
    if (row == nullptr) {
      say("the level list shows no " + level);
      co_return;
    }
    co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(row->transform()));
    co_await Frames(10);
    // Joined with commas, so the later test against the level's path holds for a single entry: the
    // same level added twice would read "a, a" and fail.
    std::string levels;
    for (const auto& entry : challenge->LevelsAndDifficulties) levels += (levels.empty() ? "" : ", ") + entry.LevelPath;
    say("the challenge plays " + (levels.empty() ? std::string("no level") : levels));
    // Judged before the click that leaves the editor. Title and description are optional values,
    // and an unset one compares unequal to the text.
    const bool described = challenge->Title == kChallengeTitle && challenge->Description == kChallengeDescription;
    // The click exports the challenge into a folder of its own and leaves for
    // the title, which starts its playtest from there; the challenge road
    // plays it.
    co_await ClickOnRect(_hands, button("ChallengeEditorWindow/PlaytestChallengeButton"));
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return WorkshopChallengeManager::IsWorkshopChallengePlaytest() && flow != nullptr &&
                 !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    // Asked of the workshop manager after the editor is left, so the count belongs to the
    // challenge that was started and not to the one in the editor's window.
    const WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance();
    const std::size_t played = workshop != nullptr && workshop->GetWorkshopChallengeLevels()
                                   ? workshop->GetWorkshopChallengeLevels()->size()
                                   : 0;
    g_road.exported =
        described && levels == level && WorkshopChallengeManager::IsWorkshopChallengePlaytest() && played == 1;
    say(engine::Format("Playtest challenge exports \"{}\" and starts it with {} level(s)", kChallengeTitle, played));
  }

  // Entering, the new level, the placing and the save are conditions for what follows, so a
  // failure there stops the run. Moving, wiring and animating are not: their flags stay false and
  // the scenario still fails, but the later steps are played and print their lines.
  Routine Run() {
    co_await WaitForTitleScreen();
    co_await EnterFromTitle();
    if (!g_road.entered) co_return;
    co_await NewLevel();
    if (!g_road.newLevel) co_return;
    co_await Place();
    if (!g_road.placed) co_return;
    co_await MoveAndTurn();
    co_await WireTrigger();
    co_await RecordAnimation();
    co_await Save();
    if (!g_road.saved) co_return;
    co_await PlaytestAndBack();
    if (g_road.reopened) co_await ExportChallenge();
    say("end");
    // Asks the program to end as soon as the road is through, instead of using up the scenario's
    // 120 seconds.
    engine::Application::Quit();
  }

  RoadHands _hands;
  RoadFighter _fighter;
  // Written by Save and read by PlaytestAndBack, which Run reaches only after a good save, so the
  // list is never compared while unset.
  std::vector<ObjectLine> _saved;
  EditorCameraPose _pose;
};

// Asks for every flag, including those of the steps that Run does not stop for.
bool succeeded() {
  return g_road.entered && g_road.newLevel && g_road.placed && g_road.moved && g_road.turned && g_road.typed &&
         g_road.wired && g_road.animated && g_road.saved && g_road.playtested && g_road.beaten && g_road.returned &&
         g_road.reopened && g_road.exported;
}

// A namespace-scope object, constructed without a call from this code. Its start function puts
// back a fresh result before the director starts, so flags from an earlier run cannot count.
const HeadlessScenarioRegistration kScenario({
    "editor-road",
    "the level maker's road by mouse and keys: the editor from the title card, a new level, two boxes and an enemy "
    "spawner from the library, a box moved, turned and placed through the inspector, a trigger zone wired to the "
    "spawner, a keyframe animation recorded, saved, playtested and beaten, back with the camera where it was, the "
    "file as saved (120 seconds)",
    120.0,
    nullptr,
    [] {
      g_road = EditorRoadResult();
      StartLevelMakingRun<EditorRoadDirector>("vornak-editor-road", "EditorRoadDirector");
    },
    &succeeded,
    &EndLevelMakingRun,
    "the editor road did not reach the editor, make a new level, place, move, turn, type or save its boxes, wire its "
    "trigger zone, record its animation, beat the level's playtest and come back to it with the camera where it was, "
    "or the level file did not hold what was saved",
});

}  // namespace
}  // namespace vornak::headless
