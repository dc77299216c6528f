#include "engine/net/Packet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::net {

Packet::Packet(int capacityBytes)
    : _buffer(static_cast<std::size_t>(std::max(capacityBytes, 0)), 0), _capacityBits(std::max(capacityBytes, 0) * 8) {}

Packet::Packet(std::span<const std::uint8_t> bytes, int capacityBytes) : Packet(capacityBytes) { Assign(bytes); }

void Packet::Reset() {
  std::fill(_buffer.begin(), _buffer.end(), std::uint8_t{0});
  _writeBit = _readBit = _sizeBits = 0;
  _failed = _overflowed = false;
}

bool Packet::Assign(std::span<const std::uint8_t> bytes) {
  Reset();
  if (bytes.size() > _buffer.size()) {
    _failed = true;
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), _buffer.begin());
  _writeBit = _sizeBits = static_cast<int>(bytes.size()) * 8;
  return true;
}

void Packet::WriteBits(std::uint64_t value, int bits) {
  if (bits <= 0) return;
  if (bits > 64 || _overflowed || bits > _capacityBits - _writeBit) {
    _overflowed = true;
    return;
  }
  if (bits < 64) value &= (std::uint64_t{1} << bits) - 1;
  int pos = _writeBit;
  int left = bits;
  while (left > 0) {
    const int byteIndex = pos >> 3;
    const int bitInByte = pos & 7;
    const int take = std::min(8 - bitInByte, left);
    const auto mask = static_cast<std::uint8_t>(((1u << take) - 1u) << bitInByte);
    const auto part = static_cast<std::uint8_t>((value << bitInByte) & mask);
    _buffer[static_cast<std::size_t>(byteIndex)] =
        static_cast<std::uint8_t>((_buffer[static_cast<std::size_t>(byteIndex)] & ~mask) | part);
    value >>= take;
    pos += take;
    left -= take;
  }
  _writeBit = pos;
  _sizeBits = std::max(_sizeBits, _writeBit);
}

std::uint64_t Packet::ReadBits(int bits) {
  if (bits <= 0) return 0;
  if (bits > 64 || _failed || bits > _sizeBits - _readBit) {
    Fail();
    return 0;
  }
  std::uint64_t value = 0;
  int pos = _readBit;
  int got = 0;
  while (got < bits) {
    const int byteIndex = pos >> 3;
    const int bitInByte = pos & 7;
    const int take = std::min(8 - bitInByte, bits - got);
    const std::uint64_t part =
        (static_cast<std::uint64_t>(_buffer[static_cast<std::size_t>(byteIndex)]) >> bitInByte) & ((1u << take) - 1u);
    value |= part << got;
    pos += take;
    got += take;
  }
  _readBit = pos;
  return value;
}

void Packet::WriteULong(std::uint64_t value) {
  WriteBits(value & 0xFFFFFFFFu, 32);
  WriteBits(value >> 32, 32);
}

std::uint64_t Packet::ReadULong() {
  const std::uint64_t low = ReadBits(32);
  const std::uint64_t high = ReadBits(32);
  return low | (high << 32);
}

void Packet::WriteFloat(float value) { WriteBits(std::bit_cast<std::uint32_t>(value), 32); }

float Packet::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBits(32))); }

void Packet::WriteString(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kMaxStringBytes) ||
      16 + static_cast<int>(text.size()) * 8 > remainingWriteBits()) {
    _overflowed = true;
    return;
  }
  WriteBits(text.size(), 16);
  for (const char c : text) WriteBits(static_cast<std::uint8_t>(c), 8);
}

void Packet::ReadString(std::string& out) {
  out.clear();
  const int count = static_cast<int>(ReadBits(16));
  if (count == 0) return;
  if (count * 8 > remainingBits()) {
    Fail();
    return;
  }
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(ReadBits(8));
}

std::string Packet::ReadString() {
  std::string text;
  ReadString(text);
  return text;
}

void Packet::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (static_cast<long>(bytes.size()) * 8 > remainingWriteBits()) {
    _overflowed = true;
    return;
  }
  for (const std::uint8_t b : bytes) WriteBits(b, 8);
}

bool Packet::ReadBytes(std::span<std::uint8_t> out) {
  if (static_cast<long>(out.size()) * 8 > remainingBits()) {
    Fail();
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return false;
  }
  for (auto& b : out) b = static_cast<std::uint8_t>(ReadBits(8));
  return true;
}

void Packet::WriteVarUInt(std::uint32_t value) {
  do {
    std::uint8_t group = value & 0x7Fu;
    value >>= 7;
    if (value != 0) group |= 0x80u;
    WriteBits(group, 8);
  } while (value != 0);
}

int Packet::VarUIntBits(std::uint32_t value) {
  int groups = 1;
  while (value >= 0x80u) {
    value >>= 7;
    ++groups;
  }
  return groups * 8;
}

std::uint32_t Packet::ReadVarUInt() {
  std::uint64_t value = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t group = ReadBits(8);
    if (_failed) return 0;
    value |= (group & 0x7Fu) << (7 * i);
    if ((group & 0x80u) == 0) {
      if (value > 0xFFFFFFFFu) break;  // a fifth group holding more than 4 bits
      return static_cast<std::uint32_t>(value);
    }
  }
  Fail();  // more than five groups, or more than 32 bits
  return 0;
}

void Packet::WriteNetworkId(NetworkId id) {
  WriteVarUInt(id.connection);
  WriteVarUInt(id.entity);
}

NetworkId Packet::ReadNetworkId() {
  const std::uint32_t connection = ReadVarUInt();
  const std::uint32_t entity = ReadVarUInt();
  return _failed ? NetworkId{} : NetworkId{connection, entity};
}

int Packet::ReadCount(int minBitsPerElement, int maxCount) {
  const std::int32_t count = ReadInt();
  if (_failed) return 0;
  const long need = static_cast<long>(count) * std::max(minBitsPerElement, 0);
  if (count < 0 || count > maxCount || need > remainingBits()) {
    Fail();
    return 0;
  }
  return count;
}

void Packet::WriteBitsFrom(std::span<const std::uint8_t> source, int bits) {
  if (bits < 0 || static_cast<long>(source.size()) * 8 < bits) {
    _overflowed = true;
    return;
  }
  if (bits > remainingWriteBits()) {
    _overflowed = true;
    return;
  }
  for (int pos = 0; pos < bits; pos += 8) {
    const int take = std::min(8, bits - pos);
    WriteBits(source[static_cast<std::size_t>(pos >> 3)], take);
  }
}

bool Packet::ReadBitsInto(std::vector<std::uint8_t>& out, int bits) {
  if (bits < 0 || bits > remainingBits()) {
    Fail();
    out.clear();
    return false;
  }
  out.assign(static_cast<std::size_t>((bits + 7) / 8), 0);
  for (int pos = 0; pos < bits; pos += 8) {
    const int take = std::min(8, bits - pos);
    out[static_cast<std::size_t>(pos >> 3)] = static_cast<std::uint8_t>(ReadBits(take));
  }
  return true;
}

void Packet::Skip(int bits) {
  if (bits < 0 || bits > remainingBits()) {
    Fail();
    return;
  }
  _readBit += bits;
}

void Packet::RewindTo(int bitPosition) {
  bitPosition = std::clamp(bitPosition, 0, _writeBit);
  // Clear the bits past the new end so a later write of fewer bits leaves no trace.
  for (int bit = bitPosition; bit < _writeBit;) {
    const int byteIndex = bit >> 3;
    const int bitInByte = bit & 7;
    _buffer[static_cast<std::size_t>(byteIndex)] &= static_cast<std::uint8_t>((1u << bitInByte) - 1u);
    bit += 8 - bitInByte;
  }
  _writeBit = bitPosition;
  _sizeBits = _writeBit;
  _overflowed = false;
}

}  // namespace engine::net
