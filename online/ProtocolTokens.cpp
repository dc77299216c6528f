// Wire layouts of the list tokens: a 32-bit count, then the elements. Readers
// refuse counts that are negative or larger than the packet or a token can hold.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "online/ByteArrayProtocolToken.h"
#include "online/ProtocolTokenLimits.h"
#include "online/ULongListToken.h"
#include "online/UpgradeCollectionToken.h"
#include "online/Vector3ListToken.h"
#include "online/VoxelPositionsToken.h"
#include "online/WordBlock.h"

using engine::net::Packet;

namespace {

// Upgrade types a peer sent that this build does not know are told at most
// once every few seconds, with how many were skipped since: a stream of bad
// tokens cannot fill the log.
void warnSkippedUpgradeType(int type) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kQuietTime = std::chrono::seconds(10);
  static std::mutex mutex;
  static std::optional<Clock::time_point> lastTold;
  static long skipped = 0;
  // The count, the time test and the reset belong together, so one lock covers them for callers on
  // different threads.
  const std::lock_guard lock(mutex);
  // Counted before the time test, so silent calls show up in the next warning: one unknown type at
  // 0 s is told at once, three more by 4 s only raise the count, and one at 11 s reports 4.
  ++skipped;
  const Clock::time_point now = Clock::now();
  if (lastTold && now - *lastTold < kQuietTime) return;
  lastTold = now;
  if (skipped == 1) {
    engine::Debug::LogWarning("Skipped the unknown upgrade type {} in an upgrade collection", type);
  } else {
    engine::Debug::LogWarning("Skipped {} unknown upgrade types in upgrade collections (the latest: {})", skipped,
                              type);
  }
  skipped = 0;
}

}  // namespace

// Compacts the list in place, keeping the order and the first of any repeats, and returns how many
// entries went. With voxelCount 4 and dropRepeats, {3, -1, 3, 4, 0} becomes {3, 0} and the result
// is 3; a voxelCount of 0 or less empties the list.
int VoxelPositionsToken::KeepIndicesWithin(int voxelCount, bool dropRepeats) {
  std::vector<std::int32_t>& positions = VoxelPositions;
  // One flag per voxel of the frame: a repeat is found without a search.
  std::vector<bool> seen(dropRepeats ? static_cast<std::size_t>(std::max(voxelCount, 0)) : 0);
  std::size_t kept = 0;
  for (const std::int32_t index : positions) {
    // Must come before the lookup below, since seen has no slot for an index outside the frame.
    if (index < 0 || index >= voxelCount) continue;
    if (dropRepeats) {
      if (seen[static_cast<std::size_t>(index)]) continue;
      seen[static_cast<std::size_t>(index)] = true;
    }
    // kept never runs ahead of the element being read, so no unread index is overwritten.
    positions[kept++] = index;
  }
  const int dropped = static_cast<int>(positions.size() - kept);
  positions.resize(kept);
  return dropped;
}

void VoxelPositionsToken::Write(Packet& packet) const {
  const int count = static_cast<int>(VoxelPositions.size());
  packet.WriteInt(count);
  WordBlock block;
  for (int first = 0; first < count; first += WordBlock::kWords) {
    // The last block may be partly filled; only its used words are sent.
    const int words = std::min(WordBlock::kWords, count - first);
    for (int i = 0; i < words; ++i) block.PutInt(i, VoxelPositions[static_cast<std::size_t>(first + i)]);
    block.WriteTo(packet, words);
  }
}

void VoxelPositionsToken::Read(Packet& packet) {
  // The second argument is the size of one element on the wire, 4 bytes here, so the vector is
  // sized only after the count was checked against the packet.
  std::vector<std::int32_t> positions(static_cast<std::size_t>(ProtocolTokenLimits::ReadCount(packet, 4)));
  const int count = static_cast<int>(positions.size());
  WordBlock block;
  for (int first = 0; first < count; first += WordBlock::kWords) {
    const int words = std::min(WordBlock::kWords, count - first);
    if (!block.ReadFrom(packet, words)) break;
    for (int i = 0; i < words; ++i) positions[static_cast<std::size_t>(first + i)] = block.GetInt(i);
  }
  // All or nothing: after a failed read the member becomes empty, keeping neither the half-read
  // elements nor its former content.
  VoxelPositions = packet.ok() ? std::move(positions) : std::vector<std::int32_t>();
}

void UpgradeCollectionToken::Write(Packet& packet) const {
  packet.WriteInt(static_cast<std::int32_t>(UpgradeCollection.size()));
  for (const auto& [type, level] : UpgradeCollection) {
    packet.WriteInt(static_cast<std::int32_t>(type));
    packet.WriteInt(level);
  }
}

void UpgradeCollectionToken::Read(Packet& packet) {
  std::map<UpgradeType, int> upgrades;
  const int count = ProtocolTokenLimits::ReadCount(packet, 8);
  for (int i = 0; i < count; ++i) {
    const int type = packet.ReadInt();
    // Read before the type is judged, so an unknown type still uses up its 8 bytes and the next
    // pair starts in the right place.
    const int level = packet.ReadInt();
    if (!IsKnownUpgradeType(type)) {
      // After a failed read the type is no value the peer sent, so it is not reported.
      if (packet.ok()) warnSkippedUpgradeType(type);
      continue;
    }
    // If a type comes twice, the later level wins.
    upgrades[static_cast<UpgradeType>(type)] = level;
  }
  UpgradeCollection = packet.ok() ? std::move(upgrades) : std::map<UpgradeType, int>();
}

void Vector3ListToken::Write(Packet& packet) const {
  packet.WriteInt(static_cast<std::int32_t>(VectorList.size()));
  for (const auto& p : VectorList) {
    packet.WriteFloat(p.x);
    packet.WriteFloat(p.y);
    packet.WriteFloat(p.z);
  }
}

void Vector3ListToken::Read(Packet& packet) {
  // Three floats of 4 bytes make the 12.
  std::vector<engine::Vector3> points(static_cast<std::size_t>(ProtocolTokenLimits::ReadCount(packet, 12)));
  for (auto& p : points) {
    p.x = packet.ReadFloat();
    p.y = packet.ReadFloat();
    p.z = packet.ReadFloat();
  }
  VectorList = packet.ok() ? std::move(points) : std::vector<engine::Vector3>();
}

void ULongListToken::Write(Packet& packet) const {
  packet.WriteInt(static_cast<std::int32_t>(LongList.size()));
  for (const std::uint64_t id : LongList) packet.WriteULong(id);
}

void ULongListToken::Read(Packet& packet) {
  std::vector<std::uint64_t> ids(static_cast<std::size_t>(ProtocolTokenLimits::ReadCount(packet, 8)));
  for (auto& id : ids) id = packet.ReadULong();
  LongList = packet.ok() ? std::move(ids) : std::vector<std::uint64_t>();
}

void ByteArrayProtocolToken::Write(Packet& packet) const {
  packet.WriteInt(static_cast<std::int32_t>(ByteArray.size()));
  packet.WriteBytes(ByteArray);
}

void ByteArrayProtocolToken::Read(Packet& packet) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ProtocolTokenLimits::ReadCount(packet, 1)));
  // One call fills the whole buffer; if it fails, the buffer is dropped even before ok() is asked.
  if (!packet.ReadBytes(bytes)) bytes.clear();
  ByteArray = packet.ok() ? std::move(bytes) : std::vector<std::uint8_t>();
}
