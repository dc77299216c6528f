#pragma once
// A seed for a random sequence of a caller's own, made from the shared
// generator's state as it stands without drawing from it: a run started with
// a seed gets the same one every time, and the shared draws stay as they were.

#include <cstdint>

namespace engine {

std::uint32_t SeedFromRandomState();

}  // namespace engine
