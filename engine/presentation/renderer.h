// What draws an object in the scene: renderer components with their material slots, and meshes
// built at run time. Headless they keep state; the window draws from it.
//
// Material slots hold shared materials (one asset seen by many renderers). material() / materials()
// give this renderer its own copy of a slot on first use and keep it, so changing one body's material
// never changes another's; assigning shared materials again drops those copies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/material.h"

namespace engine {

// Geometry filled by code: vertex positions with optional colours and texture coordinates per
// vertex, and triangles as index triples.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
  static std::shared_ptr<Mesh> Create(std::string name = "Mesh") {
    return std::make_shared<Mesh>(std::move(name));
  }

  const std::string& name() const { return name_; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void setVertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color> c) { colors_ = std::move(c); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void setUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  // Rewrite in place, keeping the storage when the count fits: a dynamic mesh of a fixed size is
  // updated each frame without allocating.
  void assignVertices(const std::vector<Vector3>& v) { vertices_.assign(v.begin(), v.end()); }
  void assignColors(const std::vector<Color>& c) { colors_.assign(c.begin(), c.end()); }
  const std::vector<int>& triangles() const { return triangles_; }
  // False (and nothing set) unless the count is a multiple of 3 and every index names a vertex.
  bool setTriangles(std::vector<int> indices);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  // A hint that the mesh is rewritten often.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  // Empties the geometry (the dynamic hint stays).
  void Clear();
  // The box around the vertices (zero size at the origin for no vertices).
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  void RecalculateBounds();

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  bool dynamic_ = false;
  Vector3 boundsMin_, boundsMax_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Holds the mesh a renderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshPtr sharedMesh;
  // This filter's own copy of the shared mesh (an empty mesh without one), made on first use.
  MeshPtr mesh();
  void setMesh(MeshPtr m) {
    sharedMesh = std::move(m);
    ownMesh_ = sharedMesh;
  }

 private:
  MeshPtr ownMesh_;
};

// Base of the scene's renderers: shown while enabled on an active object, drawn with its materials.
class RendererComponent : public Component {
 public:
  // The slots as they stand (own copies included).
  const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
  void setSharedMaterials(std::vector<MaterialPtr> materials);
  // Slot 0, or nullptr.
  MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0]; }
  void setSharedMaterial(MaterialPtr m);

  // Slot 0 as this renderer's own copy (made on first use; a new material when the slot is empty).
  MaterialPtr material();
  // Puts `m` in slot 0 as this renderer's own material (no copy is made of it).
  void setMaterial(MaterialPtr m);
  // Every slot as this renderer's own copy.
  std::vector<MaterialPtr> materials();
  // Whether slot i holds this renderer's own copy.
  bool HasOwnMaterial(int slot) const;

  // Headless: enabled on an active object (there is no view test without the window).
  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  MaterialPtr OwnSlot(std::size_t i);
  std::vector<MaterialPtr> slots_;
  std::vector<MaterialPtr> own_;  // own_[i] == slots_[i] when slot i is this renderer's copy
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public RendererComponent {};

// Draws a mesh deformed by a skeleton (headless: the mesh as it is).
class SkinnedMeshRenderer : public RendererComponent {
 public:
  MeshPtr sharedMesh;
};

}  // namespace engine
