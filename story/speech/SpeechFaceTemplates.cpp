/*
 * Builds five kinds of speaking face from designer values, each in a builder that a factory at the
 * end wraps in a template. A builder adds an animator to the root and sets its tuning fields from
 * the values, passing the field's current value as the fallback, so an absent key keeps the
 * animator's own default. Last it hands the animator to registerFor, which ties it to a speaker if
 * the values name one. A model that throws a standard exception or an unknown speaker name is
 * logged, and the face is built without it.
 */
#include "story/speech/SpeechFaceTemplates.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/speech/CubrixGlowSpeechAnimator.h"
#include "story/speech/EmperorFloatingHeadSpeechAnimator.h"
#include "story/speech/GhostFaceAnimator.h"
#include "story/speech/ImageColorSpeechAnimator.h"
#include "story/speech/OverrideSpeechAnimator.h"
#include "story/speech/PulseMaterialEmissionSpeechAnimator.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"

namespace {

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

// Fewer than three numbers give the whole fallback, not a mix of both. Alpha is optional: [1, 0.5,
// 0] becomes (1, 0.5, 0, 1), and numbers after the fourth are ignored.
engine::Color colorOf(const TemplateValues& values, const char* key, const engine::Color& fallback) {
  const std::vector<double> c = values.GetNumbers(key);
  if (c.size() < 3) return fallback;
  return engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                       c.size() > 3 ? static_cast<float>(c[3]) : 1.0f);
}

// A child at a local point, showing the voxel model named by `key` when the values name one.
engine::Transform* part(GameObject& root, const char* name, const TemplateValues& values, const char* key,
                        const Vector3& at, Cubrix::Volume** volume = nullptr) {
  // The child exists whether or not a model loads, so callers get a transform to animate either
  // way. The volume pointer is written only on success; a caller that needs to tell the cases
  // apart sets it to null beforehand.
  GameObject* child = GameObject::Create(name, root.transform());
  child->transform()->SetLocalPosition(at);
  const std::string model = values.GetString(key);
  if (!model.empty()) {
    try {
      Cubrix::Volume* made = Cubrix::VoxelModel::Load(model).Instantiate(child->transform());
      if (volume != nullptr) *volume = made;
    } catch (const std::exception& error) {
      engine::Debug::LogWarning("{} model {} could not be built: {}", name, model, error.what());
    }
  }
  return child->transform();
}

// The face speaks for the speaker the values name once its scene starts
// (none named: whoever places it makes it a speaker's face).
void registerFor(GameObject& root, const TemplateValues& values, ISpeechAnimator* face) {
  if (!values.Has("Speaker")) return;
  const std::optional<SpeakerNames> speaker = ParseSpeakerName(values.GetString("Speaker"));
  if (!speaker) {
    engine::Debug::LogWarning("{}: no speaker is named \"{}\"", root.name(), values.GetString("Speaker"));
    return;
  }
  auto* registration = root.AddComponent<OverrideSpeechAnimator>();
  registration->Speaker = *speaker;
  registration->SpeechAnimator = face;
}

void buildEmperor(GameObject& root, const TemplateValues& values) {
  // The root stays inactive until the eyes, the jaw and the tuning values are in place, so the
  // face is not live in the scene half assembled. The matching SetActive(true) has to stay last.
  root.SetActive(false);
  part(root, "Head", values, "Model", Vector3::zero());
  auto* face = root.AddComponent<EmperorFloatingHeadSpeechAnimator>();
  // Both eyes share one model key and default to mirrored places, 0.3 to either side, but each
  // position has its own key.
  face->Eye1 = part(root, "Eye1", values, "EyeModel", values.GetVector3("Eye1Position", Vector3(-0.3f, 0.4f, 0.5f)));
  face->Eye2 = part(root, "Eye2", values, "EyeModel", values.GetVector3("Eye2Position", Vector3(0.3f, 0.4f, 0.5f)));
  face->JawTransform = part(root, "Jaw", values, "JawModel", values.GetVector3("JawPosition", Vector3(0, -0.4f, 0.2f)));
  face->EyeScaleMultiplier = values.GetFloat("EyeScaleMultiplier", face->EyeScaleMultiplier);
  face->JawOpenOffset = values.GetVector3("JawOpenOffset", face->JawOpenOffset);
  face->JawOpenRotation = values.GetVector3("JawOpenRotation", face->JawOpenRotation);
  registerFor(root, values, face);
  root.SetActive(true);
}

void buildGhost(GameObject& root, const TemplateValues& values) {
  auto* face = root.AddComponent<GhostFaceAnimator>();
  face->Eye1 = part(root, "Eye1", values, "EyeModel", values.GetVector3("Eye1Position", Vector3(-0.25f, 0, 0)));
  face->Eye2 = part(root, "Eye2", values, "EyeModel", values.GetVector3("Eye2Position", Vector3(0.25f, 0, 0)));
  face->EyeScaleMultiplier = values.GetFloat("EyeScaleMultiplier", face->EyeScaleMultiplier);
  face->EyeBaseScale = values.GetFloat("EyeBaseScale", face->EyeBaseScale);
  registerFor(root, values, face);
}

void buildPortrait(GameObject& root, const TemplateValues& values) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  const float size = values.GetFloat("Size", 96.0f);
  rect->SetSizeDelta(engine::Vector2(size, size));
  auto* image = root.AddComponent<engine::Image>();
  auto* face = root.AddComponent<ImageColorSpeechAnimator>();
  face->TargetImage = image;
  face->SilentColor = colorOf(values, "SilentColor", face->SilentColor);
  face->SpeakingColor = colorOf(values, "SpeakingColor", face->SpeakingColor);
  // Has to follow the SilentColor line: the image starts in the colour of silence without waiting
  // for the animator to set it.
  image->SetColor(face->SilentColor);
  registerFor(root, values, face);
}

void buildGlowingVoxels(GameObject& root, const TemplateValues& values) {
  // Stays null when no model is named or its loading fails; the face is then still added and
  // registered, but gets no material or volume here.
  Cubrix::Volume* volume = nullptr;
  part(root, "Model", values, "Model", Vector3::zero(), &volume);
  auto* face = root.AddComponent<CubrixGlowSpeechAnimator>();
  face->GlowMultiplier = values.GetFloat("GlowMultiplier", face->GlowMultiplier);
  if (volume != nullptr) {
    face->GlobalGlowMaterial = volume->Material;
    face->SwapMaterialForVolume = volume;
  }
  registerFor(root, values, face);
}

// A flat panel facing -z, centred on its object.
std::shared_ptr<engine::Mesh> panel(float width, float height) {
  auto mesh = std::make_shared<engine::Mesh>("SpeakerScreen");
  // Half extents put the object's origin in the middle: 2 by 1.2 gives corners at x = -1 and 1, y
  // = -0.6 and 0.6.
  const float w = width * 0.5f, h = height * 0.5f;
  const std::vector<Vector3> corners{Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(-w, h, 0), Vector3(w, h, 0)};
  const std::vector<Vector3> normals(4, Vector3(0, 0, -1));
  // The index order sets which way a triangle faces: for 0, 2, 1 the edges (0, 2h, 0) and (2w, 0,
  // 0) have a cross product along -z, in agreement with the normals. Swapping two indices would
  // turn that triangle toward +z.
  const std::vector<int> triangles{0, 2, 1, 1, 2, 3};
  mesh->SetVertices(corners);
  mesh->SetNormals(normals);
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  return mesh;
}

void buildScreen(GameObject& root, const TemplateValues& values) {
  root.AddComponent<engine::MeshFilter>()->SetSharedMesh(
      panel(values.GetFloat("Width", 2.0f), values.GetFloat("Height", 1.2f)));
  auto* renderer = root.AddComponent<engine::MeshRenderer>();
  // Made anew for each screen, so screens with different emission colours or glow ranges don't
  // share one material.
  auto material = std::make_shared<engine::Material>();
  material->SetColor("_Color", colorOf(values, "Color", engine::Color(0.1f, 0.1f, 0.12f, 1.0f)));
  material->SetColor("_EmissionColor", colorOf(values, "EmissionColor", engine::Color(0.2f, 0.5f, 0.9f, 1.0f)));
  renderer->SetSharedMaterial(material);
  auto* face = root.AddComponent<PulseMaterialEmissionSpeechAnimator>();
  face->TargetRenderer = renderer;
  face->IntensityGlowRange.Min = values.GetFloat("GlowMin", face->IntensityGlowRange.Min);
  face->IntensityGlowRange.Max = values.GetFloat("GlowMax", face->IntensityGlowRange.Max);
  registerFor(root, values, face);
}

}  // namespace

engine::Template SpeechFaceTemplates::EmperorFloatingHead() {
  return engine::Template("Story/EmperorFloatingHead", buildEmperor);
}
engine::Template SpeechFaceTemplates::GhostFace() { return engine::Template("Story/GhostFace", buildGhost); }
engine::Template SpeechFaceTemplates::SpeakerPortrait() {
  return engine::Template("Story/SpeakerPortrait", buildPortrait);
}
engine::Template SpeechFaceTemplates::GlowingVoxelSpeaker() {
  return engine::Template("Story/GlowingVoxelSpeaker", buildGlowingVoxels);
}
engine::Template SpeechFaceTemplates::PulsingScreen() { return engine::Template("Story/PulsingScreen", buildScreen); }
