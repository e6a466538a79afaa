#include "art/ArtLibrary.h"

#include <unordered_map>

#include "art/MeshBuilder.h"
#include "art/Models.h"
#include "art/Pictures.h"
#include "art/SoundArt.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"

namespace art {

namespace {

struct ModelMaker {
  const char* name;
  void (*make)(MeshBuilder&);
  bool fit;  // fitted into the unit box; the water is built to size
};

template <int Kind, int Level>
void IslandBuildingAt(MeshBuilder& b) {
  models::IslandBuilding(b, Kind, Level);
}

const ModelMaker kModels[] = {
    {"Buoy", models::Buoy, true},
    {"Barrel", models::Barrel, true},
    {"Duck", models::Duck, true},
    {"SmallFish", models::SmallFish, true},
    {"Bottle", models::Bottle, true},
    {"Crate", models::Crate, true},
    {"Ball", models::Ball, true},
    {"LifeRing", models::LifeRing, true},
    {"Shark", models::Shark, true},
    {"Whale", models::Whale, true},
    {"Dolphin", models::Dolphin, true},
    {"Rowboat", models::Rowboat, true},
    {"Sailboat", models::Sailboat, true},
    {"Yacht", models::Yacht, true},
    {"Ship", models::Ship, true},
    {"Lighthouse", models::Lighthouse, true},
    {"CargoShip", models::CargoShip, true},
    {"Island", models::Island, true},
    {"Rock", models::Rock, true},
    {"PalmTree", models::PalmTree, true},
    {"Dock", models::Dock, true},
    {"Sun", models::Sun, true},
    {"Chest", models::Chest, true},
    {"Crown", models::Crown, true},
    {"SpeedStar", models::SpeedStar, true},
    {"ScaleGem", models::ScaleGem, true},
    {"Whirlpool", models::Whirlpool, true},
    {"Water", models::Water, false},
    {"IslandGround", models::IslandGround, false},
    {"BuildPlot", models::BuildPlot, false},
    {"Build_Hamburger_1", IslandBuildingAt<0, 1>, false},
    {"Build_Hamburger_2", IslandBuildingAt<0, 2>, false},
    {"Build_Hamburger_3", IslandBuildingAt<0, 3>, false},
    {"Build_Rocket_1", IslandBuildingAt<1, 1>, false},
    {"Build_Rocket_2", IslandBuildingAt<1, 2>, false},
    {"Build_Rocket_3", IslandBuildingAt<1, 3>, false},
    {"Build_Bank_1", IslandBuildingAt<2, 1>, false},
    {"Build_Bank_2", IslandBuildingAt<2, 2>, false},
    {"Build_Bank_3", IslandBuildingAt<2, 3>, false},
    {"Build_Cafe_1", IslandBuildingAt<3, 1>, false},
    {"Build_Cafe_2", IslandBuildingAt<3, 2>, false},
    {"Build_Cafe_3", IslandBuildingAt<3, 3>, false},
    {"Build_Building_1", IslandBuildingAt<4, 1>, false},
    {"Build_Building_2", IslandBuildingAt<4, 2>, false},
    {"Build_Building_3", IslandBuildingAt<4, 3>, false},
    {"Build_DrinkShop_1", IslandBuildingAt<5, 1>, false},
    {"Build_DrinkShop_2", IslandBuildingAt<5, 2>, false},
    {"Build_DrinkShop_3", IslandBuildingAt<5, 3>, false},
};

std::unordered_map<std::string, tw::MeshPtr>& Cache() {
  static std::unordered_map<std::string, tw::MeshPtr> cache;
  return cache;
}

tw::MeshPtr Fallback() {
  static const tw::MeshPtr cube = [] {
    MeshBuilder b;
    b.Box({0.f, 0.5f, 0.f}, tw::Vec3(1.f), Hex(0xFF00FF));
    return b.Build("Missing");
  }();
  return cube;
}

struct PictureSet {
  std::vector<pictures::Entry> entries;
  std::vector<std::string> paths;
};

const PictureSet& Pictures() {
  static const PictureSet set = [] {
    PictureSet s;
    for (auto* make :
         {pictures::Skins, pictures::Arrows, pictures::Interface, pictures::Island, pictures::Shop})
      for (auto& entry : make()) s.entries.push_back(std::move(entry));
    for (const auto& [path, sprite] : s.entries) s.paths.push_back(path);
    return s;
  }();
  return set;
}

}  // namespace

tw::MeshPtr Model(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  tw::MeshPtr mesh;
  for (const ModelMaker& m : kModels) {
    if (name != m.name) continue;
    MeshBuilder b;
    m.make(b);
    if (m.fit) b.Fit(1.f);
    mesh = b.Build(name);
    break;
  }
  if (!mesh) {
    tw::Log::Warn("art::Model: no model named '" + name + "', using a cube");
    mesh = Fallback();
  }
  cache[name] = mesh;
  return mesh;
}

const std::vector<std::string>& ModelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ModelMaker& m : kModels) n.emplace_back(m.name);
    return n;
  }();
  return names;
}

void RegisterPictures() {
  for (const auto& [path, sprite] : Pictures().entries) tw::Assets::Register<tw::Sprite>(path, sprite);
}

const std::vector<std::string>& PicturePaths() {
  return Pictures().paths;
}

const std::vector<std::string>& WhirlpoolSkinNames() {
  return pictures::SkinNames();
}
const std::vector<std::string>& ArrowSkinNames() {
  return pictures::ArrowNames();
}

void RegisterSounds() {
  static const auto clips = MakeSoundArt();
  for (const auto& [path, clip] : clips) tw::Assets::Register<tw::AudioClip>(path, clip);
}

}  // namespace art
