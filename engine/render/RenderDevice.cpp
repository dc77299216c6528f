#include "engine/render/RenderDevice.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
std::mutex& LiveMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unordered_set<std::uint64_t>& LiveSerials() {
  static std::unordered_set<std::uint64_t> serials;
  return serials;
}
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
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
