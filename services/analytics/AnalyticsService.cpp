/*
 * Passes custom events to the one installed sink and drops them when there is none. It also holds
 * the event values' text form and the ordered key list that an event carries.
 */
#include "services/analytics/AnalyticsService.h"

#include <fmt/format.h>

namespace services::analytics {

namespace {
// A function-local static is built on first use, so a sink can be installed even during static
// initialisation.
std::shared_ptr<AnalyticsSink>& installed() {
  static std::shared_ptr<AnalyticsSink> sink;
  return sink;
}
}  // namespace

std::string EventValue::FormText() const {
  switch (kind) {
    case Kind::Text:
    case Kind::Enum: return text.value_or("null");
    case Kind::Bool: return boolean ? "True" : "False";
    case Kind::Int: return std::to_string(integer);
    case Kind::Float: return fmt::format("{}", number);
  }
  return "null";
}

void EventData::Set(const std::string& key, EventValue value) {
  for (auto& [name, held] : _entries) {
    if (name == key) {
      // Overwritten in place, so the entry keeps its position in the order.
      held = std::move(value);
      return;
    }
  }
  _entries.emplace_back(key, std::move(value));
}

const EventValue* EventData::Find(const std::string& key) const {
  for (const auto& [name, held] : _entries)
    if (name == key) return &held;
  return nullptr;
}

void AnalyticsService::CustomEvent(const std::string& name, const EventData& data) {
  if (installed() != nullptr) installed()->CustomEvent(name, data);
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsSink> sink) { installed() = std::move(sink); }

}  // namespace services::analytics
