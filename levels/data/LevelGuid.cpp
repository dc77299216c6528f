/*
 * Builds a random identifier from two 64-bit draws, fixes the version and variant bits, then
 * prints both halves digit by digit with hyphens between groups.
 */
#include "levels/data/LevelGuid.h"

#include <random>

std::string LevelGuid::NewGuidText() {
  // One generator per thread, seeded once from four device draws, so calls need no lock.
  thread_local std::mt19937_64 generator([] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }());
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;    // RFC 4122 variant
  std::string text;
  text.reserve(36);
  for (int i = 15; i >= 0; --i) {
    text += kHex[(high >> (i * 4)) & 0xF];
    if (i == 8 || i == 4) text += '-';
  }
  text += '-';
  for (int i = 15; i >= 0; --i) {
    text += kHex[(low >> (i * 4)) & 0xF];
    if (i == 12) text += '-';
  }
  return text;
}
