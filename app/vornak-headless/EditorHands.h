#pragma once
// The level maker's hands of the editor runs: the pointer over places of the
// level and of the gizmos, a click, a drag through points, the move arrow and
// the turning wheel taken by the pointer, and where the editor camera stands.
// Every gesture is scripted input; nothing here moves an object itself.

#include <string>
#include <vector>

#include "RoadHands.h"
#include "engine/Prelude.h"

class LevelEditorAnimationTimeline;
class LibraryListItemDisplay;
class ObjectPlacedInLevel;

namespace engine {
class InputField;
class RectTransform;
}  // namespace engine

namespace vornak::headless {

// Where a world point shows through the editor's main camera.
Vector3 ScreenPointOf(const Vector3& world);
// Where a gizmo point shows through the tool camera, which draws the gizmos.
Vector3 ToolScreenPointOf(const Vector3& world);

struct EditorCameraPose {
  Vector3 position;
  Vector3 angles;
  float zoom = 0.0f;
};
EditorCameraPose EditorCameraPoseNow();
std::string Describe(const EditorCameraPose& pose);
bool SamePose(const EditorCameraPose& a, const EditorCameraPose& b);

// From the title screen: the single-player entry (unless its cards show
// already) and its Level editor card clicked, then the editor's screen waited for (at most 10 s). `card` tells
// whether the card showed.
Routine EnterEditorFromTitle(RoadHands& hands, bool& card);
// The path of the level the editor has open (empty without an editor).
std::string EditedLevelPath();
// Whether the editor stands with its level and its screen shown.
bool EditorShown();
// The editor's toolbar button of that name, or null.
const engine::RectTransform* EditorToolbarButton(const char* name);

// Waits so many frames (also while the game's clock stands still).
Routine Frames(int count);
// Waits until the condition holds, at most so many seconds of game time.
Routine WaitUntil(bool (*condition)(), float seconds);
// A press and a release at a screen point.
Routine ClickAt(RoadHands& hands, const Vector3& screen);
// A press at a screen point, the pointer led through the points, a release.
Routine DragThrough(RoadHands& hands, const Vector3& from, const std::vector<Vector3>& through);
// A text field clicked, rubbed out and typed into, the line ended.
Routine TypeIntoField(RoadHands& hands, const engine::InputField& field, const std::string& text);
// A click on an interface rectangle counted in frames, so that it also
// lands while the game's clock stands still (the pause menu).
Routine ClickOnRectInFrames(RoadHands& hands, const engine::RectTransform* rect);
// The editor's library: the wheel turned over it until the folder's row
// shows, the row clicked open, then the wheel turned until the object's row
// shows whole.
// False when the library shows no such folder.
Routine OpenLibraryFolder(RoadHands& hands, const std::string& folderPath, const std::string& itemPath, bool& opened);
// The object's library row pressed and the pointer led onto the floor point.
Routine DragLibraryItemOnto(RoadHands& hands, const std::string& itemPath, const Vector3& floor);
// With the move tool out over the selection: its X arrow dragged 80 pixels along the screen's x.
Routine DragMoveArrowX(RoadHands& hands);
// With the rotate tool out over the selection: its Y wheel taken at its rim
// and led a quarter turn around the object's screen point.
Routine TurnWheelY(RoadHands& hands, const ObjectPlacedInLevel& object);

// The wheel turned over a scroll view's viewport until the rectangle shows
// whole in it (at most 60 turns, down or up as it lies).
Routine ScrollIntoView(RoadHands& hands, const engine::RectTransform* viewport, const engine::RectTransform* rect);
// The animation timeline's ruler pressed where it shows the frame, held a
// moment and let go: the playhead stands at that frame.
Routine PressPlayheadAt(RoadHands& hands, const LevelEditorAnimationTimeline& timeline, int frame);

}  // namespace vornak::headless
