#pragma once
// The code modules in which the networking package looks for classes that
// receive its global callbacks: the libraries of this build.

#include <span>
#include <string_view>

struct NetAssemblies {
  static std::span<const std::string_view> AllAssemblies();
};
