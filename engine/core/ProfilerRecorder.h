#pragma once
// Samples of one engine counter, one per frame, in a window of a fixed
// number of frames (the oldest dropped first). The engine publishes
// "Main Thread" (the frame's main-thread time in nanoseconds, timed by the
// frame loop, internal category) and the renderer "Draw Calls Count" (render
// category); a recorder records only while started. Recording allocates
// nothing: the window is made when the recorder is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProfilerCategory { Internal, Render };

class ProfilerRecorder {
 public:
  static constexpr const char* MainThread = "Main Thread";
  static constexpr const char* DrawCallsCount = "Draw Calls Count";

  ProfilerRecorder(ProfilerCategory category, std::string_view statName, int capacity);
  ~ProfilerRecorder();
  // A copy records on its own, from the samples held at the copy.
  ProfilerRecorder(const ProfilerRecorder& other);
  ProfilerRecorder& operator=(const ProfilerRecorder& other);

  void Start() { _recording = true; }
  void Stop() { _recording = false; }
  // Stops and forgets every sample.
  void Reset();
  bool IsRecording() const { return _recording; }
  int Capacity() const { return static_cast<int>(_samples.size()); }
  int Count() const { return _count; }
  // The index-th sample, oldest first.
  std::int64_t GetSample(int index) const;
  ProfilerCategory Category() const { return _category; }

  // This frame's value of a counter, for every started recorder of it.
  static void Publish(std::string_view statName, std::int64_t value);

 private:
  void record(std::int64_t value);

  ProfilerCategory _category;
  std::string _statName;
  std::vector<std::int64_t> _samples;
  int _next = 0;
  int _count = 0;
  bool _recording = false;
};

}  // namespace engine
