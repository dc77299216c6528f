#include "HeadlessScenario.h"

#include <algorithm>
#include <string_view>

namespace vornak::headless {
namespace {

// Built on first use, so registrations from other files' static objects find it.
std::vector<HeadlessScenario>& Registry() {
  static std::vector<HeadlessScenario> scenarios;
  return scenarios;
}

}  // namespace

HeadlessScenarioRegistration::HeadlessScenarioRegistration(const HeadlessScenario& scenario) {
  std::vector<HeadlessScenario>& scenarios = Registry();
  const auto at = std::lower_bound(scenarios.begin(), scenarios.end(), scenario, [](const auto& a, const auto& b) {
    return std::string_view(a.option) < std::string_view(b.option);
  });
  scenarios.insert(at, scenario);
}

const std::vector<HeadlessScenario>& HeadlessScenarios() { return Registry(); }

}  // namespace vornak::headless
