/*
 * Implements the render device on OpenGL 3.3 core: mesh, texture and target storage, camera passes
 * with shadows, bloom and grading, and sprite batches. CreateGLRenderDevice() runs Init(), which
 * builds the programs and shared objects the drawing methods rely on. RenderPass() fills the
 * shadow map first, draws opaque then transparent items through DrawScene() and Submit(), and
 * resolves an intermediate target when post steps are on. The methods also communicate through
 * GL's global state, so the order of binds matters, and the calls need the GL context to be
 * current.
 */
#include "engine/render/GLRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/GLShaders.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr int kShadowMapSize = 2048;
// Bounds both the light uniform arrays and the search for the shadow light; further lights of a
// pass are ignored.
constexpr int kMaxLights = 8;

GLuint Compile(GLenum type, const char* defines, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  // GLSL requires #version before anything else, and the defines must precede the source that
  // tests them. Vertex shaders also get the shared model input, so both the scene and shadow
  // stages read the matrix the same way.
  const char* parts[4] = {"#version 330 core\n", defines, type == GL_VERTEX_SHADER ? gl::kModelInput : "", source};
  glShaderSource(shader, 4, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to fit, including its terminating zero.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns 0 with the reason in `error` on failure, and leaves no shader objects behind on any
// path.
GLuint Link(const char* defines, const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The linked program no longer needs the shader objects; GL keeps attached ones until the
  // program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Uniform locations of a scene program, looked up once.
struct SceneProgram {
  GLuint id = 0;
  GLint model, view, projection, shadowVP, mainTexST, color, tint, emission, glow, hasTexture, mainTex, lit, ambient,
      lightCount, lightPosition, lightDirection, lightColor, lightSpot, shadowLight, receiveShadows, shadowMap, fogMode,
      fogColor, fogParams;

  // Compiles the plain or the instanced variant of the same sources. Both look up the same names,
  // so the callers can set uniforms without caring which variant they hold.
  bool Build(bool instanced, std::string& error) {
    id = Link(instanced ? "#define INSTANCED 1\n" : "", gl::kSceneVertex, gl::kSceneFragment, error);
    if (!id) return false;
    // A name the linked program does not use yields -1, and glUniform calls silently ignore that
    // location.
    auto u = [this](const char* name) { return glGetUniformLocation(id, name); };
    model = u("uModel");
    view = u("uView");
    projection = u("uProjection");
    shadowVP = u("uShadowViewProjection");
    mainTexST = u("uMainTexST");
    color = u("uColor");
    tint = u("uTint");
    emission = u("uEmission");
    glow = u("uGlowAmount");
    hasTexture = u("uHasTexture");
    mainTex = u("uMainTex");
    lit = u("uLit");
    ambient = u("uAmbient");
    lightCount = u("uLightCount");
    lightPosition = u("uLightPosition");
    lightDirection = u("uLightDirection");
    lightColor = u("uLightColor");
    lightSpot = u("uLightSpot");
    shadowLight = u("uShadowLight");
    receiveShadows = u("uReceiveShadows");
    shadowMap = u("uShadowMap");
    fogMode = u("uFogMode");
    fogColor = u("uFogColor");
    fogParams = u("uFogParams");
    return true;
  }
};

struct ShadowProgram {
  GLuint id = 0;
  GLint model, shadowVP;
  bool Build(bool instanced, std::string& error) {
    id = Link(instanced ? "#define INSTANCED 1\n" : "", gl::kShadowVertex, gl::kShadowFragment, error);
    if (!id) return false;
    model = glGetUniformLocation(id, "uModel");
    shadowVP = glGetUniformLocation(id, "uShadowViewProjection");
    return true;
  }
};

// Other kinds, such as Additive, are drawn without lighting.
bool IsLit(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::Transparent; }

// OpenGL 3.3 core implementation of the device.
class GLRenderDevice final : public RenderDevice {
 public:
  explicit GLRenderDevice(Window& window) : _window(window) {}
  // Also runs after a failed Init(). Names still 0 are ignored by the glDelete calls, so a partly
  // built device is cleaned up the same way. The context must still be current here.
  ~GLRenderDevice() override {
    for (SceneProgram* p : {&_scene, &_sceneInstanced}) glDeleteProgram(p->id);
    for (ShadowProgram* p : {&_shadow, &_shadowInstanced}) glDeleteProgram(p->id);
    glDeleteProgram(_sprite);
    for (const GLuint program : {_post, _bloomBright, _bloomBlur}) glDeleteProgram(program);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_spriteBuffer);
    glDeleteVertexArrays(1, &_spriteArray);
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteFramebuffers(1, &_shadowFramebuffer);
    glDeleteTextures(1, &_shadowMap);
    glDeleteTextures(1, &_white.id);
    for (GpuTarget* target : {&_sceneTarget, &_bloomTargets[0], &_bloomTargets[1]}) ReleaseTarget(*target);
  }

  bool Init(std::string& error) {
    // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and 4.5 is 45.
    if (epoxy_gl_version() < 33) {
      error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
      return false;
    }
    if (!_scene.Build(false, error) || !_sceneInstanced.Build(true, error) || !_shadow.Build(false, error) ||
        !_shadowInstanced.Build(true, error))
      return false;
    _sprite = Link("", gl::kSpriteVertex, gl::kSpriteFragment, error);
    _post = Link("", gl::kFullscreenVertex, gl::kPostFragment, error);
    // Each step is skipped once the one before has failed, so the first error in this chain is not
    // overwritten.
    _bloomBright = _post ? Link("", gl::kFullscreenVertex, gl::kBloomBrightFragment, error) : 0;
    _bloomBlur = _bloomBright ? Link("", gl::kFullscreenVertex, gl::kBloomBlurFragment, error) : 0;
    if (!_sprite || !_post || !_bloomBright || !_bloomBlur) return false;
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_spriteArray);
    glGenBuffers(1, &_spriteBuffer);
    // The vertex array records the sprite layout once: position at byte 0, texture coordinates at
    // 8 and a byte colour at 16, normalised from 0..255 to 0..1. DrawSprites() then only has to
    // bind it.
    glBindVertexArray(_spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);

    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth: lit where the
    // reference is at most the stored value. With linear filtering the hardware can blend
    // neighbouring comparisons, softening shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // The framebuffer has depth but no colour attachment, so colour drawing and reading are
    // switched off for it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A white texel stands in wherever a draw has no texture, so the sampler has a valid texture
    // bound.
    UploadTexture(_white, 1, 1, white, TextureFilter::Point, TextureWrap::Repeat);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _description = std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    return true;
  }

  bool isNull() const override { return false; }
  std::string description() const override { return _description; }
  bool supportsInstancing() const override { return true; }

  // The first upload creates the objects and records the vertex layout; later ones reuse them.
  // Sizes in the handle are replaced each time, while the capacities let a smaller mesh keep its
  // storage.
  void UploadMesh(GpuMesh& mesh, std::span<const GpuVertex> vertices, std::span<const std::uint32_t> indices) override {
    if (!mesh.vertexArray) {
      glGenVertexArrays(1, &mesh.vertexArray);
      glGenBuffers(1, &mesh.vertexBuffer);
      glGenBuffers(1, &mesh.indexBuffer);
      glBindVertexArray(mesh.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
      // The index buffer binding belongs to the vertex array, so this one call is remembered for
      // later uploads and draws.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
      const GLsizei stride = sizeof(GpuVertex);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(24));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(28));
    } else {
      // Binding the vertex array brings back its index buffer but not GL_ARRAY_BUFFER, which is
      // global state and must be bound again for Store().
      glBindVertexArray(mesh.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    }
    Store(GL_ARRAY_BUFFER, mesh.vertexCapacity, vertices.data(), vertices.size_bytes());
    Store(GL_ELEMENT_ARRAY_BUFFER, mesh.indexCapacity, indices.data(), indices.size_bytes());
    glBindVertexArray(0);
    mesh.vertexCount = static_cast<std::uint32_t>(vertices.size());
    mesh.indexCount = static_cast<std::uint32_t>(indices.size());
  }

  void ReleaseMesh(GpuMesh& mesh) override {
    if (mesh.vertexArray) {
      glDeleteVertexArrays(1, &mesh.vertexArray);
      glDeleteBuffers(1, &mesh.vertexBuffer);
      glDeleteBuffers(1, &mesh.indexBuffer);
    }
    // Clearing the handle makes a second release harmless and makes a later UploadMesh() start
    // with new objects.
    mesh = GpuMesh{};
  }

  void UploadTexture(GpuTexture& texture, int width, int height, const std::uint8_t* rgba, TextureFilter filter,
                     TextureWrap wrap) override {
    if (!texture.id) glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size overwrites the existing storage; a new texture or a changed size
    // allocates. The counters record which of the two happened.
    if (texture.width == width && texture.height == height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
      ++_stats.bufferUpdates;
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
      ++_stats.bufferAllocations;
    }
    // Neither filter uses mipmaps, so the texture is complete with level 0 alone.
    const GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    texture.width = width;
    texture.height = height;
  }

  void ReleaseTexture(GpuTexture& texture) override {
    if (texture.id) glDeleteTextures(1, &texture.id);
    texture = GpuTexture{};
  }

  // Replaces whatever `target` held. On failure the handle ends up empty, so callers can test
  // `framebuffer` or the result. Framebuffer 0 is left bound on success, so a caller must bind its
  // own target afterwards.
  bool CreateTarget(GpuTarget& target, int width, int height) override {
    ReleaseTarget(target);
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &target.framebuffer);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.width = width;
    target.height = height;
    ++_stats.bufferAllocations;
    if (!complete) ReleaseTarget(target);
    return complete;
  }

  void ReleaseTarget(GpuTarget& target) override {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = GpuTarget{};
  }

  // The returned handle borrows the target's colour texture. It must not be passed to
  // ReleaseTexture(), and it goes stale when the target is released or recreated.
  GpuTexture TargetTexture(const GpuTarget& target) const override {
    return GpuTexture{target.color, target.width, target.height};
  }

  void DrawableSize(int& width, int& height) const override { _window.DrawableSize(width, height); }

  void BeginFrame() override {}

  void RenderPass(const PassData& pass) override {
    ++_stats.passes;
    // -1 means no shadows: the map is not rendered, and the same value is passed to the scene
    // programs.
    const int shadowLight = pass.shadows ? ShadowLightIndex(pass) : -1;
    if (shadowLight >= 0) RenderShadowMap(pass);

    // With a grading LUT or a bloom the scene goes to an intermediate target first.
    const bool grading = pass.gradingLut && pass.gradingLut->id;
    const bool bloom = pass.bloomIntensity > 0.0f;
    const int vw = pass.viewport[2], vh = pass.viewport[3];
    // Reallocates when the viewport size changes, and does so before any framebuffer is bound for
    // the scene because CreateTarget() changes that binding.
    if ((grading || bloom) && (_sceneTarget.width != vw || _sceneTarget.height != vh))
      CreateTarget(_sceneTarget, vw, vh);
    // If the target could not be made, the scene is drawn directly without the post steps rather
    // than lost.
    const bool post = (grading || bloom) && _sceneTarget.framebuffer;
    if (post) {
      glBindFramebuffer(GL_FRAMEBUFFER, _sceneTarget.framebuffer);
      glViewport(0, 0, vw, vh);
      glDisable(GL_SCISSOR_TEST);
    } else {
      BindTarget(pass.target);
      glViewport(pass.viewport[0], pass.viewport[1], vw, vh);
      // glClear ignores the viewport but obeys the scissor, so a camera covering part of the
      // target clears just its own rectangle.
      glScissor(pass.viewport[0], pass.viewport[1], vw, vh);
      glEnable(GL_SCISSOR_TEST);
    }
    GLbitfield clear = 0;
    if (pass.clearColor) {
      glClearColor(pass.clear[0], pass.clear[1], pass.clear[2], pass.clear[3]);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    // Depth clears obey the depth mask, so writing has to be on before glClear.
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles are front faces here, the opposite of GL's default; a mesh wound the
    // other way would vanish under the culling below.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Uniforms belong to a program, so both variants get the pass values up front and items may
    // switch between them freely.
    for (SceneProgram* program : {&_scene, &_sceneInstanced}) SetPassUniforms(*program, pass, shadowLight);
    for (const DrawItem& item : pass.opaque) DrawScene(item);

    glEnable(GL_BLEND);
    // Transparent items are still tested against opaque depth but do not write their own, so one
    // does not cut out another behind it. Their list order, back to front, therefore decides the
    // result. Culling is off so both sides show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const DrawItem& item : pass.transparent) {
      if (item.material.shader == ShaderKind::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawScene(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    if (!post) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The full-screen draws take no vertex attributes, but the core profile still requires a
    // vertex array to be bound.
    glBindVertexArray(_emptyArray);
    const bool bloomed = bloom && RenderBloom(pass);
    // RenderBloom() has changed the framebuffer, viewport, program and texture, so each is set
    // again for the final draw, even when it failed.
    BindTarget(pass.target);
    glViewport(pass.viewport[0], pass.viewport[1], vw, vh);
    glUseProgram(_post);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneTarget.color);
    glActiveTexture(GL_TEXTURE1);
    // White fills the slots of missing inputs; uHasLut and a bloom intensity of 0 tell the shader
    // to disregard them.
    glBindTexture(GL_TEXTURE_2D, grading ? pass.gradingLut->id : _white.id);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, bloomed ? _bloomTargets[0].color : _white.id);
    glUniform1i(glGetUniformLocation(_post, "uSource"), 0);
    glUniform1i(glGetUniformLocation(_post, "uLut"), 1);
    glUniform1i(glGetUniformLocation(_post, "uBloom"), 2);
    glUniform1i(glGetUniformLocation(_post, "uHasLut"), grading ? 1 : 0);
    glUniform1f(glGetUniformLocation(_post, "uContribution"), pass.gradingContribution);
    glUniform1f(glGetUniformLocation(_post, "uExposure"), pass.gradingExposure);
    glUniform1f(glGetUniformLocation(_post, "uBloomIntensity"), bloomed ? pass.bloomIntensity : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // DrawScene() binds its texture to whichever unit is active, so unit 0 has to be selected
    // again.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
  }

  // The bloom of the frame in _sceneTarget: its bright parts at a half (a
  // quarter at quality 0) of the size, blurred across and down (twice above
  // quality 0), left in _bloomTargets[0]. False when no target could be made.
  bool RenderBloom(const PassData& pass) {
    const int divisor = pass.bloomQuality <= 0 ? 4 : 2;
    // A 1920x1080 scene gives 960x540, or 480x270 at quality 0. The lower bound of 1 keeps a tiny
    // viewport from asking for an empty target.
    const int bw = std::max(1, _sceneTarget.width / divisor), bh = std::max(1, _sceneTarget.height / divisor);
    for (GpuTarget& target : _bloomTargets)
      if ((target.width != bw || target.height != bh) && !CreateTarget(target, bw, bh)) return false;
    glViewport(0, 0, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, _bloomTargets[0].framebuffer);
    glUseProgram(_bloomBright);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneTarget.color);
    glUniform1i(glGetUniformLocation(_bloomBright, "uSource"), 0);
    // The step is one texel of the full-size scene being read, not of the smaller target being
    // written.
    glUniform2f(glGetUniformLocation(_bloomBright, "uTexel"), 1.0f / static_cast<float>(_sceneTarget.width),
                1.0f / static_cast<float>(_sceneTarget.height));
    glUniform1f(glGetUniformLocation(_bloomBright, "uThreshold"), pass.bloomThreshold);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(_bloomBlur);
    glUniform1i(glGetUniformLocation(_bloomBlur, "uSource"), 0);
    const GLint step = glGetUniformLocation(_bloomBlur, "uStep");
    const int rounds = pass.bloomQuality <= 0 ? 1 : 2;
    // A round blurs across from image 0 into 1, then down from 1 back into 0. Reading and writing
    // different images avoids sampling the texture being drawn to, and each round ends with the
    // result in image 0.
    for (int round = 0; round < rounds; ++round) {
      glBindFramebuffer(GL_FRAMEBUFFER, _bloomTargets[1].framebuffer);
      glBindTexture(GL_TEXTURE_2D, _bloomTargets[0].color);
      glUniform2f(step, 1.0f / static_cast<float>(bw), 0.0f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindFramebuffer(GL_FRAMEBUFFER, _bloomTargets[0].framebuffer);
      glBindTexture(GL_TEXTURE_2D, _bloomTargets[1].color);
      glUniform2f(step, 0.0f, 1.0f / static_cast<float>(bh));
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    return true;
  }

  // Draws runs in the order given with depth testing off, so later sprites cover earlier ones. A
  // null target means the window.
  void DrawSprites(const GpuTarget* target, std::span<const SpriteVertex> vertices,
                   std::span<const SpriteBatchRun> runs) override {
    if (vertices.empty()) return;
    int width = 0, height = 0;
    if (target) {
      width = target->width;
      height = target->height;
    } else {
      DrawableSize(width, height);
    }
    BindTarget(target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_sprite);
    glUniform2f(glGetUniformLocation(_sprite, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(glGetUniformLocation(_sprite, "uTexture"), 0);
    const GLint mode = glGetUniformLocation(_sprite, "uMode");
    glBindVertexArray(_spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    Store(GL_ARRAY_BUFFER, _spriteCapacity, vertices.data(), vertices.size_bytes());
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteBatchRun& run : runs) {
      if (run.clip) {
        glEnable(GL_SCISSOR_TEST);
        // Clip rectangles count y from the top, GL from the bottom. On a 600-high target, y = 10
        // and height 50 become 600 - 10 - 50 = 540.
        glScissor(run.clipRect[0], height - run.clipRect[1] - run.clipRect[3], run.clipRect[2], run.clipRect[3]);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      const bool textured = run.texture && run.texture->id;
      // Mode 0 draws without a texture, 2 treats it as an alpha texture and 1 as an ordinary one.
      glUniform1i(mode, !textured ? 0 : run.alphaTexture ? 2 : 1);
      glBindTexture(GL_TEXTURE_2D, textured ? run.texture->id : _white.id);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
      ++_stats.drawCalls;
      // A quad is two separate triangles, so 24 vertices count as 4 quads.
      _stats.spriteQuads += run.vertexCount / 6;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }

  // Fills `rgba` with tightly packed rows, bottom row first as GL stores them. Read the window
  // before EndFrame(), since the back buffer is undefined after a swap.
  bool ReadPixels(const GpuTarget* target, int width, int height, std::vector<std::uint8_t>& rgba) override {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (target) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
      glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
  }

  void EndFrame() override { _window.SwapBuffers(); }

 private:
  // Writes into a bound buffer, growing its storage only when the data does not fit.
  void Store(GLenum kind, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (bytes <= capacity && (capacity > 0 || bytes == 0)) {
      if (bytes) glBufferSubData(kind, 0, static_cast<GLsizeiptr>(bytes), data);
      ++_stats.bufferUpdates;
    } else {
      capacity = GrownCapacity(capacity, bytes);
      glBufferData(kind, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
      if (bytes) glBufferSubData(kind, 0, static_cast<GLsizeiptr>(bytes), data);
      ++_stats.bufferAllocations;
    }
  }

  // Picks the first directional light that casts shadows, looking no further than the lights that
  // are uploaded, so the index fits the shader's light arrays. With a point light first and a
  // shadowed sun second it returns 1.
  static int ShadowLightIndex(const PassData& pass) {
    const int count = std::min<int>(static_cast<int>(pass.lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i)
      if (pass.lights[i].type == GpuLightType::Directional && pass.lights[i].shadowStrength > 0) return i;
    return -1;
  }

  void BindTarget(const GpuTarget* target) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
  }

  void RenderShadowMap(const PassData& pass) {
    ++_stats.shadowPasses;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast, so thin or single-sided meshes still block light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so a surface does
    // not shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    for (ShadowProgram* p : {&_shadow, &_shadowInstanced}) {
      glUseProgram(p->id);
      glUniformMatrix4fv(p->shadowVP, 1, GL_FALSE, pass.shadowViewProjection.m);
    }
    // Items marked shadowsOnly are drawn here and skipped by DrawScene(). Transparent items are
    // not visited, so they cast nothing.
    for (const DrawItem& item : pass.opaque) {
      if (!item.castShadows || !item.mesh || !item.mesh->vertexArray) continue;
      const bool instanced = !item.instances.empty();
      ShadowProgram& p = instanced ? _shadowInstanced : _shadow;
      glUseProgram(p.id);
      // The instanced variant reads its matrices from the vertex attributes that Submit() sets up.
      if (!instanced) glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
      Submit(item);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void SetPassUniforms(const SceneProgram& p, const PassData& pass, int shadowLight) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, pass.view.m);
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, pass.projection.m);
    glUniformMatrix4fv(p.shadowVP, 1, GL_FALSE, pass.shadowViewProjection.m);
    glUniform3fv(p.ambient, 1, pass.ambient);
    const int count = std::min<int>(static_cast<int>(pass.lights.size()), kMaxLights);
    // Zero-filled because the full arrays are sent regardless of `count`; unused slots then hold
    // zeros rather than stack contents.
    float position[kMaxLights * 4] = {}, direction[kMaxLights * 4] = {}, color[kMaxLights * 3] = {},
                                spot[kMaxLights * 3] = {};
    for (int i = 0; i < count; ++i) {
      const GpuLight& l = pass.lights[i];
      std::memcpy(&position[i * 4], l.position, sizeof l.position);
      // Spare fourth components carry the type here and the range below. For light 2, position
      // fills floats 8 to 10 and the type goes in 11, while its spot data starts at 6.
      position[i * 4 + 3] = static_cast<float>(l.type);
      std::memcpy(&direction[i * 4], l.direction, sizeof l.direction);
      direction[i * 4 + 3] = l.range;
      std::memcpy(&color[i * 3], l.color, sizeof l.color);
      spot[i * 3] = l.spotCosOuter;
      spot[i * 3 + 1] = l.spotCosInner;
      spot[i * 3 + 2] = l.shadowStrength;
    }
    glUniform1i(p.lightCount, count);
    glUniform4fv(p.lightPosition, kMaxLights, position);
    glUniform4fv(p.lightDirection, kMaxLights, direction);
    glUniform3fv(p.lightColor, kMaxLights, color);
    glUniform3fv(p.lightSpot, kMaxLights, spot);
    glUniform1i(p.shadowLight, shadowLight);
    // Samplers hold unit numbers: 0 for the material's texture, 1 for the shadow map. The map
    // stays bound to unit 1 for the whole pass, and unit 0 is made active again for DrawScene().
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.shadowMap, 1);
    glUniform1i(p.fogMode, static_cast<int>(pass.fogMode));
    glUniform3fv(p.fogColor, 1, pass.fogColor);
    glUniform3f(p.fogParams, pass.fogStart, pass.fogEnd, pass.fogDensity);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glActiveTexture(GL_TEXTURE0);
  }

  // Expects SetPassUniforms() to have run for this pass. Material uniforms are all written for
  // every item, because a program keeps the previous item's values.
  void DrawScene(const DrawItem& item) {
    if (!item.mesh || !item.mesh->vertexArray || item.shadowsOnly) return;
    const bool instanced = !item.instances.empty();
    const SceneProgram& p = instanced ? _sceneInstanced : _scene;
    const GpuMaterial& m = item.material;
    glUseProgram(p.id);
    if (!instanced) glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniform4fv(p.color, 1, m.color);
    glUniform4fv(p.tint, 1, m.tint);
    glUniform4fv(p.emission, 1, m.emission);
    glUniform1f(p.glow, m.glowAmount);
    glUniform4fv(p.mainTexST, 1, m.mainTextureST);
    const bool textured = m.mainTexture && m.mainTexture->id;
    glUniform1i(p.hasTexture, textured ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textured ? m.mainTexture->id : _white.id);
    glUniform1i(p.lit, IsLit(m.shader) ? 1 : 0);
    glUniform1i(p.receiveShadows, item.receiveShadows ? 1 : 0);
    Submit(item);
  }

  // Issues the draw of an item with whatever program is bound.
  void Submit(const DrawItem& item) {
    const GpuMesh& mesh = *item.mesh;
    // Clamping the start first keeps the subtraction from wrapping below zero. With 36 indices, a
    // request for 12 from 30 draws 6, and a start of 50 draws nothing.
    const std::uint32_t start = std::min(item.indexStart, mesh.indexCount);
    const std::uint32_t count = std::min(item.indexCount, mesh.indexCount - start);
    if (count == 0) return;
    glBindVertexArray(mesh.vertexArray);
    // With an index buffer bound, GL takes a byte offset here, and each index is 4 bytes.
    const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start) * 4);
    if (item.instances.empty()) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
      ++_stats.drawCalls;
    } else {
      glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
      // All instanced draws share this buffer. Overwriting it is fine because GL runs commands in
      // order, so earlier draws still see their own matrices.
      Store(GL_ARRAY_BUFFER, _instanceCapacity, item.instances.data(), item.instances.size_bytes());
      for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        // A matrix takes four attribute slots, 4 to 7, one 16-byte column each, after the mesh's
        // own 0 to 3. The pointer captures the buffer bound at this moment, so the bind above must
        // come first.
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuMatrix),
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(c) * 16));
        // A divisor of 1 advances the matrix once per copy instead of once per vertex.
        glVertexAttribDivisor(4 + c, 1);
      }
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset,
                              static_cast<GLsizei>(item.instances.size()));
      ++_stats.drawCalls;
      ++_stats.instancedDrawCalls;
    }
    glBindVertexArray(0);
  }

  // Held by reference, so the window must outlive the device.
  Window& _window;
  std::string _description;
  SceneProgram _scene, _sceneInstanced;
  ShadowProgram _shadow, _shadowInstanced;
  GLuint _sprite = 0, _post = 0, _bloomBright = 0, _bloomBlur = 0;
  GLuint _instanceBuffer = 0;
  // Byte size of the storage behind _instanceBuffer, kept up to date by Store().
  std::size_t _instanceCapacity = 0;
  GLuint _spriteArray = 0, _spriteBuffer = 0, _emptyArray = 0;
  std::size_t _spriteCapacity = 0;
  GLuint _shadowFramebuffer = 0, _shadowMap = 0;
  GpuTexture _white;
  // The scene of a pass with post steps, and the bloom's two half-size images.
  GpuTarget _sceneTarget;
  // Image 0 holds the finished bloom; image 1 is the scratch side of the blur.
  GpuTarget _bloomTargets[2];
};

}  // namespace

// Returns null with the reason in `error` when setup fails; the partly built device is destroyed
// on the way out. The window's GL context must already be current.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(Window& window, std::string& error) {
  auto device = std::make_unique<GLRenderDevice>(window);
  if (!device->Init(error)) return nullptr;
  return device;
}

}  // namespace engine
