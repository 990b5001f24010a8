/*
 * Parses the whole text into a tree, walks from the root to the named list and copies out the
 * usable records. A fault in the document ends the walk with false, while a bad record costs only
 * itself. The texts in out are copies, so they outlive the tree.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace horde {

bool ReadKeyValueItems(std::string_view json, std::string_view arrayName,
                       std::vector<KeyValueItem>& out, std::string_view sourceName) {
  out.clear();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& e) {
    log::Error("{}: malformed JSON: {}", sourceName, e.what());
    return false;
  }
  if (!doc.is_object()) {
    log::Error("{}: expected an object at the top, found {}", sourceName, doc.type_name());
    return false;
  }
  auto list = doc.find(arrayName);
  if (list == doc.end() || !list->is_array()) {
    // The end iterator must not be dereferenced, so the found type is named only when the list
    // exists.
    log::Error("{}: expected a list \"{}\"{}", sourceName, arrayName,
               list == doc.end() ? std::string(", found none")
                                 : fmt::format(", found {}", list->type_name()));
    return false;
  }
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& record = (*list)[i];
    // Both stay null unless a text is found, so one test below covers every kind of bad record:
    // {"key": "a", "value": 3} leaves value null.
    const nlohmann::json* key = nullptr;
    const nlohmann::json* value = nullptr;
    if (record.is_object()) {
      auto k = record.find("key"), v = record.find("value");
      if (k != record.end() && k->is_string()) key = &*k;
      if (v != record.end() && v->is_string()) value = &*v;
    }
    if (!key || !value) {
      log::Warning("{}: skipped record {} of \"{}\": it needs \"key\" and \"value\" texts",
                   sourceName, i, arrayName);
      continue;
    }
    out.push_back({key->get<std::string>(), value->get<std::string>()});
  }
  return true;
}

}  // namespace horde
