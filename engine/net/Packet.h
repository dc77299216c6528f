#pragma once
// The package's packet: a bit stream written and read at the current bit
// position with no byte alignment, least significant bit first. Multi-byte
// values go least significant byte first. Every read is bounds-checked: a read
// past the end (or a malformed count) marks the packet failed, returns zero and
// leaves the cursor at the end, so a decoder can read on and test ok() once.
// Writes that would pass the capacity mark the packet overflowed and write
// nothing; a writer can rewind to an earlier bit position to undo a partial
// record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkId.h"

namespace engine::net {

class Packet {
 public:
  // Packets stay under the usual UDP payload a path can carry unfragmented.
  static constexpr int kMaxBytes = 1200;
  static constexpr int kMaxStringBytes = 65535;

  explicit Packet(int capacityBytes = kMaxBytes);
  // A packet to read: a copy of the given bytes (larger input than the
  // capacity leaves the packet failed and empty).
  Packet(std::span<const std::uint8_t> bytes, int capacityBytes = kMaxBytes);

  // Starts over for writing (keeps the buffer).
  void Reset();
  // Replaces the content with bytes to read; false (and failed) when too large.
  bool Assign(std::span<const std::uint8_t> bytes);

  // ---- writing
  void WriteBits(std::uint64_t value, int bits);  // bits 0..64
  void WriteBool(bool value) { WriteBits(value ? 1u : 0u, 1); }
  void WriteByte(std::uint8_t value) { WriteBits(value, 8); }
  void WriteInt(std::int32_t value) { WriteBits(static_cast<std::uint32_t>(value), 32); }
  void WriteUInt(std::uint32_t value, int bits = 32) { WriteBits(value, bits); }
  void WriteULong(std::uint64_t value);
  void WriteFloat(float value);
  // A 16-bit byte count then the bytes. A text longer than 65,535 bytes cannot
  // be sent: the packet is marked overflowed and nothing is written.
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // Unsigned groups of 7 bits, least significant group first, one byte each,
  // top bit set when another group follows.
  void WriteVarUInt(std::uint32_t value);
  void WriteNetworkId(NetworkId id);
  // The bits those two writers use for a value, without writing it.
  static int VarUIntBits(std::uint32_t value);
  static int NetworkIdBits(NetworkId id) { return VarUIntBits(id.connection) + VarUIntBits(id.entity); }

  // ---- reading
  std::uint64_t ReadBits(int bits);
  bool ReadBool() { return ReadBits(1) != 0; }
  std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadBits(8)); }
  std::int32_t ReadInt() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadBits(32))); }
  std::uint32_t ReadUInt(int bits = 32) { return static_cast<std::uint32_t>(ReadBits(bits)); }
  std::uint64_t ReadULong();
  float ReadFloat();
  // Never absent: a count of 0 reads as the empty text.
  std::string ReadString();
  void ReadString(std::string& out);
  bool ReadBytes(std::span<std::uint8_t> out);
  std::uint32_t ReadVarUInt();
  NetworkId ReadNetworkId();
  // A count of elements that each take at least minBitsPerElement: fails (and
  // gives 0) when negative, above maxCount, or more than the packet can hold.
  int ReadCount(int minBitsPerElement, int maxCount);

  // Copies `bits` bits of a bit buffer (as bytes() gives them) to the cursor.
  void WriteBitsFrom(std::span<const std::uint8_t> source, int bits);
  // Reads `bits` bits into a byte buffer (resized, zero padded); false on a short read.
  bool ReadBitsInto(std::vector<std::uint8_t>& out, int bits);
  void Skip(int bits);

  // ---- state
  bool ok() const { return !_failed && !_overflowed; }
  bool failed() const { return _failed; }
  bool overflowed() const { return _overflowed; }
  void Fail() {
    _failed = true;
    _readBit = _sizeBits;
  }

  int bitPosition() const { return _writeBit; }  // bits written so far
  int readPosition() const { return _readBit; }  // bits read so far
  int sizeBits() const { return _sizeBits; }     // readable bits
  int remainingBits() const { return _sizeBits - _readBit; }
  int remainingWriteBits() const { return _capacityBits - _writeBit; }
  int capacityBytes() const { return _capacityBits / 8; }
  int sizeBytes() const { return (_writeBit + 7) / 8; }
  // Undoes writes past an earlier bit position (clears the overflow).
  void RewindTo(int bitPosition);
  // The written bytes (the last byte padded with zero bits).
  std::span<const std::uint8_t> bytes() const { return {_buffer.data(), static_cast<std::size_t>(sizeBytes())}; }

 private:
  std::vector<std::uint8_t> _buffer;
  int _capacityBits = 0;
  int _writeBit = 0;
  int _readBit = 0;
  int _sizeBits = 0;  // readable bits (grows with writes)
  bool _failed = false;
  bool _overflowed = false;
};

}  // namespace engine::net
