// The streamer chat's hot paths: reading one tagged chat line (with the
// allocations per line), one message through every chat listener of a
// streamer game, the reply queue's frame with a long backlog, and paying
// out a bet book of 2,000 stakes.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/AllocationCounter.h"
#include "services/chat/ChatMessage.h"
#include "streaming/TwitchManager.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/ThrottledQueue.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/chat/TwitchCommandDocsManager.h"
#include "streaming/coins/TwitchCurrencyManager.h"

namespace {

// A PRIVMSG of about 600 bytes with the tags the chat service sends.
std::string TaggedLine() {
  // The opening text is 76 bytes and each repeat adds 13, so the loop stops after eight repeats at
  // 180 bytes.
  std::string text = "this robot fight is something else Kappa look at that arm come off PogChamp ";
  while (text.size() < 170) text += "what a swing ";
  // The adjacent literals join into one line: semicolon-separated tags after the "@", the sender's
  // prefix, the command with its channel, and the message text after the last " :".
  return "@badge-info=subscriber/14;badges=moderator/1,subscriber/12,bits/1000;bits=0;color=#1E90FF;"
         "display-name=Viewer_Of_Robots;emotes=25:31-35/305954156:71-78;first-msg=0;flags=;"
         "id=6f1c2d3e-4b5a-6978-8a9b-0c1d2e3f4a5b;mod=1;returning-chatter=0;room-id=123456789;subscriber=1;"
         "tmi-sent-ts=1700000000000;turbo=0;user-id=987654321;user-type=mod "
         ":viewer_of_robots!viewer_of_robots@viewer_of_robots.tmi.twitch.tv PRIVMSG #vornakstreamer :" +
         text;
}

// Reading takes two steps: the line is split into parts, then the message is filled from the parts
// and the same line. All three objects live outside the loop, so their storage can be used again.
void BM_ParseTaggedChatLine(benchmark::State& state) {
  const std::string line = TaggedLine();
  services::chat::ChatMessage message;
  services::chat::IrcLine parts;
  // The first read sizes the message's texts; later reads reuse them.
  services::chat::ParseIrcLine(line, parts);
  services::chat::ReadChatMessage(parts, line, message);
  // Taken after the warm-up read, so allocations that first size the buffers are left out of the
  // figure.
  const long long before = g_allocations.load();
  for (auto _ : state) {
    services::chat::ParseIrcLine(line, parts);
    benchmark::DoNotOptimize(services::chat::ReadChatMessage(parts, line, message));
  }
  state.counters["bytes"] = static_cast<double>(line.size());
  // An average over the run: 2,000 allocations in 1,000 iterations would show as 2, and a line
  // read wholly into existing storage adds nothing.
  state.counters["allocs/line"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseTaggedChatLine);

// A streamer game's managers: the chat client with coins, bets and command help listening.
struct StreamerGame {
  // Declared first, so the engine exists before the constructor's body creates objects and is
  // destroyed after the other members.
  engine::Engine engine;
  StreamerGame() {
    // The mode is forced before the repository component is added, and the repository is then
    // handed an empty container to work on.
    DataRepository::ForceContainerMode(true);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    auto* repository = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    repository->saveDataContainer = std::make_shared<SaveDataContainer>();
    engine::GameObject* root = engine::GameObject::Create("Streaming");
    chat = root->AddComponent<TwitchChatClient>();
    coins = root->AddComponent<TwitchCurrencyManager>();
    betting = root->AddComponent<TwitchBettingManager>();
    docs = root->AddComponent<TwitchCommandDocsManager>();
    root->AddComponent<TwitchManager>();
    // Initialization waits until every manager is on the root object, so that each one can find
    // the others there.
    docs->Initialize();
    coins->Initialize();
    betting->Initialize();
  }
  ~StreamerGame() {
    // The engine closes while container mode is still forced; lifting the override first would let
    // teardown run in another mode.
    engine.Shutdown();
    DataRepository::ForceContainerMode(std::nullopt);
  }
  // Borrowed pointers to components on the root object; they must not be used once the engine has
  // shut down.
  TwitchChatClient* chat = nullptr;
  TwitchCurrencyManager* coins = nullptr;
  TwitchBettingManager* betting = nullptr;
  TwitchCommandDocsManager* docs = nullptr;
};

// Parsing is part of the timed work here, so the cost of the listeners is roughly this time less
// that of the parsing benchmark.
void BM_ChatLineThroughAllListeners(benchmark::State& state) {
  StreamerGame game;
  const std::string line = TaggedLine();
  services::chat::IrcLine parts;
  services::chat::ChatMessage message;
  for (auto _ : state) {
    services::chat::ParseIrcLine(line, parts);
    services::chat::ReadChatMessage(parts, line, message);
    game.chat->Chat().DeliverMessage(message);
  }
  // Reported beside the time, so that a slower result can be told apart from a longer listener
  // list.
  state.counters["listeners"] = game.chat->Chat().ChatMessageListenerCount();
}
BENCHMARK(BM_ChatLineThroughAllListeners);

// The queue reads its time through a plain function pointer, which can carry no state, so the
// hand-set time has to be a global.
float gQueueNow = 0.0f;
float QueueNow() { return gQueueNow; }

void BM_ReplyQueueFrameWithBacklog(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count, and
  // each call leaves the time at 1, so it is set back before the queue is built.
  gQueueNow = 0.0f;
  ThrottledQueue<std::string> queue(18, 30.0f, &QueueNow);
  for (int i = 0; i < state.range(0); ++i)
    queue.Enqueue("Viewer" + std::to_string(i) + " - You have 100 Zarnik Coins!");
  // The first 18 leave at once; the frame then finds nothing due.
  while (queue.TryDequeue()) {
  }
  // One second is well inside the 30-second window, so the replies already sent still fill the
  // limit and each timed call finds the queue blocked.
  gQueueNow = 1.0f;
  for (auto _ : state) benchmark::DoNotOptimize(queue.TryDequeue());
  state.counters["pending"] = queue.GetCount();
}
BENCHMARK(BM_ReplyQueueFrameWithBacklog)->Arg(1000);

void BM_SettleKillerBook(benchmark::State& state) {
  StreamerGame game;
  const int stakes = static_cast<int>(state.range(0));
  std::vector<std::string> viewers;
  for (int i = 0; i < stakes; ++i) {
    viewers.push_back("viewer" + std::to_string(i));
    // Each viewer gets a coin watcher once, before the first bet, so that this setup stays out of
    // the timed part.
    game.coins->EnsureWatcherForUserName(viewers.back());
  }
  const char* robots[] = {"swordsman", "archer", "hammer", "spear", "kickbot", "raptor", "sprinter", "other"};
  for (auto _ : state) {
    state.PauseTiming();
    // The book is filled again before every settlement, with the timer stopped. Viewer 9, for
    // example, stakes 10 + 9 % 7 = 12 on robots[1], the archer; 2,000 stakes put 250 on each of
    // the eight names.
    for (int i = 0; i < stakes; ++i) game.betting->IncreaseBetOnCharacterID(viewers[i], robots[i % 8], 10 + i % 7);
    state.ResumeTiming();
    benchmark::DoNotOptimize(game.betting->SettleKillerBetAndGetUIWaitTime(nullptr));
  }
}
// The count is fixed because the library would choose it from the timed part alone, and the
// untimed refills could then make the run very long.
BENCHMARK(BM_SettleKillerBook)->Arg(2000)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
