/*
 * Writes 128 random bits as 32 hex digits with hyphens, and recognises such text by its length,
 * hyphen places and hex digits alone, whatever the version or variant.
 */
#include "engine/Guid.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

std::string Guid::NewGuid() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = 0, low = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    high = generator();
    low = generator();
  }
  // Bits 12 to 15 print as digit 12, so the third group starts with 4.
  high = (high & ~0xF000ULL) | 0x4000ULL;            // version 4
  low = (low & ~(0xC0ULL << 56)) | (0x80ULL << 56);  // variant 10xx
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    // i counts digits, so these hyphens land at characters 8, 13, 18 and 23, the places IsValid
    // tests.
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    const std::uint64_t word = i < 16 ? high : low;
    const int shift = 60 - 4 * (i % 16);
    out += digits[(word >> shift) & 0xF];
  }
  return out;
}

bool Guid::IsValid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

}  // namespace engine
