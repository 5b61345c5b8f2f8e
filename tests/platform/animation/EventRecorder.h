/*
 * Gives tests a component that stands in for the real receivers of named operations. The names are
 * kept at construction and registered in Awake; from then on each call is appended to a public
 * list in order of arrival, which tests compare or count.
 */
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/World.h"

namespace m3::test {

// Answers to the named operations and records each call with the scaled time it came at.
class EventRecorder : public Component {
 public:
  struct Call {
    std::string name;
    double time;
    // Times are compared exactly, so an expected call needs a time the frame steps reach without
    // rounding.
    friend bool operator==(const Call&, const Call&) = default;
    friend void PrintTo(const Call& call, std::ostream* out) {
      *out << call.name << " at " << call.time;
    }
  };

  explicit EventRecorder(std::initializer_list<const char*> operations) {
    for (const char* name : operations)
      names_.emplace_back(name);
  }

  std::vector<Call> calls;

  int Count(const std::string& name) const {
    int count = 0;
    for (const Call& call : calls)
      count += call.name == name ? 1 : 0;
    return count;
  }

 protected:
  void Awake() override {
    // Each handler captures its own copy of the name, so it does not depend on the loop variable.
    for (const std::string& name : names_)
      RegisterOperation(name, [this, name] { calls.push_back({name, world().time().time}); });
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace m3::test
