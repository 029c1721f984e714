/*
 * Checks how renderers and mesh filters separate shared assets from private copies, and how a mesh
 * built in code validates its triangles. Reading material() or mesh() is what makes the copy,
 * which then takes the shared one's place on that component only. Assigning shared materials again
 * drops the copies. The fixture creates its materials anew for every test, so an edit in one
 * cannot show up in another.
 */
#include "engine/presentation/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
 protected:
  // The reset comes first so that the materials are created in a clean engine.
  void SetUp() override {
    Engine::Reset();
    zombieSkin = Material::Create("ZombieSkin");
    zombieSkin->SetFloat("_IsEnemyZombie", 0.0f);
    shirt = Material::Create("Shirt");
    shield = Material::Create("Shield");
  }
  void TearDown() override { Engine::Reset(); }

  // Each body gets the same two material pointers, so a write that leaks into the shared asset
  // shows up on the others.
  SkinnedMeshRenderer* Body(const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<SkinnedMeshRenderer>();
    r->setSharedMaterials({zombieSkin, shirt});
    return r;
  }
  MaterialPtr zombieSkin, shirt, shield;
};

TEST_F(RendererTest, OwnMaterialNeverChangesAnotherBody) {
  auto* a = Body("A");
  auto* b = Body("B");
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

  MaterialPtr mine = a->material();
  mine->SetFloat("_IsEnemyZombie", 1.0f);
  EXPECT_NE(mine, zombieSkin);
  EXPECT_EQ(a->material(), mine);  // made once, then kept
  // The copy replaces the slot's entry, so sharedMaterial() on this renderer no longer returns the
  // asset after material() was called.
  EXPECT_EQ(a->sharedMaterial(), mine);
  EXPECT_TRUE(a->HasOwnMaterial(0));
  EXPECT_FALSE(a->HasOwnMaterial(1));
  EXPECT_FLOAT_EQ(zombieSkin->GetFloat("_IsEnemyZombie"), 0.0f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_IsEnemyZombie"), 0.0f);
  EXPECT_EQ(b->sharedMaterial(), zombieSkin);
  EXPECT_EQ(mine->name(), "ZombieSkin");  // the copy keeps the asset's name and values
  EXPECT_EQ(a->sharedMaterials()[1], shirt);
}

TEST_F(RendererTest, MaterialsCopiesEverySlotOnce) {
  auto* a = Body("A");
  std::vector<MaterialPtr> own = a->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], zombieSkin);
  EXPECT_NE(own[1], shirt);
  // Compares pointers, so equality means that the second call returned the same copies and made no
  // new ones.
  EXPECT_EQ(a->materials(), own);
  own[1]->SetColor("_Color", Color(1, 0, 0));
  EXPECT_EQ(shirt->GetColor("_Color"), Color());
  // GetColor returns a default color for a property that is not set, so the line above alone could
  // not tell an untouched shirt from one given that default.
  EXPECT_FALSE(shirt->HasProperty("_Color"));
}

TEST_F(RendererTest, SwappingSlotZeroAndRestoringTheOriginals) {
  // The shield look: keep the array, put the shield in slot 0, later put the originals back.
  auto* a = Body("A");
  // Taken before any material() call, so it holds the assets themselves and not copies.
  std::vector<MaterialPtr> original = a->sharedMaterials();
  std::vector<MaterialPtr> shielded = original;
  shielded[0] = shield;
  a->setSharedMaterials(shielded);
  EXPECT_EQ(a->sharedMaterial(), shield);
  a->material()->SetFloat("_IsEnemyZombie", 1.0f);  // on a copy of the shield
  EXPECT_FALSE(shield->HasProperty("_IsEnemyZombie"));
  a->setSharedMaterials(original);
  EXPECT_EQ(a->sharedMaterial(), zombieSkin);
  EXPECT_FALSE(a->HasOwnMaterial(0));  // assigning shared materials drops the copies
}

TEST_F(RendererTest, EmptyRendererGetsAFreshMaterialAndSetMaterialIsOwn) {
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_TRUE(r->sharedMaterials().empty());
  // With no slot to copy from, material() creates a material and keeps it, so it is not null and
  // the next call returns the same one.
  MaterialPtr m = r->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(r->material(), m);

  r->setMaterial(shirt);  // given as its own: no copy
  EXPECT_EQ(r->material(), shirt);
  r->setSharedMaterial(shirt);  // given as shared: the next material() copies it
  EXPECT_NE(r->material(), shirt);
}

TEST_F(RendererTest, VisibleWhileEnabledOnAnActiveObject) {
  auto* r = Body("A");
  EXPECT_TRUE(r->isVisible());
  r->setEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->setEnabled(true);
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(r->isVisible());
}

TEST_F(RendererTest, MeshBuiltAtRunTime) {
  // The aim decal's fan: 7 vertices and 5 triangles.
  auto mesh = Mesh::Create("Arc");
  mesh->MarkDynamic();
  std::vector<Vector3> v{{0, 0, 0}};
  // Six rim points at x from -2.5 to 2.5 and z = 3; with the centre at index 0 that makes seven
  // vertices.
  for (int i = 0; i < 6; ++i) v.push_back({static_cast<float>(i) - 2.5f, 0, 3});
  mesh->setVertices(v);
  mesh->setColors(std::vector<Color>(7, Color(1, 1, 1, 0.5f)));
  mesh->setUv(std::vector<Vector2>(7));
  std::vector<int> tris;
  // Triangles run from (0, 1, 2) to (0, 5, 6), so the highest index used is 6, the last valid one.
  for (int i = 1; i <= 5; ++i) tris.insert(tris.end(), {0, i, i + 1});
  EXPECT_TRUE(mesh->setTriangles(tris));
  EXPECT_EQ(mesh->vertexCount(), 7);
  EXPECT_EQ(mesh->triangleCount(), 5);
  EXPECT_TRUE(mesh->isDynamic());
  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->boundsMin(), (Vector3{-2.5f, 0, 0}));
  EXPECT_EQ(mesh->boundsMax(), (Vector3{2.5f, 0, 3}));

  EXPECT_FALSE(mesh->setTriangles({0, 1}));     // not whole triangles
  EXPECT_FALSE(mesh->setTriangles({0, 1, 7}));  // no vertex 7
  EXPECT_FALSE(mesh->setTriangles({0, -1, 2}));
  // A refused list is dropped as a whole, and the five triangles set earlier stay in place.
  EXPECT_EQ(mesh->triangleCount(), 5);  // unchanged

  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_EQ(mesh->triangleCount(), 0);
  // Clear removes the geometry but keeps the dynamic mark, so a mesh rebuilt repeatedly needs
  // marking once.
  EXPECT_TRUE(mesh->isDynamic());
}

TEST_F(RendererTest, MeshFilterCopiesTheSharedMeshOnFirstUse) {
  auto shared = Mesh::Create("Quad");
  shared->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  auto* a = GameObject::Create("A")->AddComponent<MeshFilter>();
  auto* b = GameObject::Create("B")->AddComponent<MeshFilter>();
  a->sharedMesh = shared;
  b->sharedMesh = shared;
  MeshPtr own = a->mesh();
  // Emptying the copy would leave the shared quad without its three vertices if mesh() had
  // returned the shared one.
  own->setVertices({});
  EXPECT_EQ(a->mesh(), own);
  EXPECT_EQ(a->sharedMesh, own);
  EXPECT_EQ(shared->vertexCount(), 3);
  EXPECT_EQ(b->sharedMesh->vertexCount(), 3);

  auto built = Mesh::Create();
  b->setMesh(built);  // a mesh made for it is its own
  EXPECT_EQ(b->mesh(), built);
  auto* c = GameObject::Create("C")->AddComponent<MeshFilter>();
  // A filter without any mesh gets a new one instead of null.
  EXPECT_NE(c->mesh(), nullptr);
}

}  // namespace
