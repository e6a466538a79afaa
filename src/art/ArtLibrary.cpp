#include "art/ArtLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "art/MeshBuilder.h"
#include "art/Models.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"
#include "art/SoundArt.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"

namespace art {

namespace {

struct ModelMaker {
  std::string name;
  std::function<void(MeshBuilder&)> make;
  bool fit;  // fitted into the unit box; the water and the island's models are built to size
};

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
};

// The models above, then the island's buildings kind by kind.
const std::vector<ModelMaker>& Makers() {
  static const std::vector<ModelMaker> makers = [] {
    std::vector<ModelMaker> m(std::begin(kModels), std::end(kModels));
    for (models::NamedMaker& b : models::IslandBuildings())
      m.push_back({std::move(b.name), std::move(b.make), false});
    return m;
  }();
  return makers;
}

std::unordered_map<std::string, tw::LazyMesh>& Cache() {
  static std::unordered_map<std::string, tw::LazyMesh> cache;
  return cache;
}

// A magenta cube of side 1; its centre at y = 0.5 rests it on y = 0 like the fitted models. It is
// built once and shared by every unknown name.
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

// Pictures drawn in a run that shows them are kept in the data directory under a hash of their
// recipe, so that the next start reads them back instead of drawing them again. A run that shows
// nothing never draws, reads or writes any.
constexpr uint32_t kCacheMagic = 0x31585054;  // "TPX1"
// The hash sees a recipe's sizes, colours and shapes, not the code of its per-pixel functions: raise
// this when such code changes, so that old pictures are drawn afresh.
constexpr int kRecipeRevision = 1;
constexpr const char* kCacheFolder = "art-cache";

std::filesystem::path CacheFolder() {
  return tw::DataDirectory::Get() / kCacheFolder;
}

// Once a run, before the cache is first used: anything but a folder at the cache's place is moved
// aside, and temporary files of writes a kill cut short are removed.
void TidyCacheOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::filesystem::path folder = CacheFolder();
    if (tw::MoveAsideUnlessRegular(folder, "Art cache", "the cache folder", true))
      tw::RemoveStaleTemporaryFiles(folder);
  });
}

std::filesystem::path CacheFile(uint64_t recipe) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx-%d.px", static_cast<unsigned long long>(recipe), kRecipeRevision);
  return CacheFolder() / name;
}

constexpr size_t kHeaderBytes = 3 * sizeof(uint32_t);

std::shared_ptr<const tw::Image32> ReadCached(uint64_t recipe, int width, int height) {
  TidyCacheOnce();
  const auto file = CacheFile(recipe);
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Only a regular file of the picture's own size is read: a link is not followed, a pipe is not
  // waited on (it would hold the start for good), and either is moved aside.
  std::string bytes;
  switch (tw::ReadRegularFile(file, kHeaderBytes + pixels, bytes)) {
    case tw::FileRead::Read:
      break;
    case tw::FileRead::NotRegular:
      tw::MoveAsideUnlessRegular(file, "Art cache", "a cached picture");
      return nullptr;
    default:
      return nullptr;  // absent, or too large for this picture: drawn again and written anew
  }
  uint32_t header[3] = {};
  if (bytes.size() != kHeaderBytes + pixels) return nullptr;  // cut short
  std::memcpy(header, bytes.data(), kHeaderBytes);
  if (header[0] != kCacheMagic || header[1] != static_cast<uint32_t>(width) ||
      header[2] != static_cast<uint32_t>(height))
    return nullptr;
  auto image = std::make_shared<tw::Image32>();
  image->width = width;
  image->height = height;
  image->rgba.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return image;
}

void WriteCached(uint64_t recipe, const tw::Image32& image) {
  TidyCacheOnce();
  std::error_code ec;
  const auto file = CacheFile(recipe);
  std::filesystem::create_directories(file.parent_path(), ec);
  // Something odd at the picture's name is kept aside rather than written over or through.
  if (!tw::MoveAsideUnlessRegular(file, "Art cache", "a cached picture")) return;
  const uint32_t header[3] = {kCacheMagic, static_cast<uint32_t>(image.width),
                              static_cast<uint32_t>(image.height)};
  std::string bytes(reinterpret_cast<const char*>(header), kHeaderBytes);
  bytes.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
  // A cache needs no sync: a file cut short by a crash fails the size check and is drawn again.
  tw::WriteFileAtomic(file, bytes, false);  // a failure is logged there
}

// The pixels of one picture: from the cache when it holds them, else drawn by `draw`.
std::shared_ptr<const tw::Image32> MakePixels(uint64_t recipe, int width, int height,
                                              const std::function<tw::SpritePtr()>& draw) {
  const bool shown = tw::Presentation::Shown();
  if (shown)
    if (auto cached = ReadCached(recipe, width, height)) return cached;
  tw::SpritePtr made = draw();
  if (!made || !made->image) return nullptr;
  std::shared_ptr<const tw::Image32> image = made->image.Get();
  // A picture whose real size differs from the dry run's is not stored: ReadCached compares
  // against the dry size and would turn it down on every start.
  if (shown && image && image->width == width && image->height == height) WriteCached(recipe, *image);
  return image;
}

// A sprite with its recipe's name, size and border, whose pixels are drawn on first read.
tw::SpritePtr DeferredSprite(const std::function<tw::SpritePtr()>& draw, const tw::SpritePtr& dry,
                             uint64_t recipe) {
  auto sprite = std::make_shared<tw::Sprite>(*dry);
  const int w = dry->image.Width(), h = dry->image.Height();
  // The lambda runs long after this call returns, so it holds its own copies of the drawing
  // function, hash and size.
  sprite->image = tw::LazyImage(w, h, [draw, recipe, w, h] { return MakePixels(recipe, w, h, draw); });
  return sprite;
}

void AddRecipes(PictureSet& set, const std::vector<pictures::Recipe>& recipes) {
  // A recipe whose dry run yields no sprite is left out, so its path is neither registered nor
  // listed.
  for (const pictures::Recipe& r : recipes)
    if (tw::SpritePtr sprite = pictures::Deferred(r.draw)) set.entries.emplace_back(r.path, sprite);
}

// A list made by one call: run dry for every entry's size, drawn whole on the first read of any.
void AddList(PictureSet& set, std::vector<pictures::Entry> (*list)()) {
  std::vector<pictures::Entry> shapes;
  std::vector<PictureCanvas::DryRun::Made> made;
  {
    PictureCanvas::DryRun dry;
    shapes = list();
    // Taken before the dry run object goes out of scope. The recipes are matched to the shapes by
    // index below, so the list must make its sprites in the order it returns them.
    made = dry.Sprites();
  }
  // Shared by the draw functions of all entries in this list: the first one called fills it, and
  // the others pick their sprite from it without drawing the list again.
  auto drawn = std::make_shared<std::vector<pictures::Entry>>();
  for (size_t i = 0; i < shapes.size(); ++i) {
    // An empty entry is skipped, but `i` still counts it, so the later index into the full drawn
    // list stays right.
    if (!shapes[i].second) continue;
    auto draw = [list, drawn, i]() -> tw::SpritePtr {
      if (drawn->empty()) *drawn = list();
      return i < drawn->size() ? (*drawn)[i].second : nullptr;
    };
    const uint64_t recipe = i < made.size() ? made[i].recipe : 0;
    set.entries.emplace_back(shapes[i].first, DeferredSprite(draw, shapes[i].second, recipe));
  }
}

}  // namespace

tw::SpritePtr pictures::Deferred(const std::function<tw::SpritePtr()>& draw) {
  tw::SpritePtr shape;
  uint64_t recipe = 0;
  {
    PictureCanvas::DryRun dry;
    shape = draw();
    // A drawing may make several sprites on the way; the last one made is taken to be the one
    // returned, and its hash names the cache file.
    if (!dry.Sprites().empty()) recipe = dry.Sprites().back().recipe;
  }
  if (!shape) return nullptr;
  return DeferredSprite(draw, shape, recipe);
}

namespace {

const PictureSet& Pictures() {
  static const PictureSet set = [] {
    PictureSet s;
    AddRecipes(s, pictures::SkinRecipes());
    AddRecipes(s, pictures::ArrowRecipes());
    AddRecipes(s, pictures::InterfaceRecipes());
    AddList(s, pictures::Island);
    AddList(s, pictures::Shop);
    // Filled once all entries are in, so the paths have the same order and count as the entries.
    for (const auto& [path, sprite] : s.entries) s.paths.push_back(path);
    return s;
  }();
  return set;
}

}  // namespace

tw::MeshPtr BuildModel(const std::string& name) {
  for (const ModelMaker& m : Makers()) {
    if (name != m.name) continue;
    MeshBuilder b;
    m.make(b);
    if (m.fit) b.Fit(1.f);
    return b.Build(name);
  }
  return nullptr;
}

tw::LazyMesh Model(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  tw::LazyMesh mesh;
  const bool known =
      std::any_of(Makers().begin(), Makers().end(), [&](const ModelMaker& m) { return m.name == name; });
  if (known) {
    mesh = tw::LazyMesh(name, [name] { return BuildModel(name); });
  } else {
    tw::Log::Warn("art::Model: no model named '" + name + "', using a cube");
    mesh = Fallback();
  }
  cache[name] = mesh;
  return mesh;
}

void PrepareModel(const std::string& name) {
  tw::LazyMesh mesh = Model(name);
  if (tw::Presentation::Shown()) mesh.Get();
}

const std::vector<std::string>& ModelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ModelMaker& m : Makers()) n.emplace_back(m.name);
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

// With 20 pictures, none made and `count` 3, the first three are made and the result is 3 / 20 =
// 0.15. The loop goes on after `count` is spent because the made ones further down still have to
// be counted. A count of 0 only reads the progress.
float PreparePictures(int count) {
  const auto& entries = Pictures().entries;
  if (entries.empty() || !tw::Presentation::Shown()) return 1.f;
  size_t made = 0;
  for (const auto& [path, sprite] : entries) {
    if (!sprite->image.Made() && count > 0) {
      sprite->image.Get();
      --count;
    }
    if (sprite->image.Made()) ++made;
  }
  return static_cast<float>(made) / static_cast<float>(entries.size());
}

const std::vector<std::string>& WhirlpoolSkinNames() {
  return pictures::SkinNames();
}
const std::vector<std::string>& ArrowSkinNames() {
  return pictures::ArrowNames();
}

namespace {
// Kept in a static, so the clips that PrepareSounds draws are the very objects that RegisterSounds
// handed to the registry.
const std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>>& Sounds() {
  static const auto clips = MakeSoundArt(true);
  return clips;
}
}  // namespace

void RegisterSounds() {
  for (const auto& [path, clip] : Sounds()) tw::Assets::Register<tw::AudioClip>(path, clip);
}

float PrepareSounds(int count) {
  const auto& clips = Sounds();
  if (clips.empty() || !tw::Presentation::Shown()) return 1.f;
  size_t made = 0;
  for (const auto& [path, clip] : clips) {
    // Clips already drawn, by playing or by an earlier call, do not use up `count`, so each call
    // moves on to fresh ones.
    if (clip->samples.Deferred() && count > 0) {
      clip->samples.size();  // draws them
      --count;
    }
    if (!clip->samples.Deferred()) ++made;
  }
  return static_cast<float>(made) / static_cast<float>(clips.size());
}

}  // namespace art
