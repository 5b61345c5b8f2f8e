#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace m3 {

class GameObject;

// Builds the children and components of a template's copy into its root object.
using TemplateFactory = std::function<void(GameObject& root)>;

// Templates by path ("Prefabs/Effects/bomb").
class Templates {
 public:
  void Register(std::string path, TemplateFactory factory);
  const TemplateFactory* Find(std::string_view path) const;
  bool Has(std::string_view path) const { return Find(path) != nullptr; }

 private:
  std::map<std::string, TemplateFactory, std::less<>> factories_;
};

}  // namespace m3
