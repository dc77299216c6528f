/*
 * Packs values into a fixed-size buffer at arbitrary bit positions and takes them out again.
 * Single values go through WriteBits and ReadBits, which check room and then call PutBits and
 * TakeBits; byte blocks go through PutByteRun and TakeByteRun after a check of their own. The
 * write cursor, read cursor and readable size are shared by all of these, so fields must be read
 * in the order and widths they were written. The bits past the write cursor must stay zero,
 * because the fast store overwrites them without looking.
 */
#include "engine/net/Packet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::net {

// A negative capacity counts as 0, which gives a packet whose first write of one or more bits
// overflows.
Packet::Packet(int capacityBytes)
    : _buffer(static_cast<std::size_t>(std::max(capacityBytes, 0)), 0), _capacityBits(std::max(capacityBytes, 0) * 8) {}

Packet::Packet(std::span<const std::uint8_t> bytes, int capacityBytes) : Packet(capacityBytes) { Assign(bytes); }

void Packet::Reset() {
  std::fill(_buffer.begin(), _buffer.end(), std::uint8_t{0});
  _writeBit = _readBit = _sizeBits = 0;
  _failed = _overflowed = false;
}

bool Packet::Assign(std::span<const std::uint8_t> bytes) {
  // Clearing first leaves zeros behind the copied bytes, as PutBits needs if writing goes on after
  // them. It also means input that is too large leaves an empty packet, not the old content.
  Reset();
  if (bytes.size() > _buffer.size()) {
    _failed = true;
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), _buffer.begin());
  // Both cursors' limits move to the end of the input: reads start at bit 0, while writes would
  // append and bytes() covers the whole input.
  _writeBit = _sizeBits = static_cast<int>(bytes.size()) * 8;
  return true;
}

namespace {

constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

// A shift by 64 is undefined for a 64-bit value, so the full mask is a case of its own.
constexpr std::uint64_t LowBits(int bits) { return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1; }

// The packet's last bytes, where no whole word fits: a byte at a time.
void PutBitsNearTheEnd(std::uint8_t* at, int shift, std::uint64_t value, int bits) {
  // Only the first byte can start partway through. With shift 5 and 10 bits, the first pass fills
  // bits 5 to 7 with the value's low 3 bits, and the second puts the other 7 at the bottom of the
  // next byte.
  for (; bits > 0; ++at) {
    const int take = std::min(8 - shift, bits);
    const auto mask = static_cast<std::uint8_t>(((1u << take) - 1u) << shift);
    *at = static_cast<std::uint8_t>((*at & ~mask) | ((value << shift) & mask));
    value >>= take;
    bits -= take;
    shift = 0;
  }
}

std::uint64_t TakeBitsNearTheEnd(const std::uint8_t* at, int shift, int bits) {
  std::uint64_t value = 0;
  for (int got = 0; got < bits; ++at) {
    const int take = std::min(8 - shift, bits - got);
    // Each piece is shifted down to bit 0 of its byte, masked, then placed above the bits already
    // gathered.
    value |= ((static_cast<std::uint64_t>(*at) >> shift) & ((1u << take) - 1u)) << got;
    got += take;
    shift = 0;
  }
  return value;
}

// Puts `bits` (at most 56) bits of value, already masked, at the write
// cursor pos. Every bit past the cursor is zero (resetting, assigning and
// rewinding keep it so), so away from the buffer's end the eight bytes there
// are stored as one word: the bits of the cursor's byte below it, then the
// value, then zeros. Both ways give the same bytes.
inline __attribute__((always_inline)) void PutBits(std::vector<std::uint8_t>& buffer, int pos, std::uint64_t value,
                                                   int bits) {
  const auto byteIndex = static_cast<std::size_t>(pos >> 3);
  const int bitInByte = pos & 7;
  std::uint8_t* const at = buffer.data() + byteIndex;
  if (kLittleEndianHost && byteIndex + 8 <= buffer.size()) {
    // The limit of 56 bits comes from here: with the largest shift of 7 the value ends at bit 63
    // at most, so it still fits the word. The bits below the cursor are merged back in because the
    // store overwrites the whole byte.
    const std::uint64_t word = (at[0] & ((1u << bitInByte) - 1u)) | (value << bitInByte);
    std::memcpy(at, &word, 8);
  } else {
    PutBitsNearTheEnd(at, bitInByte, value, bits);
  }
}

// Takes `bits` (at most 56) bits at bit position pos, as PutBits lays them.
inline __attribute__((always_inline)) std::uint64_t TakeBits(const std::vector<std::uint8_t>& buffer, int pos,
                                                             int bits) {
  const auto byteIndex = static_cast<std::size_t>(pos >> 3);
  const int bitInByte = pos & 7;
  const std::uint8_t* const at = buffer.data() + byteIndex;
  if (kLittleEndianHost && byteIndex + 8 <= buffer.size()) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    // After a shift of at most 7, at least 57 bits of the word remain, enough for the 56 a caller
    // may ask for.
    return (word >> bitInByte) & LowBits(bits);
  }
  return TakeBitsNearTheEnd(at, bitInByte, bits);
}

// Whole bytes at bit position pos (room already checked): copied as they are
// on a byte boundary, else seven at a time through the bit path. Gives the
// position after them.
int PutByteRun(std::vector<std::uint8_t>& buffer, int pos, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return pos;
  if ((pos & 7) == 0) {
    std::memcpy(buffer.data() + (pos >> 3), bytes, count);
    return pos + static_cast<int>(count) * 8;
  }
  // Seven bytes are 56 bits, the most PutBits takes at once. A run of 10 bytes goes as groups of 7
  // and 3.
  for (std::size_t i = 0; i < count;) {
    const std::size_t take = std::min<std::size_t>(7, count - i);
    std::uint64_t group = 0;
    for (std::size_t k = 0; k < take; ++k) group |= std::uint64_t{bytes[i + k]} << (8 * k);
    PutBits(buffer, pos, group, static_cast<int>(take) * 8);
    i += take;
    pos += static_cast<int>(take) * 8;
  }
  return pos;
}

// Whole bytes from bit position pos (length already checked), as PutByteRun
// lays them. Gives the position after them.
int TakeByteRun(const std::vector<std::uint8_t>& buffer, int pos, std::uint8_t* out, std::size_t count) {
  if ((pos & 7) == 0) {
    if (count > 0) std::memcpy(out, buffer.data() + (pos >> 3), count);
    return pos + static_cast<int>(count) * 8;
  }
  for (std::size_t i = 0; i < count;) {
    const std::size_t take = std::min<std::size_t>(7, count - i);
    const std::uint64_t group = TakeBits(buffer, pos, static_cast<int>(take) * 8);
    for (std::size_t k = 0; k < take; ++k) out[i + k] = static_cast<std::uint8_t>(group >> (8 * k));
    i += take;
    pos += static_cast<int>(take) * 8;
  }
  return pos;
}

}  // namespace

void Packet::WriteBits(std::uint64_t value, int bits) {
  if (bits <= 0) return;
  // The room is compared by subtraction so that a large bit count cannot overflow the sum. Once
  // set, the overflow flag blocks later writes, even ones that would fit, until a reset or rewind
  // clears it.
  if (bits > 64 || _overflowed || bits > _capacityBits - _writeBit) {
    _overflowed = true;
    return;
  }
  value &= LowBits(bits);
  // Values wider than 32 bits are split, since PutBits takes 56 at most: 40 bits go as the low 32
  // and then the upper 8.
  if (bits > 32) {
    PutBits(_buffer, _writeBit, value & 0xFFFFFFFFu, 32);
    PutBits(_buffer, _writeBit + 32, value >> 32, bits - 32);
  } else {
    PutBits(_buffer, _writeBit, value, bits);
  }
  _writeBit += bits;
  _sizeBits = std::max(_sizeBits, _writeBit);
}

std::uint64_t Packet::ReadBits(int bits) {
  if (bits <= 0) return 0;
  // A failed packet stays failed: further reads of one or more bits give 0 until Reset or Assign
  // clears the flag.
  if (bits > 64 || _failed || bits > _sizeBits - _readBit) {
    Fail();
    return 0;
  }
  std::uint64_t value = 0;
  if (bits > 32) {
    value = TakeBits(_buffer, _readBit, 32) | (TakeBits(_buffer, _readBit + 32, bits - 32) << 32);
  } else {
    value = TakeBits(_buffer, _readBit, bits);
  }
  _readBit += bits;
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

// The bit pattern travels unchanged, so no rounding takes place here.
void Packet::WriteFloat(float value) { WriteBits(std::bit_cast<std::uint32_t>(value), 32); }

float Packet::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBits(32))); }

void Packet::WriteString(std::string_view text) {
  // Count and text are checked together before anything is written, so a count never goes out
  // without its bytes. The length test comes first and keeps the cast to int in range. An empty
  // packet of 1200 bytes holds a text of up to 1198.
  if (text.size() > static_cast<std::size_t>(kMaxStringBytes) ||
      16 + static_cast<int>(text.size()) * 8 > remainingWriteBits()) {
    _overflowed = true;
    return;
  }
  WriteBits(text.size(), 16);
  WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void Packet::ReadString(std::string& out) {
  out.clear();
  const int count = static_cast<int>(ReadBits(16));
  // This also covers a failed count read, which gives 0.
  if (count == 0) return;
  // The length is checked before the resize, so a count larger than the packet allocates nothing.
  if (count * 8 > remainingBits()) {
    Fail();
    return;
  }
  out.resize(static_cast<std::size_t>(count));
  ReadBytes({reinterpret_cast<std::uint8_t*>(out.data()), out.size()});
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
  if (_overflowed) return;
  _writeBit = PutByteRun(_buffer, _writeBit, bytes.data(), bytes.size());
  _sizeBits = std::max(_sizeBits, _writeBit);
}

bool Packet::ReadBytes(std::span<std::uint8_t> out) {
  // There is no test of the failed flag here: Fail moves the read cursor to the end, which leaves
  // no bits to read.
  if (static_cast<long>(out.size()) * 8 > remainingBits()) {
    Fail();
    // The caller's buffer is zeroed so that it does not keep stale data after a failed read.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return false;
  }
  _readBit = TakeByteRun(_buffer, _readBit, out.data(), out.size());
  return true;
}

void Packet::WriteVarUInt(std::uint32_t value) {
  // The loop runs at least once, so 0 still takes one byte. For 300 the low 7 bits are 0x2C, sent
  // as 0xAC with the top bit set, followed by 0x02.
  do {
    std::uint8_t group = value & 0x7Fu;
    value >>= 7;
    if (value != 0) group |= 0x80u;
    WriteBits(group, 8);
  } while (value != 0);
}

// Must count groups just as WriteVarUInt emits them: 127 gives 8 bits, 128 gives 16.
int Packet::VarUIntBits(std::uint32_t value) {
  int groups = 1;
  while (value >= 0x80u) {
    value >>= 7;
    ++groups;
  }
  return groups * 8;
}

std::uint32_t Packet::ReadVarUInt() {
  // Held in 64 bits because the fifth group reaches up to bit 34; the excess can then be detected
  // instead of being lost.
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
  // If either part fails, the whole id is the default one, not a half-read mix.
  return _failed ? NetworkId{} : NetworkId{connection, entity};
}

int Packet::ReadCount(int minBitsPerElement, int maxCount) {
  const std::int32_t count = ReadInt();
  if (_failed) return 0;
  // The smallest size the elements could take is checked here, so a caller can size storage by the
  // count. With 8 bits per element and 80 bits left, a count of 11 fails.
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
  // Whole bytes go first, then the remaining low bits of the next byte: 20 bits are two bytes and
  // the low 4 bits of the third.
  WriteBytes(source.first(static_cast<std::size_t>(bits / 8)));
  if (bits % 8 != 0) WriteBits(source[static_cast<std::size_t>(bits / 8)], bits % 8);
}

bool Packet::ReadBitsInto(std::vector<std::uint8_t>& out, int bits) {
  if (bits < 0 || bits > remainingBits()) {
    Fail();
    out.clear();
    return false;
  }
  // Rounded up to whole bytes: 20 bits need 3, and the last one holds 4 bits with zeros above. For
  // 0 bits the vector is empty and back() is not reached.
  out.assign(static_cast<std::size_t>((bits + 7) / 8), 0);
  ReadBytes(std::span(out).first(static_cast<std::size_t>(bits / 8)));
  if (bits % 8 != 0) out.back() = static_cast<std::uint8_t>(ReadBits(bits % 8));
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
  // The clamp means a rewind can only go back, never forward over unwritten bits.
  bitPosition = std::clamp(bitPosition, 0, _writeBit);
  // Clear the bits past the new end so a later write of fewer bits leaves no trace.
  for (int bit = bitPosition; bit < _writeBit;) {
    const int byteIndex = bit >> 3;
    const int bitInByte = bit & 7;
    // The first byte keeps its bits below the new end, and later bytes are cleared whole.
    // Rewinding to bit 13 masks byte 1 with 0x1F, then continues at bit 16.
    _buffer[static_cast<std::size_t>(byteIndex)] &= static_cast<std::uint8_t>((1u << bitInByte) - 1u);
    bit += 8 - bitInByte;
  }
  _writeBit = bitPosition;
  _sizeBits = _writeBit;
  _overflowed = false;
}

}  // namespace engine::net
