// Reading the game's JSON records: a document object holding a list of key/value
// records (the text tables). Malformed input is reported in the log, never thrown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horde {

struct KeyValueItem {
  std::string key;
  std::string value;
};

// Fills out (cleared first) from a document {"<arrayName>": [{"key": "...", "value": "..."}, ...]}.
// A record that is not an object or lacks a string key or value is skipped with a
// warning. Malformed JSON, a root that is not an object or a missing or non-list
// arrayName logs an error and returns false with out empty. sourceName (the
// resource's name) only labels the log lines.
bool ReadKeyValueItems(std::string_view json, std::string_view arrayName,
                       std::vector<KeyValueItem>& out, std::string_view sourceName = "JSON");

}  // namespace horde
