#pragma once
// How a renderer draws: a shader and its named properties. Colours ("_Color",
// "_Tint", "_EmissionColor"), floats ("_GlowAmount") and textures ("_MainTex",
// with offset and scale) drive the built-in shaders; any other name is kept
// and read back for game code. Materials are shared through std::shared_ptr:
// a renderer's sharedMaterial is the shared one, its material() a private copy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
 public:
  explicit Material(const Shader* shader = nullptr);
  // Looks the shader up by name; unknown names fall back to "Lit" with a warning.
  explicit Material(std::string_view shaderName);
  // A copy with the same shader and property values.
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  // Takes every property and the shader of `other`.
  void CopyPropertiesFromMaterial(const Material& other) { *this = other; }

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const Shader* shader() const { return _shader; }
  void SetShader(const Shader* shader);

  // -1 uses the shader's queue (2000 opaque, 3000 transparent).
  int renderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue(); }
  void SetRenderQueue(int queue) {
    _renderQueue = queue;
    Touch();
  }

  bool HasProperty(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  Color GetColor(std::string_view name) const;  // black when absent
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when absent
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  Texture* GetTexture(std::string_view name) const;
  // The shared handle of the texture under that name (null when absent).
  std::shared_ptr<Texture> GetSharedTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureScale(std::string_view name) const;

  // "_Color" and "_MainTex" shortcuts.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

  // The values the device draws with (the texture bound on `device`).
  void Resolve(RenderDevice& device, GpuMaterial& out) const;
  bool transparent() const { return renderQueue() >= 3000; }

 private:
  enum class Kind : std::uint8_t { Color, Float, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind = Kind::Float;
    Vector4 value;                     // colour rgba, float in x, vector, or texture offset/scale
    std::shared_ptr<Texture> texture;  // Kind::Texture
  };
  Property* Find(std::string_view name, Kind kind);
  const Property* Find(std::string_view name, Kind kind) const;
  Property& Slot(std::string_view name, Kind kind);

  void Touch() { _resolvedValid = false; }
  void Refresh(GpuMaterial& out, Texture*& mainTexture) const;

  std::string _name;
  const Shader* _shader = nullptr;
  int _renderQueue = -1;
  std::vector<Property> _properties;
  // The shader values as of the last change (textures are bound per draw).
  mutable GpuMaterial _resolved;
  mutable Texture* _resolvedTexture = nullptr;
  mutable bool _resolvedValid = false;
};

}  // namespace engine
