/*
 * Owns the table of shaders by name and implements the float values that shaders and materials
 * hold. Find only looks a name up, while Define adds it when absent; nothing removes an entry, so
 * the raw pointers kept in materials stay good. A material's read falls through to its shader's
 * values.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/Log.h"

namespace horde {
namespace {
// Shaders live as long as the program, so pointers to them stay valid.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Table() {
  // std::less<> lets find take a string_view without building a string.
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> table = [] {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> t;
    for (const char* n : kBuiltInShaders) t.emplace(n, std::make_unique<Shader>(n));
    return t;
  }();
  return table;
}
}  // namespace

void FloatParameters::Set(std::string_view name, float value) {
  for (auto& [n, v] : items_)
    if (n == name) {
      v = value;
      return;
    }
  items_.emplace_back(std::string(name), value);
}

float FloatParameters::Get(std::string_view name, float fallback) const {
  for (const auto& [n, v] : items_)
    if (n == name) return v;
  return fallback;
}

bool FloatParameters::Has(std::string_view name) const {
  for (const auto& item : items_)
    if (item.first == name) return true;
  return false;
}

Shader* Shader::Find(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) {
    log::Warning("Shader::Find: no shader named '{}'", name);
    return nullptr;
  }
  return it->second.get();
}

Shader& Shader::Define(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) it = t.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first;
  return *it->second;
}

float Material::GetFloat(std::string_view property) const {
  // With _Hue at 0.5 on the shader and 0.2 on the material this gives 0.2. A material value of 0
  // wins too, since only a missing name falls back.
  return floats_.Get(property, shader_ ? shader_->GetFloat(property) : 0.0f);
}

}  // namespace horde
