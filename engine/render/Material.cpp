/*
 * Stores shader inputs as a list of named, typed properties and turns them into the GpuMaterial a
 * draw uses. Setters reach a property through Slot() or Find() and call Touch(), which marks the
 * cached values stale; the next Resolve() rebuilds them through Refresh(). The main texture is the
 * exception: it is bound again on every Resolve(), since Bind() takes the device.
 */
#include "engine/render/Material.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
void Store(float out[4], const Color& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}
}  // namespace

// A null shader becomes the lit one here and in SetShader(), so _shader is never null and
// renderQueue() and Refresh() can dereference it unchecked.
Material::Material(const Shader* shader) : _shader(shader ? shader : &Shader::lit()) {
  SetColor("_Color", Color(1, 1, 1, 1));
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {
  // The delegated constructor has already replaced a null result by the lit shader, so the name is
  // looked up again to learn whether to warn.
  if (!Shader::Find(shaderName))
    Debug::LogWarning(Format("material: no shader named \"{}\", using \"Lit\"", shaderName));
}

void Material::SetShader(const Shader* shader) {
  _shader = shader ? shader : &Shader::lit();
  Touch();
}

Material::Property* Material::Find(std::string_view name, Kind kind) {
  for (Property& p : _properties)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}

const Material::Property* Material::Find(std::string_view name, Kind kind) const {
  for (const Property& p : _properties)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}

// Returns the property with this name and kind, adding it if absent. Adding may move the vector's
// elements, so use the reference before the next call to Slot().
Material::Property& Material::Slot(std::string_view name, Kind kind) {
  Touch();  // every setter comes through here
  if (Property* p = Find(name, kind)) return *p;
  Property& p = _properties.emplace_back();
  p.name = std::string(name);
  p.kind = kind;
  // Scale (1, 1) in x and y, offset (0, 0) in z and w: setting only a texture, or only its offset,
  // leaves the scale neutral.
  if (kind == Kind::Texture) p.value = Vector4(1, 1, 0, 0);
  return p;
}

bool Material::HasProperty(std::string_view name) const {
  for (const Property& p : _properties)
    if (p.name == name) return true;
  return false;
}

void Material::SetColor(std::string_view name, const Color& color) {
  Slot(name, Kind::Color).value = Vector4(color.r, color.g, color.b, color.a);
}

Color Material::GetColor(std::string_view name) const {
  const Property* p = Find(name, Kind::Color);
  // Colours and vectors share the same four floats, so a value stored as a vector can be read as a
  // colour, x to r through w to a.
  if (!p) p = Find(name, Kind::Vector);
  return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : Color(0, 0, 0, 0);
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, Kind::Float).value.x = value; }

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name, Kind::Float);
  return p ? p->value.x : 0.0f;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  // A name already held as a colour is updated in place rather than given a second entry as a
  // vector. This path skips Slot(), so it has to call Touch() itself.
  if (Property* c = Find(name, Kind::Color)) {
    c->value = value;
    Touch();
    return;
  }
  Slot(name, Kind::Vector).value = value;
}

Vector4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name, Kind::Vector);
  if (!p) p = Find(name, Kind::Color);
  return p ? p->value : Vector4();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(name, Kind::Texture).texture = std::move(texture);
}

Texture* Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name, Kind::Texture);
  return p ? p->texture.get() : nullptr;
}

std::shared_ptr<Texture> Material::GetSharedTexture(std::string_view name) const {
  const Property* p = Find(name, Kind::Texture);
  return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  Property& p = Slot(name, Kind::Texture);
  p.value.z = offset.x;
  p.value.w = offset.y;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  Property& p = Slot(name, Kind::Texture);
  p.value.x = scale.x;
  p.value.y = scale.y;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Property* p = Find(name, Kind::Texture);
  return p ? Vector2(p->value.z, p->value.w) : Vector2(0, 0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Property* p = Find(name, Kind::Texture);
  return p ? Vector2(p->value.x, p->value.y) : Vector2(1, 1);
}

void Material::Resolve(RenderDevice& device, GpuMaterial& out) const {
  // Comparing the queue as well catches a change in the shader's own queue, which calls no setter
  // of this material.
  if (!_resolvedValid || _resolved.renderQueue != renderQueue()) {
    _resolved = GpuMaterial{};
    _resolvedTexture = nullptr;
    Refresh(_resolved, _resolvedTexture);
    _resolvedValid = true;
  }
  out = _resolved;
  // Written to the caller's copy, so the cache holds no device's binding. The raw pointer stays
  // valid because the property owns the texture, and replacing it goes through Slot(), which
  // forces a refresh first.
  out.mainTexture = _resolvedTexture ? _resolvedTexture->Bind(device) : nullptr;
}

void Material::Refresh(GpuMaterial& out, Texture*& mainTexture) const {
  out.shader = _shader->kind();
  out.renderQueue = renderQueue();
  for (const Property& p : _properties) {
    const std::string& n = p.name;
    // Every name matched below starts with an underscore, so other names are skipped before any
    // string comparison.
    if (n.size() < 2 || n[0] != '_') continue;
    switch (p.kind) {
      case Kind::Color:
      case Kind::Vector: {
        const Color c(p.value.x, p.value.y, p.value.z, p.value.w);
        if (n == "_Color")
          Store(out.color, c);
        else if (n == "_Tint")
          Store(out.tint, c);
        else if (n == "_EmissionColor")
          Store(out.emission, c);
        break;
      }
      case Kind::Float:
        if (n == "_GlowAmount") out.glowAmount = p.value.x;
        break;
      case Kind::Texture:
        if (n == "_MainTex") {
          mainTexture = p.texture.get();
          out.mainTextureST[0] = p.value.x;
          out.mainTextureST[1] = p.value.y;
          out.mainTextureST[2] = p.value.z;
          out.mainTextureST[3] = p.value.w;
        }
        break;
    }
  }
}

}  // namespace engine
