/*
 * Validates and measures mesh geometry, and gives mesh filters and renderers their own copies on
 * first use. A second pointer remembers the holder's copy, which counts as its own only while it
 * equals the current one. Slots and their own-copy pointers are resized together, so one index
 * fits both.
 */
#include "engine/presentation/renderer.h"

#include <algorithm>

namespace engine {

// ---- Mesh ----------------------------------------------------------------------------------------

bool Mesh::setTriangles(std::vector<int> indices) {
  if (indices.size() % 3 != 0) return false;
  // Checked against the vertices held now, so set those first: with 4 vertices, index 4 is refused
  // and the old triangles stay.
  for (int i : indices)
    if (i < 0 || i >= vertexCount()) return false;
  triangles_ = std::move(indices);
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  boundsMin_ = boundsMax_ = Vector3{};
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = Vector3{};
    return;
  }
  // Starting from a real vertex keeps the origin out: x values 2 and 5 give 2 to 5, not 0 to 5.
  boundsMin_ = boundsMax_ = vertices_[0];
  for (const auto& v : vertices_)
    for (int k = 0; k < 3; ++k) {
      boundsMin_[k] = std::min(boundsMin_[k], v[k]);
      boundsMax_[k] = std::max(boundsMax_[k], v[k]);
    }
}

MeshPtr MeshFilter::mesh() {
  // sharedMesh can be assigned directly, so a mismatch means the earlier copy is outdated.
  if (!ownMesh_ || ownMesh_ != sharedMesh) {
    ownMesh_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : Mesh::Create();
    sharedMesh = ownMesh_;
  }
  return ownMesh_;
}

// ---- Renderer materials --------------------------------------------------------------------------

void RendererComponent::setSharedMaterials(std::vector<MaterialPtr> materials) {
  slots_ = std::move(materials);
  own_.assign(slots_.size(), nullptr);
}

void RendererComponent::setSharedMaterial(MaterialPtr m) {
  if (slots_.empty()) {
    slots_.resize(1);
    own_.resize(1);
  }
  slots_[0] = std::move(m);
  own_[0] = nullptr;
}

MaterialPtr RendererComponent::OwnSlot(std::size_t i) {
  // An empty slot has two equal null pointers, so the null test is what lets it get a new
  // material.
  if (own_[i] && own_[i] == slots_[i]) return slots_[i];
  slots_[i] = slots_[i] ? std::make_shared<Material>(*slots_[i]) : Material::Create("Material");
  own_[i] = slots_[i];
  return slots_[i];
}

MaterialPtr RendererComponent::material() {
  if (slots_.empty()) {
    slots_.resize(1);
    own_.resize(1);
  }
  return OwnSlot(0);
}

void RendererComponent::setMaterial(MaterialPtr m) {
  if (slots_.empty()) {
    slots_.resize(1);
    own_.resize(1);
  }
  slots_[0] = m;
  own_[0] = std::move(m);
}

std::vector<MaterialPtr> RendererComponent::materials() {
  for (std::size_t i = 0; i < slots_.size(); ++i) OwnSlot(i);
  return slots_;
}

bool RendererComponent::HasOwnMaterial(int slot) const {
  return slot >= 0 && slot < static_cast<int>(slots_.size()) && own_[slot] && own_[slot] == slots_[slot];
}

}  // namespace engine
