/*
 * Keeps one byte array that is either read out in order through a moving index or filled by chunk
 * number.
 */
#include "online/ByteChunkifier.h"

#include <algorithm>

ByteChunkifier::ByteChunkifier(std::vector<std::uint8_t> array, int chunkSize)
    : _array(std::move(array)), _chunkSize(std::max(chunkSize, 1)), _bytesLeft(static_cast<int>(_array.size())) {}

ByteChunkifier::ByteChunkifier(int totalSize, int chunkSize)
    : _array(static_cast<std::size_t>(std::max(totalSize, 0)), 0), _chunkSize(std::max(chunkSize, 1)) {}

bool ByteChunkifier::ReadChunk(std::vector<std::uint8_t>& buffer) {
  if (_bytesLeft <= 0) {
    buffer.clear();
    return false;
  }
  // Ten bytes in chunks of 4 leave as 4, 4 and 2.
  const int length = std::min(_bytesLeft, _chunkSize);
  buffer.assign(_array.begin() + _byteIndex, _array.begin() + _byteIndex + length);
  _byteIndex += length;
  _bytesLeft -= length;
  return true;
}

bool ByteChunkifier::WriteChunk(const std::vector<std::uint8_t>& buffer, int chunkIndex) {
  if (chunkIndex < 0) return false;
  const std::size_t offset = static_cast<std::size_t>(chunkIndex) * static_cast<std::size_t>(_chunkSize);
  // The offset is tested first so that the unsigned subtraction cannot wrap below zero.
  if (offset > _array.size() || buffer.size() > _array.size() - offset) return false;
  std::copy(buffer.begin(), buffer.end(), _array.begin() + static_cast<std::ptrdiff_t>(offset));
  return true;
}
