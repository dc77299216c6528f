#include "engine/Device.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string SystemDeviceId() {
  std::string machineId = ReadFirstLine("/etc/machine-id");
  if (machineId.empty()) machineId = ReadFirstLine("/var/lib/dbus/machine-id");
  if (machineId.empty()) return "headless-device";
  // Two salted hashes: an application-specific identifier that does not reveal the machine id.
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a("vornak-device-a:" + machineId, 14695981039346656037ull)),
                static_cast<unsigned long long>(Fnv1a("vornak-device-b:" + machineId, 14695981039346656037ull)));
  return text;
}

int SystemMemoryMegabytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 8192;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int ProcessorMegahertz() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu MHz", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) {
        double mhz = 0.0;
        if (std::sscanf(line.c_str() + colon + 1, "%lf", &mhz) == 1 && mhz > 0.0) {
          return static_cast<int>(mhz + 0.5);
        }
      }
    }
  }
  return 0;
}

struct Answers {
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 96.0f;
  std::optional<Rect> safeArea;
  std::string platformName = "Linux";
  std::string deviceId = SystemDeviceId();
  int memory = SystemMemoryMegabytes();
  int processorFrequency = ProcessorMegahertz();
  int processorCount = static_cast<int>(std::thread::hardware_concurrency());
  std::string language = "English";
  std::string applicationIdentifier = "vornak";
};

struct State {
  std::mutex mutex;
  Answers answers;
};

State& state() {
  static State s;
  return s;
}

template <class F>
auto Read(F f) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return f(s.answers);
}

template <class F>
void Write(F f) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  f(s.answers);
}

}  // namespace

int Device::screenWidth() {
  return Read([](const Answers& a) { return a.screenWidth; });
}
int Device::screenHeight() {
  return Read([](const Answers& a) { return a.screenHeight; });
}
float Device::dpi() {
  return Read([](const Answers& a) { return a.dpi; });
}
Rect Device::safeArea() {
  return Read([](const Answers& a) {
    return a.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(a.screenWidth), static_cast<float>(a.screenHeight)));
  });
}
std::string Device::platformName() {
  return Read([](const Answers& a) { return a.platformName; });
}
std::string Device::deviceUniqueIdentifier() {
  return Read([](const Answers& a) { return a.deviceId; });
}
int Device::systemMemorySize() {
  return Read([](const Answers& a) { return a.memory; });
}
int Device::processorFrequency() {
  return Read([](const Answers& a) { return a.processorFrequency; });
}
int Device::processorCount() {
  return Read([](const Answers& a) { return a.processorCount; });
}
std::string Device::systemLanguage() {
  return Read([](const Answers& a) { return a.language; });
}
std::string Device::applicationIdentifier() {
  return Read([](const Answers& a) { return a.applicationIdentifier; });
}

void Device::SetScreenSize(int width, int height) {
  Write([=](Answers& a) {
    a.screenWidth = width;
    a.screenHeight = height;
  });
}
void Device::SetDpi(float dpi) {
  Write([=](Answers& a) { a.dpi = dpi; });
}
void Device::SetSafeArea(const Rect& area) {
  Write([&](Answers& a) { a.safeArea = area; });
}
void Device::ResetSafeArea() {
  Write([](Answers& a) { a.safeArea.reset(); });
}
void Device::SetPlatformName(const std::string& name) {
  Write([&](Answers& a) { a.platformName = name; });
}
void Device::SetDeviceUniqueIdentifier(const std::string& id) {
  Write([&](Answers& a) { a.deviceId = id; });
}
void Device::SetSystemMemorySize(int megabytes) {
  Write([=](Answers& a) { a.memory = megabytes; });
}
void Device::SetProcessorFrequency(int megahertz) {
  Write([=](Answers& a) { a.processorFrequency = megahertz; });
}
void Device::SetProcessorCount(int count) {
  Write([=](Answers& a) { a.processorCount = count; });
}
void Device::SetSystemLanguage(const std::string& language) {
  Write([&](Answers& a) { a.language = language; });
}
void Device::SetApplicationIdentifier(const std::string& id) {
  Write([&](Answers& a) { a.applicationIdentifier = id; });
}
void Device::Reset() {
  Write([](Answers& a) { a = Answers{}; });
}

}  // namespace engine
