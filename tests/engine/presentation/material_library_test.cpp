/*
 * Exercises the name-to-material table: one shared object per name, kept apart from renderers'
 * private copies and emptied by an engine reset.
 */
#include "engine/presentation/material_library.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/presentation/renderer.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class MaterialLibraryTest : public engine::test_support::EngineTest {};

TEST_F(MaterialLibraryTest, HandsOutOneSharedMaterialPerName) {
  // Must come before any Get: Find only looks up, while Get creates the missing entry.
  EXPECT_EQ(MaterialLibrary::Find("Shield"), nullptr);
  MaterialPtr s = MaterialLibrary::Get("Shield");
  EXPECT_EQ(s->name(), "Shield");
  EXPECT_EQ(MaterialLibrary::Get("Shield"), s);
  EXPECT_EQ(MaterialLibrary::Find("Shield"), s);
  EXPECT_NE(MaterialLibrary::Get("Magnet"), s);

  // A renderer's own copy leaves the shared one alone.
  auto* body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
  body->setSharedMaterial(MaterialLibrary::Get("Shield"));
  body->material()->SetFloat("_IsEnemyZombie", 1.0f);
  EXPECT_FALSE(MaterialLibrary::Get("Shield")->HasProperty("_IsEnemyZombie"));
}

TEST_F(MaterialLibraryTest, ResetEmptiesIt) {
  MaterialLibrary::Get("Shield")->SetFloat("_time", 2.0f);
  Engine::Reset();
  EXPECT_EQ(MaterialLibrary::Find("Shield"), nullptr);
  // Get has to build a new material here, so a surviving _time would mean the old object came
  // back.
  EXPECT_FALSE(MaterialLibrary::Get("Shield")->HasProperty("_time"));
}

}  // namespace
