// Models are made when first needed (drawn, or their bounds read). What a lazy model gives must be
// what building it at once gives, bit for bit: the match sizes colliders from these bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "art/ArtLibrary.h"

namespace art {
namespace {

bool SameBits(const tw::Vec3& a, const tw::Vec3& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every model the library makes, the island's buildings and the water among them.
TEST(LazyModelTest, EveryModelMadeLateIsTheMeshBuiltAtOnceBitForBit) {
  ASSERT_GT(ModelNames().size(), 30u);
  for (const std::string& name : ModelNames()) {
    const tw::MeshPtr eager = BuildModel(name);
    ASSERT_NE(eager, nullptr) << name;
    const tw::LazyMesh lazy = Model(name);
    EXPECT_EQ(lazy.Name(), name);
    const tw::Mesh& made = *lazy;
    EXPECT_EQ(made.name, name);
    EXPECT_TRUE(lazy.Made()) << name;
    EXPECT_TRUE(SameBits(made.boundsMin, eager->boundsMin)) << name;
    EXPECT_TRUE(SameBits(made.boundsMax, eager->boundsMax)) << name;
    ASSERT_EQ(made.vertices.size(), eager->vertices.size()) << name;
    EXPECT_EQ(std::memcmp(made.vertices.data(), eager->vertices.data(),
                          made.vertices.size() * sizeof(tw::MeshVertex)),
              0)
        << name;
    EXPECT_EQ(made.indices, eager->indices) << name;
    EXPECT_FALSE(made.indices.empty()) << name;
  }
  EXPECT_EQ(BuildModel("NoSuchThing"), nullptr);
}

// Copies share one making; a maker that fails leaves an empty mesh of its name, made once.
TEST(LazyModelTest, CopiesShareOneMakingAndAFailedOneIsAnEmptyMesh) {
  struct Case {
    const char* what;
    bool fails;
  };
  for (const Case c : {Case{"made", false}, Case{"failed", true}}) {
    int makings = 0;
    tw::LazyMesh lazy("Cube", [&makings, c]() -> tw::MeshPtr {
      ++makings;
      if (c.fails) return nullptr;
      return BuildModel("Crate");
    });
    const tw::LazyMesh copy = lazy;
    EXPECT_FALSE(copy.Made()) << c.what;
    EXPECT_EQ(copy.Name(), "Cube") << c.what;
    EXPECT_TRUE(copy == lazy) << c.what;
    const tw::Mesh* first = lazy.get();
    ASSERT_NE(first, nullptr) << c.what;
    EXPECT_TRUE(copy.Made()) << c.what;
    EXPECT_EQ(copy.get(), first) << c.what;
    EXPECT_EQ(makings, 1) << c.what;
    EXPECT_EQ(first->vertices.empty(), c.fails) << c.what;
  }
  EXPECT_EQ(tw::LazyMesh().get(), nullptr);
  EXPECT_TRUE(tw::LazyMesh() == nullptr);
}

}  // namespace
}  // namespace art
