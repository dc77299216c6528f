// Speed and bandwidth of the networking package:
//   - encoding and decoding one update of a 44-property state (target <= 2 us);
//   - 16 moving robots replicated to a client at the default rates (target
//     <= 10 kbit/s per entity; the figure is the kbit_per_entity counter);
//   - 10,000 pooled events a second with no heap allocation (the
//     allocations counter must read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"
#include "tests/engine/net/TestTypes.h"

// The replacement allocator below pairs operator new with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine::net;
using engine::Quaternion;
using engine::Vector3;

// A state shaped like the humanoid robot's: a transform with rotation, then
// bools, small ints, quantised and raw floats, angles and ids (44 in all).
const TypeDescriptor& RobotLikeState() {
  static const auto* meta = [] {
    auto* m = new TypeMeta<NetState>(TypeKind::State, 73, testing::Key(73), "RobotLikeState");
    m->AddProperty(PropertyDescriptor::Transform("Transform", true, true));
    for (int i = 0; i < 12; ++i) m->AddProperty(PropertyDescriptor::Bool("Flag" + std::to_string(i)));
    for (int i = 0; i < 8; ++i) m->AddProperty(PropertyDescriptor::Int("Small" + std::to_string(i), 5, 0, 20));
    for (int i = 0; i < 8; ++i)
      m->AddProperty(PropertyDescriptor::QuantisedFloat("Level" + std::to_string(i), 14, 0.0f, 150.0f));
    for (int i = 0; i < 5; ++i)
      m->AddProperty(PropertyDescriptor::Float("Angle" + std::to_string(i)).Angle().Interpolated());
    for (int i = 0; i < 6; ++i) m->AddProperty(PropertyDescriptor::Float("Raw" + std::to_string(i)));
    m->AddProperty(PropertyDescriptor::Id("Target"));
    m->AddProperty(PropertyDescriptor::Int("Count"));
    m->AddProperty(PropertyDescriptor::Vector("Velocity"));
    m->AddProperty(PropertyDescriptor::Bool("IsJumping"));
    return m;
  }();
  return *meta;
}

void Fill(NetState& s, int seed) {
  s.SetTransform(0, Vector3(1.0f * seed, 2, 3), Quaternion(0, 0.38268343f, 0, 0.9238795f));
  for (int i = 1; i < s.propertyCount(); ++i) {
    switch (s.meta().property(i).kind) {
      case PropertyKind::Bool: s.SetBool(i, (seed + i) & 1); break;
      case PropertyKind::Int: s.SetInt(i, seed + i); break;
      case PropertyKind::Float: s.SetFloat(i, 0.5f * static_cast<float>(seed + i)); break;
      case PropertyKind::NetworkId: s.SetNetworkId(i, NetworkId{1, static_cast<std::uint32_t>(seed)}); break;
      case PropertyKind::Vector: s.SetVector(i, Vector3(0.1f, 0.2f, 0.3f)); break;
      default: break;
    }
  }
}

void BM_EncodeDecodeStateUpdate44(benchmark::State& state) {
  const TypeDescriptor& meta = RobotLikeState();
  NetState source(meta), target(meta);
  Fill(source, 3);
  Packet packet;
  Packet reader;
  for (auto _ : state) {
    packet.Reset();
    source.WriteAll(packet);
    reader.Assign(packet.bytes());
    benchmark::DoNotOptimize(target.ReadAll(reader));
  }
  state.counters["properties"] = meta.propertyCount();
  state.counters["bits"] = packet.bitPosition();
}
BENCHMARK(BM_EncodeDecodeStateUpdate44);

// 16 robots walking and turning every tick, replicated to one client.
void BM_SixteenMovingRobots(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
  double kbitPerEntity = 0;
  for (auto _ : state) {
    NetSession::SetEnvironmentSetup([](NetSession& s) {
      s.RegisterType(RobotLikeState());
      s.RegisterTemplate(1, RobotLikeState().typeKey(), "Robot");
    });
    LoopbackNetwork network;
    NetSession server, client;
    server.StartServer(network.CreateEndpoint(), 27700);
    client.StartClient(network.CreateEndpoint());
    client.Connect("loopback", 27700);
    for (int i = 0; i < 10; ++i) server.Tick(), client.Tick();
    std::vector<NetEntity*> robots;
    for (int i = 0; i < 16; ++i) robots.push_back(server.Instantiate(1, Vector3(static_cast<float>(i), 0, 0)));
    for (int i = 0; i < 60; ++i) server.Tick(), client.Tick();  // creation and the first full states
    const std::uint64_t before = server.connections().front()->stats().bytesSent;
    constexpr int kTicks = 600;  // ten seconds
    for (int t = 0; t < kTicks; ++t) {
      for (std::size_t r = 0; r < robots.size(); ++r) {
        NetState& s = *robots[r]->state();
        const float a = 0.02f * static_cast<float>(t + static_cast<int>(r));
        s.SetTransform(0, Vector3(std::cos(a) * 10, 0, std::sin(a) * 10),
                       Quaternion(0, std::sin(a / 2), 0, std::cos(a / 2)));
        s.SetFloat(29, std::fmod(a * 57.3f, 360.0f));  // heading
        s.SetFloat(30, std::sin(a) * 20.0f);           // tilt
      }
      server.Tick();
      client.Tick();
    }
    const double seconds = kTicks / 60.0;
    const double bits = static_cast<double>(server.connections().front()->stats().bytesSent - before) * 8.0;
    kbitPerEntity = bits / seconds / 16.0 / 1000.0;
    client.Shutdown();
    server.Shutdown();
    NetSession::SetEnvironmentSetup({});
  }
  state.counters["kbit_per_entity"] = kbitPerEntity;
}
BENCHMARK(BM_SixteenMovingRobots)->Unit(benchmark::kMillisecond)->Iterations(1);

// One second's worth of events (10,000) raised, delivered and pooled on a
// single-player server, in one tick.
struct Counter : NetworkCallbacks, testing::IPingEventListener {
  long sum = 0;
  void OnEvent(testing::PingEvent& e) override { sum += e.Value(); }
};

void BM_TenThousandPooledEvents(benchmark::State& state) {
  NetSession::SetEnvironmentSetup([](NetSession& s) { testing::RegisterSchema(s); });
  NetSession session;
  Counter counter;
  session.AddGlobalListener(counter);
  session.StartSinglePlayer();
  const auto second = [&] {
    for (int i = 0; i < 10000; ++i) {
      auto* e = static_cast<testing::PingEvent*>(
          NetEvent::Create(testing::PingEventMeta(), GlobalTargets::Everyone, nullptr, Delivery::ReliableOrdered));
      e->SetValue(i);
      e->Send();
    }
    session.Tick();
  };
  second();  // fills the pools and both event queues
  second();
  gAllocations = 0;
  for (auto _ : state) {
    gCounting = true;
    second();
    gCounting = false;
  }
  state.counters["allocations"] = static_cast<double>(gAllocations.load()) / static_cast<double>(state.iterations());
  state.counters["events"] = 10000;
  benchmark::DoNotOptimize(counter.sum);
  session.Shutdown();
  NetSession::SetEnvironmentSetup({});
}
BENCHMARK(BM_TenThousandPooledEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
