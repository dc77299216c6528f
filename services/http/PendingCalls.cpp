/*
 * Keeps calls whose answers are still on the way in one static list and runs their completions on
 * the thread that pumps. Add first makes sure the current engine, if there is one, pumps at the
 * start of its frames; Pump then moves the finished calls out and runs them in the order they were
 * added. The list has no lock, so its users share one thread.
 */
#include "services/http/PendingCalls.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

namespace services {

namespace {

struct Pending {
  std::shared_ptr<HttpResponse> response;
  PendingCalls::Completion onDone;
};

std::vector<Pending>& pending() {
  static std::vector<Pending> calls;
  return calls;
}

// Pumps at the start of each frame of the engine it is registered with.
class PumpModule final : public engine::EngineModule {
 public:
  void OnFrameBegin() override { PendingCalls::Pump(); }
  // Lets the next engine register the module again, even one that gets the same address.
  void OnShutdown() override { engine = nullptr; }
  engine::Engine* engine = nullptr;
};

PumpModule& pumpModule() {
  static PumpModule module;
  return module;
}

void ensurePumped() {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& current = engine::Engine::Current();
  PumpModule& module = pumpModule();
  if (module.engine == &current) return;
  current.RegisterModule(module, -200);
  module.engine = &current;
}

}  // namespace

void PendingCalls::Add(std::shared_ptr<HttpResponse> response, Completion onDone) {
  ensurePumped();
  pending().push_back(Pending{std::move(response), std::move(onDone)});
}

int PendingCalls::Pump() {
  std::vector<Pending>& calls = pending();
  int ran = 0;
  // A completion may make new calls: take the finished ones out first.
  std::vector<Pending> finished;
  for (auto it = calls.begin(); it != calls.end();) {
    if (it->response->done()) {
      finished.push_back(std::move(*it));
      it = calls.erase(it);
    } else {
      ++it;
    }
  }
  // A call added by a completion waits in the list for the next Pump, even if it is already done.
  for (Pending& call : finished) {
    call.onDone(*call.response);
    ++ran;
  }
  return ran;
}

bool PendingCalls::Empty() { return pending().empty(); }

void PendingCalls::Clear() { pending().clear(); }

}  // namespace services
