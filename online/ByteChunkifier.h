#pragma once
// Cuts a large byte array into fixed-size chunks for sending, and rebuilds it
// from chunks received in any order.

#include <cstdint>
#include <vector>

class ByteChunkifier {
 public:
  // Sending side: hands out `array` chunk by chunk from the start.
  ByteChunkifier(std::vector<std::uint8_t> array, int chunkSize);
  // Receiving side: a zero-filled array of totalSize bytes to write chunks into.
  ByteChunkifier(int totalSize, int chunkSize);

  // The next chunk (min(bytes left, chunk size) bytes); false and an empty
  // buffer when every byte has been handed out.
  bool ReadChunk(std::vector<std::uint8_t>& buffer);
  bool HasBytesLeft() const { return _bytesLeft > 0; }
  // Copies a received chunk to chunkIndex * chunk size. A chunk that would not
  // fit in the array (or a negative index) is refused and writes nothing.
  bool WriteChunk(const std::vector<std::uint8_t>& buffer, int chunkIndex);

  int ChunkSize() const { return _chunkSize; }
  int Size() const { return static_cast<int>(_array.size()); }
  const std::vector<std::uint8_t>& FullArray() const { return _array; }

 private:
  std::vector<std::uint8_t> _array;
  int _chunkSize = 1;
  int _byteIndex = 0;
  int _bytesLeft = 0;
};
