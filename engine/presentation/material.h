// A material: named float and colour properties that the shaders read. Headless it keeps them.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}
  static std::shared_ptr<Material> Create(std::string name) {
    return std::make_shared<Material>(std::move(name));
  }

  const std::string& name() const { return name_; }

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // The property's value, 0 when it was never set.
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
  // The property's value, white when it was never set.
  Color GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
  }
  bool HasProperty(const std::string& property) const {
    return floats_.count(property) || colors_.count(property);
  }

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
