/*
 * Keeps a list of all existing recorders and hands each published value to the started ones whose
 * name matches. Every constructor joins the list and the destructor leaves it. Samples sit in a
 * ring that is overwritten from the oldest once full.
 */
#include "engine/core/ProfilerRecorder.h"

#include <algorithm>

namespace engine {

namespace {
// Never destroyed: a recorder inside an object that outlives the others at exit may still leave it.
std::vector<ProfilerRecorder*>& recorders() {
  static auto* all = new std::vector<ProfilerRecorder*>();
  return *all;
}
}  // namespace

ProfilerRecorder::ProfilerRecorder(ProfilerCategory category, std::string_view statName, int capacity)
    : _category(category), _statName(statName), _samples(static_cast<std::size_t>(std::max(1, capacity)), 0) {
  recorders().push_back(this);
}

ProfilerRecorder::ProfilerRecorder(const ProfilerRecorder& other)
    : _category(other._category),
      _statName(other._statName),
      _samples(other._samples),
      _next(other._next),
      _count(other._count),
      _recording(other._recording) {
  recorders().push_back(this);
}

ProfilerRecorder& ProfilerRecorder::operator=(const ProfilerRecorder& other) {
  if (this == &other) return *this;
  _category = other._category;
  _statName = other._statName;
  // Assignment takes over the other's capacity along with its samples; this recorder is already
  // listed, so it isn't added again.
  _samples = other._samples;
  _next = other._next;
  _count = other._count;
  _recording = other._recording;
  return *this;
}

ProfilerRecorder::~ProfilerRecorder() { std::erase(recorders(), this); }

void ProfilerRecorder::Reset() {
  _recording = false;
  _next = 0;
  _count = 0;
}

std::int64_t ProfilerRecorder::GetSample(int index) const {
  if (index < 0 || index >= _count) return 0;
  const int capacity = Capacity();
  // Once the ring is full, the next slot to write holds the oldest sample. With capacity 3 and
  // four samples recorded, _next is 1: index 0 reads slot 1, and index 2 wraps to slot 0, the
  // newest.
  const int oldest = _count < capacity ? 0 : _next;
  return _samples[static_cast<std::size_t>((oldest + index) % capacity)];
}

void ProfilerRecorder::record(std::int64_t value) {
  _samples[static_cast<std::size_t>(_next)] = value;
  _next = (_next + 1) % Capacity();
  if (_count < Capacity()) ++_count;
}

void ProfilerRecorder::Publish(std::string_view statName, std::int64_t value) {
  for (ProfilerRecorder* recorder : recorders())
    if (recorder->_recording && recorder->_statName == statName) recorder->record(value);
}

}  // namespace engine
