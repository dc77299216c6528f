#pragma once
// The behaviour templates composable robots list by name: each shipped file
// data/templates/AIBehaviours/<Name>.json says which behaviour it makes
// ("Behaviour") and that behaviour's tuning.
#include <string>

namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine

namespace AIBehaviourTemplates {
// Registers every shipped behaviour template (once).
void Register();
// Adds the behaviour named by values["Behaviour"] to the object, tuned from
// the values; false (with a warning) for an unknown behaviour.
bool AddBehaviour(engine::GameObject& object, const engine::TemplateValues& values, const std::string& source);
}  // namespace AIBehaviourTemplates
