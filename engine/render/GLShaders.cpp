/*
 * Holds the GLSL text for drawing scene geometry, shadow depth, 2D sprites and the full-screen
 * post steps. No string has a #version line, and the scene and shadow vertex shaders use
 * MODEL_MATRIX without defining it, so the model input text has to stand before them, with
 * INSTANCED defined or not to pick the matrix source. Inputs of a fragment shader must match the
 * outputs of its vertex shader by name and type. The post steps share one vertex shader: the
 * bright pass picks out light, the blur runs along one direction per draw, and the last step adds
 * the result and grades it.
 */
#include "engine/render/GLShaders.h"

namespace engine::gl {

// The model matrix of a draw: a uniform, or per instance (locations 4-7).
const char* const kModelInput = R"(
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
#define MODEL_MATRIX aModel
#else
uniform mat4 uModel;
#define MODEL_MATRIX uModel
#endif
)";

// Scene geometry (after kModelInput).
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uShadowViewProjection;
uniform vec4 uMainTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
out float vViewDepth;
void main() {
  mat4 model = MODEL_MATRIX;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  vUV = aUV * uMainTexST.xy + uMainTexST.zw;
  vShadow = uShadowViewProjection * world;
  vec4 view = uView * world;
  vViewDepth = -view.z;
  gl_Position = uProjection * view;
}
)";

// Light is summed over at most eight lights, the size of the arrays, and scales the albedo;
// emission and glow come after it, so they show unlit, and fog comes last. Light directions are
// used as given and must be unit length. Attenuation falls with the square of the remaining range:
// at distance 5 of range 10 it is 0.25. The shadow factor averages nine depth comparisons, less a
// small depth bias against self-shadowing, and points outside the map count as lit. Linear fog
// from 10 to 50 keeps half the colour at view depth 30.
const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;
in float vViewDepth;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec4 uEmission;
uniform float uGlowAmount;
uniform int uHasTexture;
uniform sampler2D uMainTex;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz position, w type (0 directional, 1 point, 2 spot)
uniform vec4 uLightDirection[8];  // xyz travel direction, w range
uniform vec3 uLightColor[8];
uniform vec3 uLightSpot[8];       // cos outer, cos inner, shadow strength
uniform int uShadowLight;
uniform int uReceiveShadows;
uniform sampler2DShadow uShadowMap;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;          // start, end, density
out vec4 fragColor;

float shadowFactor() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.002));
  return lit / 9.0;
}

void main() {
  vec4 albedo = vColor * uColor * uTint;
  if (uHasTexture != 0) albedo *= texture(uMainTex, vUV);
  vec3 rgb = albedo.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
      int type = int(uLightPosition[i].w + 0.5);
      vec3 toLight;
      float attenuation = 1.0;
      if (type == 0) {
        toLight = -uLightDirection[i].xyz;
      } else {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        toLight = d / max(dist, 1e-4);
        float r = max(uLightDirection[i].w, 1e-4);
        float k = clamp(1.0 - dist / r, 0.0, 1.0);
        attenuation = k * k;
        if (type == 2) {
          float c = dot(-toLight, uLightDirection[i].xyz);
          attenuation *= smoothstep(uLightSpot[i].x, uLightSpot[i].y, c);
        }
      }
      float ndl = max(dot(n, toLight), 0.0);
      if (i == uShadowLight && uReceiveShadows != 0)
        attenuation *= mix(1.0, shadowFactor(), uLightSpot[i].z);
      light += uLightColor[i] * ndl * attenuation;
    }
    rgb *= light;
  }
  rgb += uEmission.rgb + albedo.rgb * uGlowAmount;
  if (uFogMode != 0) {
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - vViewDepth) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * vViewDepth);
    else { float d = uFogParams.z * vViewDepth; f = exp(-d * d); }
    rgb = mix(uFogColor, rgb, f);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// Needs the model input text in front, as the scene shader does, and must place vertices with the
// same light matrix the scene shader uses for vShadow, or the depths compared there would not
// belong to the same points.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uShadowViewProjection;
void main() {
  gl_Position = uShadowViewProjection * MODEL_MATRIX * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs only the depth that rasterisation writes by itself; there is no
// colour output.
const char* const kShadowFragment = R"(
void main() {}
)";

// Positions are pixels with the origin at the top left and y down, so y is flipped on the way to
// clip space. On an 800 by 600 screen, pixel (400, 150) becomes (0, 0.5).
const char* const kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// In mode 2 the red channel scales only alpha, so a one-channel coverage texture takes its colour
// wholly from the vertices; mode 1 multiplies all four channels. Any other mode leaves the vertex
// colour as it is.
const char* const kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0 colour only, 1 RGBA texture, 2 coverage in red
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) c *= texture(uTexture, vUV);
  else if (uMode == 2) c.a *= texture(uTexture, vUV).r;
  fragColor = c;
}
)";

// Makes one triangle from the vertex index alone, with no attributes: indices 0, 1 and 2 give
// corners (-1, -1), (3, -1) and (-1, 3), which cover the whole clip square. The parts outside are
// clipped, and vUV runs from 0 to 1 over what is left. Draw exactly three vertices.
const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The last step of a pass drawn off screen: the bloom's light added, then
// colour grading from a strip lookup texture (size*size by size texels).
const char* const kPostFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform sampler2D uLut;
uniform sampler2D uBloom;
uniform int uHasLut;
uniform float uContribution;
uniform float uExposure;
uniform float uBloomIntensity;
out vec4 fragColor;
void main() {
  vec4 src = texture(uSource, vUV);
  if (uBloomIntensity > 0.0) src.rgb += texture(uBloom, vUV).rgb * uBloomIntensity;
  if (uHasLut == 0) {
    fragColor = vec4(clamp(src.rgb, 0.0, 1.0), src.a);
    return;
  }
  src.rgb *= uExposure;
  vec3 c = clamp(src.rgb, 0.0, 1.0);
  float size = float(textureSize(uLut, 0).y);
  float blue = c.b * (size - 1.0);
  float b0 = floor(blue);
  float b1 = min(b0 + 1.0, size - 1.0);
  vec2 cell = vec2((c.r * (size - 1.0) + 0.5) / (size * size), (c.g * (size - 1.0) + 0.5) / size);
  vec3 g0 = texture(uLut, cell + vec2(b0 / size, 0.0)).rgb;
  vec3 g1 = texture(uLut, cell + vec2(b1 / size, 0.0)).rgb;
  vec3 graded = mix(g0, g1, blue - b0);
  fragColor = vec4(mix(src.rgb, graded, uContribution), src.a);
}
)";

// The bloom's bright pass: a box-filtered sample of four source texels, kept
// only as far as its brightest channel lies above the threshold.
const char* const kBloomBrightFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUV + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUV + uTexel * vec2(0.5, -0.5)).rgb +
           texture(uSource, vUV + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUV + uTexel * vec2(0.5, 0.5)).rgb;
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  fragColor = vec4(c * (max(brightness - uThreshold, 0.0) / max(brightness, 1e-4)), 1.0);
}
)";

// One direction of the bloom's blur: nine Gaussian taps `uStep` apart.
const char* const kBloomBlurFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  float w[5] = float[](0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162);
  vec3 sum = texture(uSource, vUV).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(uSource, vUV + uStep * float(i)).rgb * w[i];
    sum += texture(uSource, vUV - uStep * float(i)).rgb * w[i];
  }
  fragColor = vec4(sum, 1.0);
}
)";

}  // namespace engine::gl
