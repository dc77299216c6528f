/*
 * Packs the nested robot, part and voxel map into a packet and rebuilds it on the other side.
 * Write and Read must stay mirror images: the same counts, field order and block splits, since
 * nothing in the stream marks where an entry begins. Voxels go through a WordBlock in batches
 * instead of field by field. Only the burn time is sent; the particle delay is chosen anew by the
 * reader.
 */
#include "online/FireSpreadToken.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "online/ProtocolTokenLimits.h"
#include "online/WordBlock.h"

using engine::net::Packet;

std::function<float()> FireSpreadToken::CurrentTime = [] { return engine::Time::time(); };
std::function<float()> FireSpreadToken::TimeToEmitParticle = [] { return 0.0f; };

namespace {
// Smallest wire sizes: a robot is an id (2 bytes) and a count; a part is an
// empty name, a type and a count; a voxel is three ints and a float.
constexpr int kRobotBytes = 2 + 4;
constexpr int kPartBytes = 2 + 4 + 4;
constexpr int kVoxelBytes = 16;
// A voxel fills four words, so the division gives the number of whole voxels a block holds and
// none straddles two blocks.
constexpr int kVoxelsPerBlock = WordBlock::kWords / 4;
}  // namespace

void FireSpreadToken::Write(Packet& packet) const {
  const float now = CurrentTime();
  WordBlock block;
  packet.WriteInt(static_cast<std::int32_t>(FireSpreadDictionary.size()));
  for (const auto& [robot, parts] : FireSpreadDictionary) {
    packet.WriteNetworkId(robot);
    packet.WriteInt(static_cast<std::int32_t>(parts.size()));
    for (const auto& [part, voxels] : parts) {
      packet.WriteString(part.Name);
      packet.WriteInt(part.Type);
      const int count = static_cast<int>(voxels.size());
      packet.WriteInt(count);
      // Each voxel is three ints and a float, in blocks of whole voxels.
      for (int first = 0; first < count; first += kVoxelsPerBlock) {
        const int inBlock = std::min(kVoxelsPerBlock, count - first);
        for (int i = 0; i < inBlock; ++i) {
          const VoxelBeingDestroyed& v = voxels[static_cast<std::size_t>(first + i)];
          block.PutInt(4 * i, v.VoxelPoint.X);
          block.PutInt(4 * i + 1, v.VoxelPoint.Y);
          block.PutInt(4 * i + 2, v.VoxelPoint.Z);
          // A voxel due at 105 on a writer whose clock shows 100 travels as 5; a reader whose
          // clock shows 40 stores 45.
          block.PutFloat(4 * i + 3, v.TimeToDestroy - now);
        }
        block.WriteTo(packet, 4 * inBlock);
      }
    }
  }
}

void FireSpreadToken::Read(Packet& packet) {
  const float now = CurrentTime();
  WordBlock block;
  // Entries collect in a local map, so the token's own dictionary is not touched until the whole
  // packet has been read.
  Dictionary read;
  const int robots = ProtocolTokenLimits::ReadCount(packet, kRobotBytes);
  for (int r = 0; r < robots && packet.ok(); ++r) {
    PartMap& parts = read[packet.ReadNetworkId()];
    const int partCount = ProtocolTokenLimits::ReadCount(packet, kPartBytes);
    for (int p = 0; p < partCount && packet.ok(); ++p) {
      std::string name = packet.ReadString();
      const int type = packet.ReadInt();
      auto& voxels = parts[MechBodyPartID(std::move(name), type)];
      const int voxelCount = ProtocolTokenLimits::ReadCount(packet, kVoxelBytes);
      // A part that appears twice for one robot lands in the same vector, so the new count is
      // added to what is already there.
      voxels.reserve(voxels.size() + static_cast<std::size_t>(voxelCount));
      for (int first = 0; first < voxelCount; first += kVoxelsPerBlock) {
        const int inBlock = std::min(kVoxelsPerBlock, voxelCount - first);
        // This leaves only the block loop; the robot and part loops end through their own
        // packet.ok() tests.
        if (!block.ReadFrom(packet, 4 * inBlock)) break;
        for (int i = 0; i < inBlock; ++i) {
          VoxelBeingDestroyed v;
          v.VoxelPoint.X = block.GetInt(4 * i);
          v.VoxelPoint.Y = block.GetInt(4 * i + 1);
          v.VoxelPoint.Z = block.GetInt(4 * i + 2);
          v.TimeToDestroy = now + block.GetFloat(4 * i + 3);
          v.TimeToEmitParticle = TimeToEmitParticle();
          voxels.push_back(v);
        }
      }
    }
  }
  if (packet.ok())
    FireSpreadDictionary = std::move(read);
  else
    FireSpreadDictionary.clear();
}
