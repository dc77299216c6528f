#pragma once
// The engine's analytics service as the game reaches it: one custom event at
// a time, a name and an insertion-ordered map of values. On this machine the
// service is offline: the sink does nothing unless another was installed
// (tests install one that records).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services::analytics {

// One value of an event: a text (possibly missing), a truth value, an
// integer, a float, or an enumeration member written by its name.
struct EventValue {
  enum class Kind { Text, Bool, Int, Float, Enum };
  Kind kind = Kind::Text;
  std::optional<std::string> text;
  bool boolean = false;
  int integer = 0;
  float number = 0.0f;

  static EventValue Text(std::optional<std::string> value) { return {Kind::Text, std::move(value)}; }
  static EventValue Bool(bool value) { return {Kind::Bool, std::nullopt, value}; }
  static EventValue Int(int value) { return {Kind::Int, std::nullopt, false, value}; }
  static EventValue Float(float value) { return {Kind::Float, std::nullopt, false, 0, value}; }
  static EventValue Enum(std::string name) { return {Kind::Enum, std::move(name)}; }
  // The form text: texts as they are, "null" when missing, "True"/"False", decimal numbers.
  std::string FormText() const;
};

// Keys in the order they were first set; setting a key again keeps its place.
class EventData {
 public:
  void Set(const std::string& key, EventValue value);
  const EventValue* Find(const std::string& key) const;
  const std::vector<std::pair<std::string, EventValue>>& Entries() const { return _entries; }
  std::size_t size() const { return _entries.size(); }

 private:
  std::vector<std::pair<std::string, EventValue>> _entries;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void CustomEvent(const std::string& name, const EventData& data) = 0;
};

class AnalyticsService {
 public:
  static void CustomEvent(const std::string& name, const EventData& data);
  // Null: the offline sink.
  static void Install(std::shared_ptr<AnalyticsSink> sink);
};

}  // namespace services::analytics
