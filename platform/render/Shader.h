// Shaders found by name and the materials made from them: float parameters by
// name, the only kind the game sets. What a shader draws is the backend's business;
// this layer holds the values the backend reads every frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace horde {

// Float parameters by name ("_Hue", "_ShakeIntensity"). Setting a known name
// allocates nothing, so a per-frame SetFloat stays free.
class FloatParameters {
 public:
  void Set(std::string_view name, float value);
  // The value, or fallback when the name was never set.
  float Get(std::string_view name, float fallback = 0.0f) const;
  bool Has(std::string_view name) const;
  const std::vector<std::pair<std::string, float>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, float>> items_;
};

// A shader of the project. Its own float parameters are global values every
// material of it sees (the backend lets a material's value win).
class Shader {
 public:
  // The shader of that name, or null with a warning when the project has none.
  static Shader* Find(std::string_view name);
  // Adds a shader name to the project's table (or returns the one there). The
  // table starts with kBuiltInShaders.
  static Shader& Define(std::string_view name);

  const std::string& name() const { return name_; }
  void SetFloat(std::string_view property, float value) { floats_.Set(property, value); }
  // The value, or 0 when never set.
  float GetFloat(std::string_view property) const { return floats_.Get(property); }
  bool HasFloat(std::string_view property) const { return floats_.Has(property); }
  const FloatParameters& floats() const { return floats_; }

  explicit Shader(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  FloatParameters floats_;
};

// The shaders every backend provides.
inline constexpr const char* kDefaultSpriteShader = "Sprites/Default";
inline constexpr const char* kBuiltInShaders[] = {kDefaultSpriteShader, "Hidden/FocusEffect"};

// A material: a shader and its float parameters. Renderers hold their own
// instance (Renderer::material()), so one sprite's hue never leaks into another's.
class Material {
 public:
  // shader may be null (the backend then uses the default sprite shader).
  explicit Material(const Shader* shader = nullptr, std::string name = {})
      : shader_(shader), name_(std::move(name)) {}

  const Shader* shader() const { return shader_; }
  const std::string& name() const { return name_; }
  void SetFloat(std::string_view property, float value) { floats_.Set(property, value); }
  // The material's value, else the shader's, else 0.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const { return floats_.Has(property); }
  const FloatParameters& floats() const { return floats_; }

 private:
  const Shader* shader_;
  std::string name_;
  FloatParameters floats_;
};

}  // namespace horde
