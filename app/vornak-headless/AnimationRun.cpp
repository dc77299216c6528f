// Keyframe animation, from the editor to play: the editor opens the
// animation showcase level, a new animation records a crate's moves at two
// frames, the level is saved and played on the single-player local server,
// and every keyframe the playing animations pass is printed (frame, track,
// target), with the robots the cutscene takes and lets go. The director
// stands in for the animation panel's buttons and the move tool's drags.
#include <cmath>
#include <cstdio>
#include <string>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/AnimationTrackData.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Format.h"
#include "engine/Prelude.h"
#include "engine/Resources.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// Drives the title screen, the editor and the played level from one coroutine in three stages:
// open, record and play. The stages share g_animation: opened and saved decide whether the next
// stage runs at all, while recorded is only tested at the end. During play the coroutine merely
// waits; a static keyframe hook and two global event listeners fill the counters from outside, and
// the last stage compares them with its minimums. The constant below names the resource that is
// read, the level that is saved and the path that is checked.
constexpr const char* kShowcase = "AnimationShowcase";

// The four flags are what the scenario tests at the end; the counters only feed played. Keys are
// counted each time one is passed, so passing the same keyframe twice adds two.
struct AnimationResult {
  bool opened = false;
  bool recorded = false;
  bool saved = false;
  bool played = false;
  int doorKeys = 0;
  int crateKeys = 0;
  int taken = 0;
  int released = 0;
} g_animation;

// Flushes after each line, so output sent to a pipe or a file shows up as it happens and is not
// left in the buffer if the process ends abruptly.
void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string vec(const Vector3& v) { return engine::Format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

void onKeyframeReached(const LevelEditorAnimation& animation, const AnimatedPropertyTrack& track,
                       const AnimatedPropertyKeyframe& keyframe) {
  // Keyframes passed while the level is still being edited must not count, or the recording stage
  // could satisfy the minimums meant for play.
  if (!GameModeManager::IsLevelPlaytest()) return;
  std::string value;
  // Only string keyframes carry a value worth printing here; one without a value prints as an
  // empty pair of quotes.
  if (const auto* text = dynamic_cast<const AnimatedStringKeyframe*>(&keyframe))
    value = " \"" + text->Value.value_or("") + "\"";
  say(engine::Format("animation: \"{}\" frame {}, track {}{}, target {}", animation.AnimationName, keyframe.Frame,
                     track.GetPropertyTypeString(), value, track.TargetObjectID));
  // The counters go by animation name. "Crate" is the name Record gives its new animation and
  // "Door" has to exist in the showcase data, so renaming either one leaves its counter at 0.
  if (animation.AnimationName == "Door") ++g_animation.doorKeys;
  if (animation.AnimationName == "Crate") ++g_animation.crateKeys;
}

class AnimationDirector : public Behaviour {
 protected:
  void Start() override {
    StartRoutine(Run());
    // The hook is a single static slot holding a plain function, not tied to this object, so
    // OnDestroy has to empty it again.
    LevelEditorAnimation::KeyframeReached = &onKeyframeReached;
  }
  void OnDestroy() override {
    LevelEditorAnimation::KeyframeReached = nullptr;
    stopListening();
  }

 private:
  void onTaken(Character* robot) {
    ++g_animation.taken;
    say(engine::Format("animation: the cutscene takes robot \"{}\" at {}", robot->gameObject()->name(),
                       vec(robot->transform()->position())));
  }
  void onReleased(Character* robot) {
    ++g_animation.released;
    say(engine::Format("animation: the cutscene lets robot \"{}\" go at {}", robot->gameObject()->name(),
                       vec(robot->transform()->position())));
  }
  void listen() {
    GlobalEventManager* events = GlobalEventManager::Instance();
    // Remembering the manager makes a second call harmless: without this test each robot taken or
    // released would be counted twice.
    if (events == nullptr || _listening == events) return;
    events->AddEventListener<Character*>(
        GlobalEvents::PlayerAnimatorTookControlOfPlayer,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &AnimationDirector::onTaken));
    events->AddEventListener<Character*>(
        GlobalEvents::PlayerAnimatorAboutToReleasePlayer,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &AnimationDirector::onReleased));
    _listening = events;
  }
  void stopListening() {
    // Uses the remembered manager and not the current instance, so the listeners are removed from
    // the very object they were added to.
    GlobalEventManager* events = _listening.get();
    if (events == nullptr) return;
    // The callback is bound afresh for the removal, which relies on two bindings of the same
    // object and method comparing equal. Both the event and the method must therefore match those
    // in listen.
    events->RemoveEventListener<Character*>(
        GlobalEvents::PlayerAnimatorTookControlOfPlayer,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &AnimationDirector::onTaken));
    events->RemoveEventListener<Character*>(
        GlobalEvents::PlayerAnimatorAboutToReleasePlayer,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &AnimationDirector::onReleased));
    _listening = nullptr;
  }

  // The small box of the showcase, the one the run animates.
  static ObjectPlacedInLevel* crate() {
    const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
    if (placement == nullptr) return nullptr;
    // The crate is told from other full tiles by its x scale alone: 0.5005 lies within the 0.001
    // tolerance, 0.502 does not. The first match wins, so another tile of that size earlier in the
    // list would be animated instead.
    for (ObjectPlacedInLevel* placed : placement->GetAllObjectsInLevel())
      if (placed->LevelObjectEntry != nullptr && placed->LevelObjectEntry->Path() == LevelObjectTemplates::TileFull &&
          std::fabs(placed->transform()->localScale().x - 0.5f) < 1e-3f)
        return placed;
    return nullptr;
  }

  // As the move tool does at the end of a drag.
  static void moveBy(ObjectPlacedInLevel* placed, const Vector3& offset) {
    // The order matters: the first call runs while the object still stands at its old position,
    // the second once it has the new one, and the global event follows when the move is complete.
    placed->OnPositionAboutToChange();
    placed->transform()->SetPosition(placed->transform()->position() + offset);
    placed->OnPositionChanged();
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
  }

  Routine OpenShowcase() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr) co_return;
    title->OnLevelEditorButtonClicked();
    // The wait can also end by running out after 5 seconds, so the data manager is checked again
    // below before it is used.
    co_await WaitUntil(
        [] { return GameFlowManager::IsInEditorMode() && LevelEditorDataManager::Instance() != nullptr; }, 5.0f);
    co_await Frames(5);
    LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    const std::optional<std::string> text = Resources::TryLoadText(std::string("Data/LevelEditorLevels/") + kShowcase);
    if (data == nullptr || !text) co_return;
    // The showcase text is stored under the level's own name before that name is loaded, so every
    // run starts from the same content and replaces what an earlier run saved there.
    data->SaveLevelData(kShowcase, LevelEditorDataManager::ParseLevelText(*text));
    data->LoadOrCreateAndLoadLevel(kShowcase);
    co_await Frames(30);
    LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
    if (animations == nullptr) co_return;
    for (LevelEditorAnimation* animation : animations->GetAnimationsInLevel())
      say(engine::Format("animation: \"{}\" has {} tracks, its last frame {}", animation->AnimationName,
                         animation->Tracks.size(), animation->GetMaxFrame()));
    // Finding the crate is part of the condition because Record has nothing to move without it.
    g_animation.opened = data->GetCurrentlyEditedLevelPath() == kShowcase &&
                         animations->GetAnimationsInLevel().size() >= 4 && crate() != nullptr;
    say(std::string("animation: the showcase is open in the editor: ") + (g_animation.opened ? "yes" : "no"));
  }

  Routine Record() {
    // Used without a null check: Run gets here only when opened is true, and OpenShowcase sets
    // that only after finding the manager.
    LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
    ObjectPlacedInLevel* box = crate();
    LevelEditorAnimation* made = animations->CreateNewAnimation();
    if (made == nullptr || box == nullptr) co_return;
    co_await Frames(2);
    ObjectPlacedInLevel* own = made->GetObjectPlacedInLevel();
    // The name must match the one onKeyframeReached counts. AutoPlay is set because nothing in
    // this run starts the animation by hand once the level plays.
    own->SetCustomInspectorStringValue("LevelEditorAnimation", "AnimationName", std::string("Crate"));
    own->SetCustomInspectorBoolValue("LevelEditorAnimation", "AutoPlay", true);
    animations->SelectAnimation(made);
    // Each offset is added to wherever the crate stands at that moment, not to its starting place.
    // The one-frame waits let the frame change take effect before the move, and the move before
    // its position is printed.
    for (const auto& [frame, offset] : {std::pair{30, Vector3{3, 0, 0}}, std::pair{60, Vector3{0, 0, 3}}}) {
      animations->SetCurrentFrameForSelectedAnimation(frame);
      co_await Frames(1);
      moveBy(box, offset);
      co_await Frames(1);
      say(engine::Format("animation: at frame {} the crate moves to {}", frame, vec(box->transform()->position())));
    }
    const AnimatedPropertyTrack* track = made->GetTrackForObject(box, AnimatedPropertyType::Position);
    std::string keys;
    if (track != nullptr)
      for (const auto& keyframe : track->Keyframes)
        keys += (keys.empty() ? "" : ", ") + std::to_string(keyframe->Frame);
    say(engine::Format("animation: \"{}\" keyed the crate's position at frames {}", made->AnimationName,
                       keys.empty() ? std::string("none") : keys));
    // Two moves must leave three keys, one more than this loop asks for, so the track has to gain
    // a further key of its own. Any other number fails.
    g_animation.recorded = track != nullptr && track->Keyframes.size() == 3;

    // Playback is stopped and the selection cleared before saving, so that the crate is not stored
    // in the pose of frame 60. The last line of this routine prints where it stands afterwards.
    animations->StopAllAnimations();
    animations->SelectAnimation(nullptr);
    LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    data->SaveLevel();
    co_await Frames(2);
    std::size_t stored = 0;
    // The level is read back from storage and not judged by the copy in memory. Only direct
    // children of the root are counted, and their number must equal that of the animations in the
    // editor.
    for (const auto& child : data->LoadLevelData(kShowcase).RootLevelObject->Children)
      if (child && child->LevelObjectEntry && child->LevelObjectEntry->Path() == LevelObjectTemplates::Animation)
        ++stored;
    g_animation.saved = stored == animations->GetAnimationsInLevel().size();
    say(engine::Format("animation: saved with {} animations, the crate back at {}", stored,
                       vec(box->transform()->position())));
  }

  Routine Play() {
    // With no editor interface there is no click, the wait below runs out after 30 seconds and
    // played stays false.
    if (LevelEditorUI* ui = LevelEditorUI::Current()) ui->OnPlayButtonClicked();
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && GameModeManager::IsLevelPlaytest() && !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    // Listening starts once loading is over, on the manager that is current in the played level; a
    // robot taken or released earlier is not counted.
    listen();
    say(std::string("animation: the level plays on the local server: ") +
        (GameModeManager::IsLevelPlaytest() ? "yes" : "no"));
    co_await Wait::Seconds(7.0f);
    // Three crate keys match the three that were recorded, so the whole track has to play within
    // the 7 seconds. The minimums are not exact counts, so keys passed again do no harm. The mode
    // is tested once more because play must still be going on at the end.
    g_animation.played = GameModeManager::IsLevelPlaytest() && g_animation.doorKeys >= 2 &&
                         g_animation.crateKeys >= 3 && g_animation.taken >= 1 && g_animation.released >= 1;
  }

  Routine Run() {
    co_await WaitForTitleScreen();
    co_await OpenShowcase();
    // Stopping here protects Record, which depends on the open editor. A wrong number of recorded
    // keys does not stop the run in the same way; it only fails the final test.
    if (!g_animation.opened) co_return;
    co_await Record();
    if (!g_animation.saved) co_return;
    co_await Play();
  }

  // The manager the listeners were added to, or null while none are registered.
  Ref<GlobalEventManager> _listening;
};

const HeadlessScenarioRegistration kScenario({
    "editor-animation",
    "keyframe animation: the showcase level opened in the editor, a crate's moves recorded at two frames, the level "
    "saved and played with every keyframe passed and every robot the cutscene takes printed (20 seconds)",
    20.0,
    nullptr,
    [] {
      // Cleared before the director is started, since the director writes to it.
      g_animation = AnimationResult();
      StartLevelMakingRun<AnimationDirector>("vornak-editor-animation", "AnimationDirector");
    },
    [] { return g_animation.opened && g_animation.recorded && g_animation.saved && g_animation.played; },
    &EndLevelMakingRun,
    "the showcase did not open, the crate's moves were not keyed or saved, or the played level passed no door or "
    "crate keyframes or took and released no robot",
});

}  // namespace
}  // namespace vornak::headless
