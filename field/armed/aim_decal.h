// The aim cone an armed human shows on the ground while it stops to shoot: a fan of five triangles
// that narrows from 25 degrees either side to a single line and turns from white to red.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/renderer.h"

namespace shamble {

class AimDecal : public engine::Component {
 public:
  static constexpr float DefaultArcSize = 25.0f;  // degrees, half-angle of the full cone
  static constexpr int FanSize = 6;               // outer vertices of the fan

  // Authored: the cone's length.
  float radius = 3.0f;

  // Shapes and colours the cone: 1 is the full white cone, 0 a single red line. The mesh is built on
  // the first call and rewritten in place after that.
  void SetArc(float percent);
  // Builds the mesh now if it is not there yet (the pooled body does it when built, so the first
  // shot in play allocates nothing); the cone looks the same until the first SetArc.
  void EnsureMesh() {
    if (!mesh) BuildMesh();
  }

  const engine::MeshPtr& Mesh() const { return mesh; }
  const std::vector<engine::Vector3>& Vertices() const { return vertices; }
  const std::vector<engine::Color>& VertColors() const { return vertColors; }

 private:
  void BuildMesh();

  engine::MeshPtr mesh;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Color> vertColors;
};

}  // namespace shamble
