// The text keys the game looks up: the fixed ones by name, and those that callers
// build at run time from data. Every text table must hold all of them (a test walks
// this list over the seven tables). Code that looks up a new key, or builds a new
// kind of key, adds it here and to all seven tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

// Keys looked up as they are written: the stat names of the stat rows and the item
// descriptions, and the weapon block's labels.
std::span<const std::string_view> FixedTextKeys();

// Every key in use: the fixed ones, then the keys built at run time so far (each
// catalogue item's name, a weapon's name followed by "Desc", and the extra
// description line of the character items and items 310 and 311). No duplicates.
std::vector<std::string> TextKeysInUse();

}  // namespace horde
