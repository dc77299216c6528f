/*
 * Defines the templates for small trigger spheres that are built onto robots: three kick probes
 * and a garbage pusher. Each pairs a name with a function that, given an object and its values,
 * adds the components and copies the tuning into them. A value that is absent falls back to the
 * default written beside its key.
 */
#include "ai/EnemyFactory.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "robots/GarbagePusher.h"
#include "robots/KickTriggerProbe.h"

namespace {

// A trigger sphere with a kick probe, sized by the template's values.
engine::Template KickProbe(const char* name) {
  // The builder captures nothing, so the probes made from it differ just in their name and in the
  // values handed in when they are built.
  return engine::Template(name, [](engine::GameObject& root, const engine::TemplateValues& v) {
    root.transform()->SetLocalPosition(v.GetVector3("LocalPosition"));
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(v.GetFloat("Radius", 0.5f));
    sphere->SetCenter(v.GetVector3("Center"));
    // A kinematic body makes the trigger report what it sweeps through.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* probe = root.AddComponent<KickTriggerProbe>();
    probe->MultiplayerScale = v.GetFloat("MultiplayerScale", 0.0f);
    probe->SendFlyingRelativeProbePos = v.GetBool("SendFlyingRelativeProbePos", false);
    probe->DisableKickingGarbage = v.GetBool("DisableKickingGarbage", false);
  });
}

}  // namespace

// KickProbe runs during static initialisation, but merely wraps the builder; no object or
// component is made until a template is instantiated.
const engine::Template EnemyFactory::KickTriggerProbeTemplate = KickProbe("Probes/KickTriggerProbe");
const engine::Template EnemyFactory::ShieldKickTriggerProbeTemplate = KickProbe("Probes/ShieldKickTriggerProbe");
const engine::Template EnemyFactory::TailKickTriggerProbeTemplate = KickProbe("Probes/TailKickTriggerProbe");
const engine::Template EnemyFactory::GarbagePusherTemplate("Probes/GarbagePusher", [](engine::GameObject& root,
                                                                                      const engine::TemplateValues& v) {
  root.transform()->SetLocalPosition(v.GetVector3("LocalPosition"));
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(v.GetFloat("Radius", 1.0f));
  // Unlike the kick probes, the pusher gets no rigidbody of its own here.
  root.AddComponent<GarbagePusher>()->VelocityMagnitudeToAdd = v.GetFloat("VelocityMagnitudeToAdd", 0.5f);
});
