#pragma once
// The built-in shaders a material can use, found by name:
//   "Lit"              vertex colour x _Color x _Tint x _MainTex, lit, shadowed, fogged (voxels)
//   "Unlit"            the same colour without lighting
//   "Transparent"      lit, alpha-blended, drawn after opaque geometry back to front
//   "Unlit/Transparent" unlit and alpha-blended
//   "Particles/Additive" unlit, added onto what is behind
//   "UI/Grayscale"     for UI images: the sprite drawn in shades of grey
// Every shader adds _EmissionColor and _MainTex colour x _GlowAmount on top.

#include <string>
#include <string_view>

#include "engine/render/RenderDevice.h"

namespace engine {

class Shader {
 public:
  // Null for an unknown name.
  static const Shader* Find(std::string_view name);
  static const Shader& lit();

  const std::string& name() const { return _name; }
  ShaderKind kind() const { return _kind; }
  int renderQueue() const { return _queue; }
  bool transparent() const { return _queue >= 3000; }

  Shader(std::string name, ShaderKind kind, int queue) : _name(std::move(name)), _kind(kind), _queue(queue) {}

 private:
  std::string _name;
  ShaderKind _kind;
  int _queue;
};

}  // namespace engine
