// Speech and cutscenes in the real game: an endless run from the title
// builds the player in the start area's construction bay (the cutscene, the
// human's first and last name, the push out, the level's intro, the hand
// back), a queued line follows the intro, the player summons an ally whose
// voxels come back batch by batch with each flying cube, and the player's
// robot says a typed sentence in its synthesised voice.
#include <cstdio>
#include <string>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "OwnDataFolder.h"
#include "app/common/GameRun.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/SummonAllyAbility.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Format.h"
#include "engine/Prelude.h"
#include "engine/audio/AudioSource.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "voxels/Frame.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace vornak::headless {
namespace {

// One field for each beat the scenario must show. The director's listeners and routines fill it
// in, and succeeded() reads it at the end.
struct SpeechLog {
  bool entered = false;
  bool pushed = false;
  bool firstName = false;
  bool lastName = false;
  bool exited = false;
  int introSentences = 0;
  bool queuedLine = false;
  int cubesArrived = 0;
  bool allyComplete = false;
  bool typedSentence = false;
} g_speech;

// Flushed line by line, so the output is complete up to the last beat even if the process is
// stopped.
void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The name is used twice, to ask for the line and to recognise it when it is spoken, so both must
// stay the same.
constexpr const char* kQueued = "HelpReturnToElevator";

// The voxels of the ally's body parts that are back, of those its
// constructors recorded; `done` when none is left to place.
int liveVoxels(const FirstPersonMover* robot, int* recorded, bool* done) {
  // Counts what stands in the parts' current frames now. A part without a frame adds nothing.
  int live = 0;
  for (MechBodyPart* part : robot->gameObject()->GetComponentsInChildren<MechBodyPart>(true)) {
    const auto* frame = part->currentFrame();
    if (frame == nullptr) continue;
    for (const auto& voxel : frame->Voxels) live += MechBodyPart::IsLive(voxel) ? 1 : 0;
  }
  int all = 0;
  // Starts true and falls with the first constructor that still has voxels to place. A robot
  // without constructors would keep it true, which is why done also asks for a total above zero.
  bool finished = true;
  for (const VoxelVolumeConstructor* constructor :
       robot->gameObject()->GetComponentsInChildren<VoxelVolumeConstructor>(true)) {
    all += constructor->GetNumVoxelsToSpawn();
    finished = finished && !constructor->HasUnspawnedVoxels();
  }
  *recorded = all;
  *done = finished && all > 0;
  return live;
}

// Runs the bay, the summon and the typed sentence one after the other, while the listeners note
// cutscene and speech events in g_speech. The routines wait on those notes: Bay ends on the exit
// flag, and the summon waits for the queued line.
class SpeechDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }
  // The gameplay scene's bus, once the title screen stands.
  void listen() {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::CutsceneEntered,
                               GlobalEventManager::Callback::Bind(this, &SpeechDirector::onEntered));
      events->AddEventListener(GlobalEvents::CutsceneExited,
                               GlobalEventManager::Callback::Bind(this, &SpeechDirector::onExited));
      events->AddEventListener(GlobalEvents::SpeechSentenceStarted,
                               GlobalEventManager::Callback::Bind(this, &SpeechDirector::onSentence));
    }
  }
  // Takes off the same three bindings that listen() added, so the bus does not call into a
  // director that is gone.
  void OnDestroy() override {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->RemoveEventListener(GlobalEvents::CutsceneEntered,
                                  GlobalEventManager::Callback::Bind(this, &SpeechDirector::onEntered));
      events->RemoveEventListener(GlobalEvents::CutsceneExited,
                                  GlobalEventManager::Callback::Bind(this, &SpeechDirector::onExited));
      events->RemoveEventListener(GlobalEvents::SpeechSentenceStarted,
                                  GlobalEventManager::Callback::Bind(this, &SpeechDirector::onSentence));
    }
  }

 private:
  // Game seconds since the endless game was asked for; the time spent reaching the title is not in
  // it.
  float since() const { return Time::time() - _start; }

  void onEntered() {
    g_speech.entered = true;
    say(engine::Format("speech: cutscene entered at {:.2f} s", since()));
  }
  void onExited() {
    // An exit counts only after an entry and only once, so later cutscenes cannot move the time
    // told.
    if (!g_speech.entered || g_speech.exited) return;
    g_speech.exited = true;
    say(engine::Format("speech: cutscene exited at {:.2f} s", since()));
  }
  void onSentence() {
    // The event brings no arguments, so what is being said is read from the manager while the
    // sentence is current.
    const SpeechAudioManager* speech = SpeechAudioManager::Instance();
    const SpeechSequence* sequence = speech != nullptr ? speech->GetCurrentSequence() : nullptr;
    const SpeechSentence* sentence = speech != nullptr ? speech->GetCurrentSentence() : nullptr;
    if (sequence == nullptr || sentence == nullptr) return;
    say(engine::Format("speech: sentence {}: {}", SpeakerNameText(sentence->SpeakerName), sentence->SpeechText));
    // The intro is recognised by its speech key, the queued line further down by its plain
    // sequence name.
    if (SpeechAudioManager::GetSpeechKey(sequence->SequenceName) == "FirstEndlessLevelIntro") {
      // The old count is compared, so only the intro's first sentence asks for the extra line; the
      // later ones just raise the count.
      if (g_speech.introSentences++ == 0) {
        // A line asked for while the intro plays waits for its end.
        SpeechAudioManager::Instance()->PlaySequence(kQueued, true, 0.0f, nullptr);
        say(engine::Format("speech: {} is queued behind the intro", kQueued));
      }
    } else if (sequence->SequenceName == kQueued) {
      // Set when the line's sentence starts, which shows that it got its turn after the intro. Its
      // end is not waited for.
      g_speech.queuedLine = true;
    }
  }

  // The name announcer's source: the clip it plays now, or empty.
  static std::string announced() {
    SpeechAudioManager* speech = SpeechAudioManager::Instance();
    // With no manager, no announcer or no source, the result is the same empty name as for
    // silence.
    const SpeakerDefinition* announcer =
        speech != nullptr ? speech->GetSpeakerDefinition(SpeakerNames::NameAnnouncer) : nullptr;
    const engine::AudioSource* source = announcer != nullptr ? announcer->AudioSource.get() : nullptr;
    // A delayed clip counts once it is heard.
    if (source == nullptr || !source->isPlaying() || !source->clip() || source->time() <= 0.0f) return {};
    return source->clip()->name();
  }

  Routine Bay() {
    auto* robot = dynamic_cast<FirstPersonMover*>(MainPlayerNow());
    if (robot == nullptr) co_return;
    say(engine::Format("speech: the player is built in the bay at ({:.1f}, {:.1f}, {:.1f})",
                       robot->transform()->position().x, robot->transform()->position().y,
                       robot->transform()->position().z));
    std::string lastClip;
    // Looks every frame until the cutscene has ended, or 14 seconds after the start if it does
    // not.
    while (!g_speech.exited && since() < 14.0f) {
      const std::string clip = announced();
      // A clip is heard over many frames and must count once. The first new clip sets firstName
      // and the next one lastName: hearing A, A, B sets them at the first A and at B.
      if (!clip.empty() && clip != lastClip) {
        lastClip = clip;
        say(engine::Format("speech: the announcer says {} at {:.2f} s", clip, since()));
        (g_speech.firstName ? g_speech.lastName : g_speech.firstName) = true;
      }
      // The push shows as speed toward negative x beyond 10 units a second: -12 counts, -8 does
      // not. The flag keeps it to the first such frame.
      if (!g_speech.pushed && robot->GetVelocity().x < -10.0f) {
        g_speech.pushed = true;
        const Vector3 v = robot->GetVelocity();
        say(engine::Format("speech: the bay pushes the robot out at {:.2f} s, velocity ({:.1f}, {:.1f}, {:.1f})",
                           since(), v.x, v.y, v.z));
      }
      co_await Wait::NextFrame();
    }
    // Shows where the robot ended up and whether its input is on. This is for the reader only and
    // does not enter the result.
    const Vector3 at = robot->transform()->position();
    say(engine::Format(
        "speech: the robot stands at ({:.1f}, {:.1f}, {:.1f}), its input {}", at.x, at.y, at.z,
        robot->GetPlayerInputController() != nullptr && robot->GetPlayerInputController()->enabled() ? "on" : "off"));
  }

  Routine Summon() {
    auto* robot = dynamic_cast<FirstPersonMover*>(MainPlayerNow());
    GameDataManager* data = GameDataManager::Instance();
    if (robot == nullptr || data == nullptr) co_return;
    // The ability and the energy store it draws on (three units a summon).
    data->SetUpgradeLevel(UpgradeType::EnergyCapacity, 3);
    data->SetUpgradeLevel(UpgradeType::SummonAlly, 1);
    // The levels were only written to the game data; the robot has to take them up before the
    // ability is looked for below.
    robot->RefreshUpgrades();
    // Waits up to ten seconds until the store both has room for three units and holds them. If
    // that fails the summon is still tried, and the flag test below tells the refusal.
    const float filling = Time::time();
    while (Time::time() - filling < 10.0f) {
      const EnergySource* store = robot->GetEnergySource();
      if (store != nullptr && store->GetMaxEnergy() >= 3.0f && store->CanConsume(3.0f)) break;
      co_await Wait::NextFrame();
    }
    auto* summon = robot->GetAbility<SummonAllyAbility>();
    if (summon == nullptr) {
      say("speech: the player has no summon-ally ability");
      co_return;
    }
    summon->TryActivateAbility(TimeManager::GetNetworkServerFrame());
    if (!summon->GetIsUsingAbilityFlag()) {
      say("speech: the summon was refused");
      co_return;
    }
    say("speech: the player summons an ally");
    FirstPersonMover* ally = nullptr;
    // -1 means nothing has been measured yet, so the first count only sets the starting point and
    // is not told as a cube.
    int lastLive = -1;
    const float from = Time::time();
    while (Time::time() - from < 40.0f) {
      // Only a real object replaces the pointer, so the ally stays known after the ability has no
      // object under construction any more.
      if (FirstPersonMover* building = summon->GetObjectUnderConstruction()) ally = building;
      if (ally != nullptr) {
        int total = 0;
        bool done = false;
        const int live = liveVoxels(ally, &total, &done);
        // Any change of the count between two frames is told as one arrival: counts of 0, 0, 40,
        // 75 give two.
        if (live != lastLive && lastLive >= 0) {
          ++g_speech.cubesArrived;
          say(engine::Format("speech: a cube arrives, {} of {} voxels back", live, total));
        }
        lastLive = live;
        // Tested after the count, so a batch that lands in the ability's last frame is still told.
        if (!summon->GetIsUsingAbilityFlag()) break;
      }
      // The ability is driven by hand: while it is in use it gets one command a frame, stamped
      // with the current server frame.
      if (summon->GetIsUsingAbilityFlag()) {
        AbilityCommand command;
        command.ServerFrame = TimeManager::GetNetworkServerFrame();
        summon->ExecuteCommand(command);
      }
      co_await Wait::NextFrame();
    }
    // The last cube's voxels can still be on their way when the ability ends
    // (a loaded machine builds the meshes later in game time): give them a moment.
    const float settling = Time::time();
    // done says only that the constructors have nothing left to place, while the live count shows
    // what has reached the body parts. Both must agree, or five seconds pass.
    while (ally != nullptr && Time::time() - settling < 5.0f) {
      int total = 0;
      bool done = false;
      if (liveVoxels(ally, &total, &done) >= total && done) break;
      co_await Wait::NextFrame();
    }
    if (ally != nullptr) {
      int total = 0;
      bool done = false;
      const int live = liveVoxels(ally, &total, &done);
      // All three are asked for: an ability still running after the 40 seconds means "no", even if
      // every voxel is back.
      g_speech.allyComplete = !summon->GetIsUsingAbilityFlag() && done && live >= total;
      say(engine::Format("speech: the ally stands complete: {} ({} of {} voxels)", g_speech.allyComplete ? "yes" : "no",
                         live, total));
    }
  }

  Routine Typed() {
    Character* robot = MainPlayerNow();
    RealtimeSpeechManager* realtime = RealtimeSpeechManager::Instance();
    if (robot == nullptr || realtime == nullptr) co_return;
    const std::string sentence = "Nobody builds me twice!";
    RealtimeVoiceSettings voice;
    voice.Frequency = 150;
    realtime->PlayRealtimeSentenceAtTransform(sentence, robot, voice);
    say(engine::Format("speech: {} says \"{}\"", robot->gameObject()->name(), sentence));
    const float from = Time::time();
    // Speaking may begin some frames after the call. Without this memory, the silence before the
    // first sound would be taken for the end.
    bool spoke = false;
    while (Time::time() - from < 8.0f) {
      spoke = spoke || robot->IsSpeaking();
      if (spoke && !robot->IsSpeaking()) break;
      co_await Wait::NextFrame();
    }
    // True only if the voice was heard and fell silent within the eight seconds; a sentence that
    // never starts fails too.
    g_speech.typedSentence = spoke && !robot->IsSpeaking();
    say(engine::Format("speech: the typed sentence {} after {:.2f} s", g_speech.typedSentence ? "ended" : "did not end",
                       Time::time() - from));
  }

  Routine Run() {
    co_await WaitForTitleScreen();
    listen();
    GameFlowManager* flow = GameFlowManager::Instance();
    // Set before the game is asked for, because the listeners may report times through since()
    // from then on.
    _start = Time::time();
    flow->StartEndlessModeGame();
    while (MainPlayerNow() == nullptr) co_await Wait::NextFrame();
    // Begins as soon as a player exists, so that the names and the push are watched from the
    // start.
    co_await Bay();
    while (!g_speech.queuedLine && since() < 30.0f) co_await Wait::NextFrame();
    // Reached once the queued line is heard or 30 seconds after the start, so a missing line does
    // not hold up the rest.
    co_await Summon();
    co_await Typed();
  }

  float _start = 0.0f;
};

// Prints every beat before judging, so a failed run shows which one was missing. All of them are
// required; for the intro sentences and the cubes, one is enough.
bool succeeded() {
  say(engine::Format(
      "speech: entered {}, names {}/{}, pushed {}, exited {}, intro sentences {}, queued line {}, cubes {}, ally "
      "complete {}, typed sentence {}",
      g_speech.entered, g_speech.firstName, g_speech.lastName, g_speech.pushed, g_speech.exited,
      g_speech.introSentences, g_speech.queuedLine, g_speech.cubesArrived, g_speech.allyComplete,
      g_speech.typedSentence));
  return g_speech.entered && g_speech.firstName && g_speech.lastName && g_speech.pushed && g_speech.exited &&
         g_speech.introSentences > 0 && g_speech.queuedLine && g_speech.cubesArrived > 0 && g_speech.allyComplete &&
         g_speech.typedSentence;
}

const HeadlessScenarioRegistration kScenario({
    "speech",
    "an endless run from the title: the player built in the construction bay and announced by name, the intro "
    "and a queued line, a summoned ally assembled by cubes, and a typed sentence (60 seconds)",
    60.0,
    nullptr,
    [] {
      g_speech = SpeechLog();
      // The folder is changed before the game starts, as the summon part writes upgrade levels
      // into the game data.
      UseOwnDataFolder("vornak-speech");
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("SpeechDirector");
      director->AddComponent<SpeechDirector>();
      // Keeps the director, and with it the running routine, alive through the change from the
      // title to the game.
      DontDestroyOnLoad(director);
    },
    &succeeded,
    [] {
      // The server is shut down first, while the run's own folder is still in use.
      SingleplayerServerStarter::ShutDown();
      LeaveOwnDataFolder();
    },
    "the construction, the names, the intro, the queued line, the summoned ally or the typed sentence did not play",
});

}  // namespace
}  // namespace vornak::headless
