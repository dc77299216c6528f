/*
 * Several Recorder components can point at one Journal, which keeps their entries in call order as
 * "id.Method" strings, so a test can check order across objects. The journal is held by raw
 * pointer, so it must outlive its recorders, including their OnDestroy call.
 */
#pragma once
// Test behaviours that write each lifecycle call into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  // Gives the first match, or -1 when there is none. Since -1 is less than a real index, an "A
  // before B" check should also make sure that A was found.
  int IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
  void Clear() { lines.clear(); }
};

class Recorder : public Behaviour {
 public:
  explicit Recorder(Journal& journal, std::string id = {}) : _journal(&journal), _id(std::move(id)) {
    // The name is read once, here, so renaming the object later does not change its entries.
    if (_id.empty()) _id = gameObject()->name();
  }
  const std::string& id() const { return _id; }
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { _journal->Add(_id, "Awake"); }
  void OnEnable() override { _journal->Add(_id, "OnEnable"); }
  void Start() override { _journal->Add(_id, "Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    _journal->Add(_id, "FixedUpdate");
  }
  void Update() override {
    ++updates;
    _journal->Add(_id, "Update");
  }
  void LateUpdate() override { _journal->Add(_id, "LateUpdate"); }
  void OnDisable() override { _journal->Add(_id, "OnDisable"); }
  void OnDestroy() override { _journal->Add(_id, "OnDestroy"); }

 private:
  Journal* _journal;
  std::string _id;
};

}  // namespace engine::testing
