/*
 * Keeps a locked set of the serials of existing devices: construction adds one, destruction
 * removes it, and IsLive looks it up, so a holder can ask about a device without following a
 * pointer to it.
 */
#include "engine/render/RenderDevice.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
// Never destroyed: resources held in static storage ask during exit.
std::mutex& LiveMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::unordered_set<std::uint64_t>& LiveSerials() {
  static auto* serials = new std::unordered_set<std::uint64_t>;
  return *serials;
}
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  // Starts at 1, so 0 names no device. The constructor calls this under LiveMutex, which guards
  // the counter.
  return ++next;
}
}  // namespace

RenderDevice::RenderDevice() {
  const std::lock_guard lock(LiveMutex());
  _serial = NextSerial();
  LiveSerials().insert(_serial);
}

RenderDevice::~RenderDevice() {
  const std::lock_guard lock(LiveMutex());
  LiveSerials().erase(_serial);
}

bool RenderDevice::IsLive(std::uint64_t serial) {
  const std::lock_guard lock(LiveMutex());
  return LiveSerials().count(serial) != 0;
}

}  // namespace engine
