/*
 * Clones the renderer's shared material on the first start, so the pulse changes the emission
 * colour of this object alone; intensities that arrive before then are ignored.
 */
#include "story/speech/PulseMaterialEmissionSpeechAnimator.h"

namespace {
constexpr const char* kEmission = "_EmissionColor";
}  // namespace

void PulseMaterialEmissionSpeechAnimator::onStartedSpeaking() {
  if (_materialCopy) return;
  engine::Renderer* renderer = TargetRenderer.get();
  if (renderer == nullptr) return;
  const engine::Material* shared = renderer->sharedMaterial();
  _materialCopy = shared != nullptr ? shared->Clone() : std::make_shared<engine::Material>();
  renderer->SetSharedMaterial(_materialCopy);
  _baselineEmissionColor = _materialCopy->GetColor(kEmission);
}

void PulseMaterialEmissionSpeechAnimator::onStoppedSpeaking() {
  if (_materialCopy) _materialCopy->SetColor(kEmission, _baselineEmissionColor);
}

void PulseMaterialEmissionSpeechAnimator::SetIntensity(float intensity) {
  if (!_materialCopy) return;
  // Linear and unclamped: with the default range of 1 to 3, intensity 0 gives factor 1, 0.5 gives
  // 2 and 1 gives 3. Alpha is scaled along with the colour.
  const float factor = IntensityGlowRange.Min + (IntensityGlowRange.Max - IntensityGlowRange.Min) * intensity;
  const engine::Color& base = _baselineEmissionColor;
  _materialCopy->SetColor(kEmission, engine::Color(base.r * factor, base.g * factor, base.b * factor, base.a * factor));
}
