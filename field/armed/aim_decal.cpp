/*
 * Builds a centre vertex and an outer fan once, then moves and recolours the same vertices for
 * each aim value and uploads them again. Texture coordinates and triangles stay as built.
 */
#include "field/armed/aim_decal.h"

#include <cmath>

#include "foundation/util/fast_sine.h"

namespace shamble {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void AimDecal::BuildMesh() {
  mesh = engine::Mesh::Create("AimDecal");
  mesh->MarkDynamic();
  vertices.assign(FanSize + 1, engine::Vector3{0, 0, 0});
  vertColors.assign(FanSize + 1, engine::Color(1, 1, 1, 1));
  std::vector<engine::Vector2> uv(FanSize + 1);
  uv[0] = {0.5f, 0.0f};
  for (int k = 1; k <= FanSize; ++k) {
    // The outer vertices start on one point straight ahead, so the fan has no area until SetArc
    // spreads it.
    vertices[static_cast<std::size_t>(k)] = engine::Vector3{0, 0, 1} * radius;
    // k = 1 gives -25 degrees and k = 6 gives 25, in steps of 10.
    const float a = (static_cast<float>(k - 1) / 5.0f * 50.0f - 25.0f) * kDegToRad;
    uv[static_cast<std::size_t>(k)] = {std::sin(a) + 0.5f, std::cos(a)};
  }
  std::vector<int> tris;
  tris.reserve(3 * (FanSize - 1));
  for (int k = 2; k <= FanSize; ++k) {
    tris.push_back(0);
    tris.push_back(k - 1);
    tris.push_back(k);
  }
  mesh->assignVertices(vertices);
  mesh->assignColors(vertColors);
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(tris));
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->setMesh(mesh);
}

void AimDecal::SetArc(float percent) {
  // A NaN or infinite share would end up in the vertices; it becomes the closed red line instead.
  if (!std::isfinite(percent)) percent = 0.0f;
  EnsureMesh();
  for (int i = 0; i < 3; ++i) {
    // At percent 1, i = 0, 1, 2 give -25, -15 and -5 degrees; mirroring x fills in 25, 15 and 5
    // from the far end of the fan.
    const float deg =
        percent * DefaultArcSize * 2.0f * (static_cast<float>(i) / 5.0f) - percent * DefaultArcSize;
    const float rad = deg * kDegToRad;
    const float x = SineLP::Sin(rad) * radius;
    const float z = CosLP::Cos(rad) * radius;
    auto& right = vertices[static_cast<std::size_t>(i + 1)];
    auto& left = vertices[static_cast<std::size_t>(FanSize - i)];
    right = {x, right.y, z};
    left = {-x, left.y, z};
  }
  const engine::Color c =
      engine::Color::Lerp(engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1), 1.0f - percent);
  for (auto& vc : vertColors) vc = c;
  mesh->assignVertices(vertices);
  mesh->assignColors(vertColors);
}

}  // namespace shamble
