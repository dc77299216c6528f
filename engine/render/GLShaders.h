/*
 * Declares the shader texts as constant pointers to strings defined in one source file, so code
 * that builds programs can join and compile them without holding copies.
 */
#pragma once
// GLSL 330 sources of the OpenGL device's programs.

namespace engine::gl {

extern const char* const kModelInput;
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kFullscreenVertex;
extern const char* const kPostFragment;
extern const char* const kBloomBrightFragment;
extern const char* const kBloomBlurFragment;

}  // namespace engine::gl
