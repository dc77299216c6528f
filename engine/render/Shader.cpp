/*
 * Keeps the fixed shader table, built on first use and never changed, so the pointers and
 * references handed out stay valid and can be compared by address.
 */
#include "engine/render/Shader.h"

#include <array>

namespace engine {
namespace {
const std::array<Shader, 6>& Builtins() {
  static const std::array<Shader, 6> shaders = {
      Shader("Lit", ShaderKind::Lit, 2000),
      Shader("Unlit", ShaderKind::Unlit, 2000),
      Shader("Transparent", ShaderKind::Transparent, 3000),
      Shader("Unlit/Transparent", ShaderKind::UnlitTransparent, 3000),
      Shader("Particles/Additive", ShaderKind::Additive, 3000),
      Shader("UI/Grayscale", ShaderKind::UnlitTransparent, 3000),
  };
  return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : Builtins())
    if (shader.name() == name) return &shader;
  return nullptr;
}

// Relies on "Lit" being the first entry of the table; reordering it changes the default.
const Shader& Shader::lit() { return Builtins()[0]; }

}  // namespace engine
