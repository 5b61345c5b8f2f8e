/*
 * Stores factories in a map keyed by path, where registering a path again replaces its earlier
 * factory.
 */
#include "platform/Templates.h"

namespace m3 {

void Templates::Register(std::string path, TemplateFactory factory) {
  factories_[std::move(path)] = std::move(factory);
}

const TemplateFactory* Templates::Find(std::string_view path) const {
  const auto found = factories_.find(path);
  return found == factories_.end() ? nullptr : &found->second;
}

}  // namespace m3
