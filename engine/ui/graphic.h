// Something drawn on a canvas: colour and whether it takes pointer hits. Images and labels are
// graphics; a RaycastTarget takes hits and draws nothing.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;

// "#RRGGBB" or "#RRGGBBAA" (length characters at text); `fallback` for anything else.
Color ColorFromHex(const char* text, int length, Color fallback);

// A component that may veto a hit on its object or any child (the tutorial's overlay decides when
// it swallows touches).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  // Whether this graphic takes pointer hits.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on);
  // Whether it paints anything (a RaycastTarget does not).
  virtual bool draws() const { return true; }
  // The look's material by name, and float values on it ("_time", "_filling", "_FaceTexLerp").
  const std::string& material() const { return material_; }
  void setMaterial(std::string m) { material_ = std::move(m); }
  void SetMaterialFloat(const std::string& name, float value);
  // 0 for a value never set.
  float GetMaterialFloat(const std::string& name) const;

  RectTransform* rect() const;
  // A hit at a screen pixel: inside the rectangle and every mask above, not vetoed by a filter on
  // the way up, under canvas groups that block hits.
  bool TakesHitAt(Vector2 screenPoint) const;

  // When enabled on an active object: joins the hit targets when it takes hits.
  void OnEnable() override;
  // When disabled, deactivated or destroyed: leaves the hit targets.
  void OnDisable() override;
  // Gone: never left in the hit targets, also when it joined them before it came to life (made to
  // take hits while its template was built) and was hidden before its enable step.
  ~Graphic() override { Leave(); }

 protected:
  // A copy's look: colour, material and its floats, and whether it takes hits.
  void CopyGraphicTo(Graphic& copy) const;

 private:
  void Join();
  void Leave();
  Color color_;
  std::string material_;
  std::vector<std::pair<std::string, float>> floats_;
  bool raycastTarget_ = true;
  bool joined_ = false;
};

// Takes hits without drawing (an invisible touch area).
class RaycastTarget : public Graphic {
 public:
  bool draws() const override { return false; }
  // Copying a live object (Templates::Instantiate): the same touch area.
  Component* CloneTo(GameObject& copy) const override;
};

}  // namespace engine
