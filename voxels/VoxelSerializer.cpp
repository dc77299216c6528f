/*
 * Packs a frame's voxels into a gzip stream of fixed-size records and unpacks them again. Writing
 * goes through ToPayload and then deflate; reading inflates into a payload sized from the frame
 * and then runs FromPayload. Both directions must use the same loop order and the same sizes,
 * since the stream does not hold them.
 */
#include "voxels/VoxelSerializer.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace Cubrix {

namespace {

constexpr std::size_t kBufferSize = 4096;
// 15 is zlib's largest window and the added 16 selects the gzip wrapper; writer and reader share
// the value so that they agree on the format.
constexpr int kGzipWindowBits = 15 + 16;

std::size_t VoxelCount(int xSize, int ySize, int zSize) {
  if (xSize < 0 || ySize < 0 || zSize < 0) throw VoxelDataError("negative frame size");
  // Each side is widened before multiplying, so the product is not computed in int.
  return static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize) * static_cast<std::size_t>(zSize);
}

}  // namespace

std::vector<std::uint8_t> VoxelSerializer::ToPayload(const std::vector<Voxel>& voxels, int xSize, int ySize,
                                                     int zSize) {
  const std::size_t count = VoxelCount(xSize, ySize, zSize);
  if (voxels.size() < count) throw VoxelDataError("voxel array shorter than the frame");
  std::vector<std::uint8_t> payload(count * Voxel::BYTE_SIZE);
  std::uint8_t* out = payload.data();
  for (int x = 0; x < xSize; ++x) {
    for (int y = 0; y < ySize; ++y) {
      for (int z = 0; z < zSize; ++z) {
        // The array has x fastest but the records have z fastest, so the order changes here. In a
        // 2 x 3 x 4 frame, voxel (1, 0, 2) sits at index 1 + 2 * (0 + 3 * 2) = 13 and becomes
        // record (1 * 3 + 0) * 4 + 2 = 14.
        const auto bytes = voxels[static_cast<std::size_t>(x + xSize * (y + ySize * z))].ToBytes();
        out = std::copy(bytes.begin(), bytes.end(), out);
      }
    }
  }
  return payload;
}

std::vector<Voxel> VoxelSerializer::FromPayload(std::span<const std::uint8_t> payload, int xSize, int ySize,
                                                int zSize) {
  const std::size_t count = VoxelCount(xSize, ySize, zSize);
  std::vector<Voxel> voxels(count);
  std::size_t n = 0;
  for (int x = 0; x < xSize; ++x) {
    for (int y = 0; y < ySize; ++y) {
      for (int z = 0; z < zSize; ++z, ++n) {
        const std::size_t at = n * Voxel::BYTE_SIZE;
        // A record cut off at the end counts as missing: with 10 payload bytes, record 0 is read
        // and record 1, which needs bytes 6 to 11, is not.
        if (at + Voxel::BYTE_SIZE > payload.size()) continue;  // stays all zero
        voxels[static_cast<std::size_t>(x + xSize * (y + ySize * z))] = Voxel(payload.subspan(at, Voxel::BYTE_SIZE));
      }
    }
  }
  return voxels;
}

std::vector<std::uint8_t> VoxelSerializer::ToCompressedByteArray(const std::vector<Voxel>& voxels, int xSize, int ySize,
                                                                 int zSize) {
  std::vector<std::uint8_t> payload = ToPayload(voxels, xSize, ySize, zSize);
  z_stream zs{};
  // Level 1 is zlib's fastest compression.
  if (deflateInit2(&zs, 1, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw VoxelDataError("could not start the gzip compressor");
  }
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[kBufferSize];
  std::size_t fed = 0;
  int rc = Z_OK;
  do {
    // New input is given only when the last piece is used up; moving next_in earlier would lose
    // bytes deflate has not read.
    if (zs.avail_in == 0 && fed < payload.size()) {
      const std::size_t chunk = std::min(kBufferSize, payload.size() - fed);
      zs.next_in = payload.data() + fed;
      zs.avail_in = static_cast<uInt>(chunk);
      fed += chunk;
    }
    zs.next_out = buffer;
    zs.avail_out = kBufferSize;
    // Once the last piece is handed over, Z_FINISH is passed on each call until Z_STREAM_END. An
    // empty payload starts with Z_FINISH and still gives a complete gzip stream.
    rc = deflate(&zs, fed == payload.size() ? Z_FINISH : Z_NO_FLUSH);
    if (rc == Z_STREAM_ERROR) {
      deflateEnd(&zs);
      throw VoxelDataError("gzip compression failed");
    }
    out.insert(out.end(), buffer, buffer + (kBufferSize - zs.avail_out));
  } while (rc != Z_STREAM_END);
  deflateEnd(&zs);
  return out;
}

std::vector<Voxel> VoxelSerializer::FromCompressedByteArray(std::span<const std::uint8_t> bytes, int xSize, int ySize,
                                                            int zSize) {
  const std::size_t count = VoxelCount(xSize, ySize, zSize);
  std::vector<std::uint8_t> payload(count * Voxel::BYTE_SIZE, 0);
  if (bytes.empty()) throw VoxelDataError("no compressed voxel data");
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) throw VoxelDataError("could not start the gzip reader");
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::size_t filled = 0;
  bool ended = false;
  // A stream that ends early leaves the rest of the buffer at the zeros it was created with.
  while (filled < payload.size() && !ended) {
    zs.next_out = payload.data() + filled;
    const std::size_t room = std::min(kBufferSize, payload.size() - filled);
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    filled += room - zs.avail_out;
    if (rc == Z_STREAM_END) {
      ended = true;
    } else if (rc != Z_OK) {
      const std::string why = zs.msg != nullptr ? zs.msg : "error " + std::to_string(rc);
      // Z_BUF_ERROR means inflate could make no progress; with no input left, the stream was cut
      // short.
      const bool truncated = rc == Z_BUF_ERROR && zs.avail_in == 0;
      inflateEnd(&zs);
      if (truncated) throw VoxelDataError("compressed voxel data ends early");
      throw VoxelDataError("compressed voxel data is not a gzip stream: " + why);
    }
  }
  inflateEnd(&zs);
  return FromPayload(payload, xSize, ySize, zSize);
}

}  // namespace Cubrix
