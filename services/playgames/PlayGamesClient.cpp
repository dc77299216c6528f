#include "services/playgames/PlayGamesClient.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

namespace services::playgames {

namespace {

std::shared_ptr<PlayGamesClient>& installed() {
  static std::shared_ptr<PlayGamesClient> client;
  return client;
}

// Never destroyed: a client installed in a static may go after them at exit.
std::deque<std::function<void()>>& offlineAnswers() {
  static auto* answers = new std::deque<std::function<void()>>();
  return *answers;
}

// Plain pointers that own nothing: the constructor adds a client and the destructor removes it, so
// each entry points to a living one.
std::set<InMemoryPlayGamesClient*>& liveStandIns() {
  static auto* clients = new std::set<InMemoryPlayGamesClient*>();
  return *clients;
}

// Runs the stand-ins' answers at the start of each frame of the engine it is registered with.
class AnswerModule final : public engine::EngineModule {
 public:
  void OnFrameBegin() override { PlayGamesClient::PumpAnswers(); }
  // Forgetting the engine lets ensurePumped register again, even if the next engine sits at the
  // same address.
  void OnShutdown() override { engine = nullptr; }
  engine::Engine* engine = nullptr;
};

// Runs at each queued answer, so it must be cheap and register only once per engine. If no engine
// exists yet, a later queued answer does the registering.
void ensurePumped() {
  if (!engine::Engine::HasCurrent()) return;
  static AnswerModule module;
  engine::Engine& current = engine::Engine::Current();
  if (module.engine == &current) return;
  current.RegisterModule(module, -190);
  module.engine = &current;
}

// Takes the next scripted outcome, or `otherwise` once the script is used up. With one Canceled in
// ScriptedSignIns, the first sign-in is canceled and the second succeeds.
template <class T>
T takeScripted(std::deque<T>& script, T otherwise) {
  if (script.empty()) return otherwise;
  const T value = script.front();
  script.pop_front();
  return value;
}

}  // namespace

const char* ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

const char* ToString(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  return "Unknown";
}

// Answers of the offline client wait for the next frame like any service's.
static void answerLater(std::function<void()> answer) {
  ensurePumped();
  offlineAnswers().push_back(std::move(answer));
}

// Runs the shared offline queue first, then each in-memory client that does not hold its answers;
// gives the number of answers run.
int PlayGamesClient::PumpAnswers() {
  int ran = 0;
  std::deque<std::function<void()>> due;
  // Emptying the queue before running it means an answer queued by another answer waits for the
  // next pump, and the loop cannot be upset by a push.
  due.swap(offlineAnswers());
  for (std::function<void()>& answer : due) {
    answer();
    ++ran;
  }
  // A copy, since an answer may create or destroy clients and so change the live set during the
  // loop. The lookup in that set then skips a client destroyed by an earlier answer before it is
  // touched.
  const std::set<InMemoryPlayGamesClient*> clients = liveStandIns();
  for (InMemoryPlayGamesClient* client : clients)
    if (liveStandIns().count(client) != 0 && !client->HoldAnswers) ran += client->Pump();
  return ran;
}

// With nothing installed an offline client is made and kept, so callers never get null. After
// Install(nullptr) the next call makes a new one.
std::shared_ptr<PlayGamesClient> PlayGamesClient::Current() {
  if (installed() == nullptr) installed() = std::make_shared<OfflinePlayGamesClient>();
  return installed();
}

void PlayGamesClient::Install(std::shared_ptr<PlayGamesClient> client) { installed() = std::move(client); }

// --- offline -------------------------------------------------------------

void OfflinePlayGamesClient::Authenticate(bool, std::function<void(SignInStatus)> answer) {
  // Only the sign-in is put off to a pump; the other offline calls below run their callback before
  // they return, so callers must be ready for that.
  if (answer) answerLater([answer = std::move(answer)] { answer(SignInStatus::Canceled); });
}

void OfflinePlayGamesClient::LoadAchievements(std::function<void(const std::vector<AchievementRecord>*)> answer) {
  if (answer) answer(nullptr);
}

void OfflinePlayGamesClient::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictResolutionStrategy,
    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) {
  if (!answer) return;
  SavedGameMetadata metadata;
  metadata.Filename = name;
  answer(SavedGameRequestStatus::AuthenticationError, metadata);
}

void OfflinePlayGamesClient::ReadBinaryData(
    const SavedGameMetadata&, std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> answer) {
  if (answer) answer(SavedGameRequestStatus::AuthenticationError, {});
}

void OfflinePlayGamesClient::CommitUpdate(
    const SavedGameMetadata& game, const std::string&, const std::vector<std::uint8_t>*, std::vector<std::uint8_t>,
    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) {
  if (answer) answer(SavedGameRequestStatus::AuthenticationError, game);
}

void OfflinePlayGamesClient::Delete(const SavedGameMetadata&, std::function<void()> done) {
  if (done) done();
}

void OfflinePlayGamesClient::ShowSelectSavedGameUI(
    const std::string&, int, bool, bool, std::function<void(SelectUIStatus, const SavedGameMetadata&)> answer) {
  if (answer) answer(SelectUIStatus::UserClosedUI, {});
}

// --- the signed-in stand-in ----------------------------------------------

InMemoryPlayGamesClient::InMemoryPlayGamesClient(std::string account, std::string backendUrl)
    : _games(std::move(account), std::move(backendUrl)) {
  liveStandIns().insert(this);
}

// Answers still waiting are dropped with the client's own queue and never run, which is why they
// can capture `this`.
InMemoryPlayGamesClient::~InMemoryPlayGamesClient() { liveStandIns().erase(this); }

void InMemoryPlayGamesClient::later(std::function<void()> answer) {
  ensurePumped();
  _answers.push_back(std::move(answer));
}

// Does not look at HoldAnswers, so a direct call releases answers that PumpAnswers leaves waiting.
int InMemoryPlayGamesClient::Pump() {
  // An answer may ask again: only the answers waiting now run.
  std::deque<std::function<void()>> due;
  due.swap(_answers);
  int ran = 0;
  for (std::function<void()>& answer : due) {
    answer();
    ++ran;
  }
  return ran;
}

void InMemoryPlayGamesClient::Activate() {
  if (!ActivationFailure.empty()) throw std::runtime_error(ActivationFailure);
  Activated = true;
}

// The outcome is taken from the script now, but _signedIn changes when the answer runs. Calls
// queued after this one already see the new state; a failed sign-in also ends an earlier one.
void InMemoryPlayGamesClient::Authenticate(bool, std::function<void(SignInStatus)> answer) {
  const SignInStatus status = takeScripted(ScriptedSignIns, SignInStatus::Success);
  later([this, status, answer = std::move(answer)] {
    _signedIn = status == SignInStatus::Success;
    if (answer) answer(status);
  });
}

void InMemoryPlayGamesClient::RequestServerSideAccess(bool, std::function<void(const std::string&)> answer) {
  // Checked at the call and not in the queue, so the sign-in's answer must have run before.
  // Otherwise the callback is never called.
  if (!_signedIn || !answer) return;
  // Without a backend address the code is made up locally: account "ana" gives "local-code-ana".
  if (_games.BackendUrl().empty()) {
    later([this, answer = std::move(answer)] { answer("local-code-" + _games.Account()); });
    return;
  }
  // This answer comes through PendingCalls and not this client's queue, so HoldAnswers does not
  // delay it. On failure the callback does not run; the reason is only logged.
  _games.RequestServerAuthCode(std::move(answer), [](const std::string& reason) {
    engine::Debug::LogWarning("The games service gave no server auth code: {}", reason);
  });
}

void InMemoryPlayGamesClient::ReportProgress(const std::string& id, double progress, std::function<void(bool)> answer) {
  later([this, id, progress, answer = std::move(answer)] {
    const bool ok = _signedIn && !id.empty();
    if (ok) {
      AchievementRecord& record = Achievements[id];
      record.Id = id;
      record.IsRevealed = true;
      // Progress never falls: 60 followed by 40 stays 60. Completion is likewise never taken back
      // by a lower report.
      record.Progress = std::max(record.Progress, progress);
      if (progress >= 100.0) record.IsCompleted = true;
    }
    if (answer) answer(ok);
  });
}

// Steps add up, so 3 and then 2 leave 5, and zero or negative steps are refused. IsCompleted is
// not touched here, however many steps there are.
void InMemoryPlayGamesClient::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> answer) {
  later([this, id, steps, answer = std::move(answer)] {
    const bool ok = _signedIn && !id.empty() && steps > 0;
    if (ok) {
      AchievementRecord& record = Achievements[id];
      record.Id = id;
      record.IsRevealed = true;
      record.Steps += steps;
    }
    if (answer) answer(ok);
  });
}

void InMemoryPlayGamesClient::LoadAchievements(std::function<void(const std::vector<AchievementRecord>*)> answer) {
  later([this, answer = std::move(answer)] {
    if (!answer) return;
    if (!_signedIn) {
      // Null means not signed in, while a signed-in player without achievements gets an empty
      // list. The list lives only during the callback, so a caller must copy what it keeps.
      answer(nullptr);
      return;
    }
    std::vector<AchievementRecord> list;
    for (const auto& [id, record] : Achievements) list.push_back(record);
    answer(&list);
  });
}

void InMemoryPlayGamesClient::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource, ConflictResolutionStrategy strategy,
    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) {
  OpenStrategies.push_back(strategy);
  // The scripted outcome is used up even if the client turns out not to be signed in, when
  // AuthenticationError replaces it.
  const SavedGameRequestStatus scripted = takeScripted(ScriptedOpens, SavedGameRequestStatus::Success);
  later([this, name, scripted, answer = std::move(answer)] {
    const SavedGameRequestStatus status = _signedIn ? scripted : SavedGameRequestStatus::AuthenticationError;
    // Opening creates no slot. The timestamp is the client's shared counter, so it reflects the
    // last commit to any slot.
    SavedGameMetadata game{name, "Autosave", std::chrono::milliseconds(0), _clock};
    if (answer) answer(status, game);
  });
}

void InMemoryPlayGamesClient::ReadBinaryData(
    const SavedGameMetadata& game,
    std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> answer) {
  const SavedGameRequestStatus scripted = takeScripted(ScriptedReads, SavedGameRequestStatus::Success);
  // The name is copied because the caller's metadata may be gone by the time the answer runs.
  later([this, name = game.Filename, scripted, answer = std::move(answer)] {
    if (!answer) return;
    if (scripted != SavedGameRequestStatus::Success) {
      answer(scripted, {});
      return;
    }
    const auto slot = Slots.find(name);
    static const std::vector<std::uint8_t> empty;
    // A name never committed reads as a success with no bytes, so an empty result is how a new
    // save looks.
    answer(SavedGameRequestStatus::Success, slot != Slots.end() ? slot->second : empty);
  });
}

void InMemoryPlayGamesClient::CommitUpdate(
    const SavedGameMetadata& game, const std::string& description, const std::vector<std::uint8_t>*,
    std::vector<std::uint8_t> data, std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) {
  const SavedGameRequestStatus scripted = takeScripted(ScriptedCommits, SavedGameRequestStatus::Success);
  // mutable lets the answer move the bytes into the slot instead of copying them. A scripted
  // failure leaves slot, Commits and counter alone and hands the metadata back as it came.
  later([this, game, description, data = std::move(data), scripted, answer = std::move(answer)]() mutable {
    SavedGameMetadata written = game;
    if (scripted == SavedGameRequestStatus::Success) {
      Slots[game.Filename] = std::move(data);
      Commits.push_back(game.Filename);
      written.Description = description;
      // A counter and not the time of day, so each commit is newer than the last: from 4 the next
      // one gets 5.
      written.LastModifiedTimestamp = ++_clock;
    }
    if (answer) answer(scripted, written);
  });
}

void InMemoryPlayGamesClient::Delete(const SavedGameMetadata& game, std::function<void()> done) {
  later([this, name = game.Filename, done = std::move(done)] {
    // Erasing a name that has no slot does nothing, and `done` still runs.
    Slots.erase(name);
    if (done) done();
  });
}

void InMemoryPlayGamesClient::ShowSelectSavedGameUI(
    const std::string&, int, bool, bool, std::function<void(SelectUIStatus, const SavedGameMetadata&)> answer) {
  // Counted at the call, so it can be read before any pump; the answer is always that the user
  // closed the screen.
  ++PickerScreensShown;
  later([answer = std::move(answer)] {
    if (answer) answer(SelectUIStatus::UserClosedUI, {});
  });
}

}  // namespace services::playgames
