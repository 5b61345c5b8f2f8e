#pragma once

#include <map>
#include <string>
#include <vector>

namespace m3 {

// What a load asks the network for. It carries no guessed facts about the player (no gender, no
// birthday): only keywords, the child-directed tag and the network's extras.
struct AdRequest {
  std::vector<std::string> keywords;
  bool childDirected = false;
  std::map<std::string, std::string> extras;

  friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
  }
  AdRequestBuilder& TagForChildDirectedTreatment(bool tag) {
    request_.childDirected = tag;
    return *this;
  }
  AdRequestBuilder& AddExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace m3
