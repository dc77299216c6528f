/*
 * Checks how a material stores named properties, passes them to the GPU side and is shared between
 * renderers. The plain tests set or omit properties on a Material, then read them back through its
 * getters or through the GpuMaterial that Resolve fills with a null device. The last test runs on
 * the engine fixture because it needs live objects: it compares a renderer's shared material with
 * the private copy made by material().
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(MaterialTest, NamedPropertiesDriveTheShaderValues) {
  Material material(Shader::Find("Lit"));
  material.SetColor("_Color", Color(0.5f, 0.25f, 1, 1));
  material.SetColor("_Tint", Color(1, 0, 0, 0.5f));
  material.SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 1));
  material.SetFloat("_GlowAmount", 0.75f);
  auto texture = std::make_shared<Texture2D>(2, 2);
  material.SetTexture("_MainTex", texture);
  material.SetTextureOffset("_MainTex", Vector2(0.25f, 0.5f));
  material.SetTextureScale("_MainTex", Vector2(2, 3));
  material.SetFloat("_Scroll", 4);  // not a shader input: kept for game code

  auto device = CreateNullRenderDevice();
  GpuMaterial gpu;
  material.Resolve(*device, gpu);
  EXPECT_FLOAT_EQ(gpu.color[1], 0.25f);
  EXPECT_FLOAT_EQ(gpu.tint[3], 0.5f);
  EXPECT_FLOAT_EQ(gpu.emission[2], 0.3f);
  EXPECT_FLOAT_EQ(gpu.glowAmount, 0.75f);
  ASSERT_NE(gpu.mainTexture, nullptr);
  EXPECT_EQ(gpu.mainTexture->width, 2);
  // The packed order is scale first, then offset: scale (2, 3) and offset (0.25, 0.5) arrive as
  // {2, 3, 0.25, 0.5}.
  const float st[4] = {2, 3, 0.25f, 0.5f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(gpu.mainTextureST[i], st[i]);
  EXPECT_EQ(gpu.shader, ShaderKind::Lit);
  EXPECT_FLOAT_EQ(material.GetFloat("_Scroll"), 4);
  EXPECT_EQ(material.GetTexture("_MainTex"), texture.get());
  EXPECT_EQ(material.GetSharedTexture("_MainTex"), texture) << "the shared handle can be given to another material";
  EXPECT_EQ(material.GetSharedTexture("_DetailTex"), nullptr);
}

TEST(MaterialTest, AbsentPropertiesReadAsDefaults) {
  Material material("Unlit");
  EXPECT_EQ(material.color(), Color(1, 1, 1, 1));
  EXPECT_FALSE(material.HasProperty("_GlowAmount"));
  EXPECT_FLOAT_EQ(material.GetFloat("_GlowAmount"), 0);
  // An unset named colour reads as all zeros, while color() above gives white for a material on
  // which nothing was set.
  EXPECT_EQ(material.GetColor("_Tint"), Color(0, 0, 0, 0));
  EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(1, 1));
}

TEST(MaterialTest, QueuesFollowTheShaderUnlessSet) {
  struct Case {
    const char* shader;
    bool transparent;
  };
  // No queue is set on these materials, so the shader name alone decides the answer.
  for (const Case c : {Case{"Lit", false}, Case{"Unlit", false}, Case{"Transparent", true},
                       Case{"Unlit/Transparent", true}, Case{"Particles/Additive", true}}) {
    Material m(c.shader);
    EXPECT_EQ(m.transparent(), c.transparent) << c.shader;
  }
  Material m("Lit");
  // An explicit queue wins over the shader's own: Lit is opaque in the table above, yet at 3100 it
  // reports transparent.
  m.SetRenderQueue(3100);
  EXPECT_TRUE(m.transparent());
  // An unknown shader name falls back to the lit shader, so shader() still has something to refer
  // to.
  EXPECT_EQ(Material("No/Such/Shader").shader(), &Shader::lit());
}

class RendererMaterialTest : public engine::testing::EngineFixture {};

TEST_F(RendererMaterialTest, SharedMaterialIsSharedAndMaterialIsAPrivateCopy) {
  auto shared = std::make_shared<Material>("Lit");
  MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);  // the same copy every time
  // Writes go one way only: red set on the copy leaves the shared material white, and the green
  // set on the shared one below reaches b but not a.
  own->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));
  EXPECT_EQ(b->sharedMaterial(), shared.get());

  shared->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(a->material()->color(), Color(1, 0, 0, 1));

  a->SetSharedMaterial(shared);  // dropping the copy
  EXPECT_EQ(a->sharedMaterial(), shared.get());
}
