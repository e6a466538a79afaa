#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/ScratchLists.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WorldShape.h"

namespace tw {

namespace {

// Broadphase groups: pairs are only kept when at least one side is a trigger; two solid colliders
// never produce events, so the pair cache does not need to hold them.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;

// Rays longer than this are cut here so that the broadphase sees finite numbers.
constexpr float kLongestRay = 1e6f;

// The grid holds each collider's box grown by some slack, and is only told again once the
// collider leaves it: a whirlpool drifting a little each step then costs no update. The slack
// is a share of the size plus a few steps' worth of the collider's recent speed. Exact tests
// afterwards make the slack invisible.
constexpr float kFatMargin = 0.25f;
constexpr float kFatShare = 0.25f;
constexpr float kFatSteps = 12.f;
constexpr float kFatMaxMargin = 4.f;

btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}

struct Body {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, read here without a visit to the collider
  GameObject* go = nullptr;
  const Rigidbody* rb = nullptr;            // cached attached rigid body
  uintptr_t chain = 0;                      // key of the ancestors when rb was found (a different chain
                                            // can mean a different rigid body above)
  unsigned long long rbGeneration = ~0ull;  // Rigidbody::Generation() when rb was found
  Vec3 fatMin{0.f}, fatMax{-1.f};           // the box the grid holds, and Bullet's tree once told
  Vec3 fatCentre{0.f};                      // where the collider was when that box was made
  unsigned long long fatStep = 0;           // and in which step
  unsigned long long serial = 0;
  int watchSlot = -1;  // its transform's entry in the world's watch table
  int layer = 0;       // its object's layer, as of the last sync
  bool trigger = false;
  bool warnedBadPose = false;
  // The transform moved but stayed well inside the broadphase box: the exact shape is worked out
  // when a test first reads it, from the same pose (any later move is synced before a test runs).
  bool shapeStale = false;
  // How far the shape can reach from its transform's origin per unit of world scale: the centre
  // offset plus the half diagonal (a box) or the radius (a sphere).
  float reach = 0.f;
  // Its place in the box grid: the cells its box covers, or the list of wide boxes.
  int cellX0 = -1, cellZ0 = 0, cellX1 = -1, cellZ1 = 0;
  bool wide = false;
  unsigned long long seen = 0;  // the grid walk that last met it
  bool treeStale = false;       // Bullet's tree has not been told its latest box
  int treeSlot = -1;            // its place in the list of those
  int layerSlot = -1;           // its place in its layer's list
  int triggerSlot = -1;         // its place in the list of triggers
  WorldShape shape;
  std::unique_ptr<btConvexInternalShape> btShape;
  btCollisionObject object;
};

// The bodies' boxes on a flat grid over the sea (x and z): a box query visits only the cells its
// box covers, and each body there once. Boxes over many cells (the wall around the whole sea) are
// kept in one list that every query visits. Coordinates beyond the grid fall in its edge cells.
// A crowd fills a cell with bodies of layers that a query does not meet (a whirlpool's trigger and
// its prey, among the other whirlpools' rings): a cell keeps its bodies in runs by layer, so that a
// query reads only the runs of the layers it meets.
class BoxGrid {
 public:
  // Every cell starts with room for a crowd, the cells side by side in memory as on the sea.
  BoxGrid() {
    for (auto& cell : _cells) cell.list.reserve(2 * kCrowd);
  }

  void Place(Body& b) {
    int x0, z0, x1, z1;
    Cells(b.fatMin, b.fatMax, x0, z0, x1, z1);
    const bool wide = (x1 - x0 + 1) * (z1 - z0 + 1) > kWideCells;
    if (b.cellX0 >= 0 && wide == b.wide &&
        (wide || (x0 == b.cellX0 && z0 == b.cellZ0 && x1 == b.cellX1 && z1 == b.cellZ1)))
      return;  // same cells as before
    Remove(b);
    b.wide = wide;
    b.cellX0 = x0;
    b.cellZ0 = z0;
    b.cellX1 = x1;
    b.cellZ1 = z1;
    if (wide) {
      _wide.push_back(&b);
      return;
    }
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) Push(_cells[static_cast<size_t>(z * kCells + x)], &b);
  }

  void Remove(Body& b) {
    if (b.cellX0 < 0) return;
    if (b.wide) {
      Drop(_wide, &b);
    } else {
      for (int z = b.cellZ0; z <= b.cellZ1; ++z)
        for (int x = b.cellX0; x <= b.cellX1; ++x) Take(_cells[static_cast<size_t>(z * kCells + x)], &b);
    }
    b.cellX0 = -1;
  }

  // Calls f once for every body in the cells that [lo, hi] covers and for every wide one.
  // In the cells, only bodies of layers in `mask` are visited.
  template <class F>
  void Visit(const Vec3& lo, const Vec3& hi, unsigned mask, F&& f) {
    const unsigned long long walk = ++_walks;
    int x0, z0, x1, z1;
    Cells(lo, hi, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const Runs& cell = _cells[static_cast<size_t>(z * kCells + x)];
        for (unsigned layers = mask & cell.present; layers; layers &= layers - 1) {
          const int l = std::countr_zero(layers);
          const uint32_t end = cell.start[static_cast<size_t>(l) + 1];
          for (uint32_t k = cell.start[static_cast<size_t>(l)]; k < end; ++k) {
            Body* b = cell.list[k];
            if (b->seen == walk) continue;
            b->seen = walk;
            f(b);
          }
        }
      }
    }
    for (Body* b : _wide) f(b);
  }

 private:
  static constexpr int kCells = 32;
  static constexpr float kCellSize = 8.f;
  static constexpr float kOrigin = -0.5f * kCells * kCellSize;
  static constexpr int kWideCells = 16;
  static constexpr size_t kCrowd = 32;

  static int Cell(float v) {
    const float c = (v - kOrigin) / kCellSize;
    if (!(c >= 0.f)) return 0;  // below the grid, or not a number
    if (c >= static_cast<float>(kCells - 1)) return kCells - 1;
    return static_cast<int>(c);
  }
  static void Cells(const Vec3& lo, const Vec3& hi, int& x0, int& z0, int& x1, int& z1) {
    x0 = Cell(lo.x);
    z0 = Cell(lo.z);
    x1 = std::max(x0, Cell(hi.x));
    z1 = std::max(z0, Cell(hi.z));
  }
  // A cell's bodies, in runs by layer: layer l's are list[start[l], start[l + 1]).
  struct Runs {
    std::vector<Body*> list;
    std::array<uint32_t, 33> start{};
    uint32_t present = 0;  // the layers with a run
  };
  // A cell keeps room for a crowd passing through (whirlpools meeting, their rings over many cells)
  // beyond what it holds, so that bodies on the move find room without going to the heap. Cells
  // never give room back; a cell only grows again when a bigger crowd than ever fills it.
  static void Push(Runs& cell, Body* b) {
    std::vector<Body*>& list = cell.list;
    if (list.capacity() < list.size() + kCrowd) list.reserve(list.size() + 2 * kCrowd);
    const size_t l = static_cast<size_t>(b->layer);
    list.insert(list.begin() + cell.start[l + 1], b);
    for (size_t k = l + 1; k < cell.start.size(); ++k) ++cell.start[k];
    cell.present |= 1u << l;
  }
  static void Take(Runs& cell, Body* b) {
    const size_t l = static_cast<size_t>(b->layer);
    auto first = cell.list.begin() + cell.start[l], last = cell.list.begin() + cell.start[l + 1];
    auto it = std::find(first, last, b);
    if (it == last) {
      Log::Error("PhysicsWorld: a body is missing from its grid cell");
      return;
    }
    cell.list.erase(it);
    for (size_t k = l + 1; k < cell.start.size(); ++k) --cell.start[k];
    if (cell.start[l] == cell.start[l + 1]) cell.present &= ~(1u << l);
  }
  static void Drop(std::vector<Body*>& list, Body* b) {
    auto it = std::find(list.begin(), list.end(), b);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }

  std::array<Runs, kCells * kCells> _cells;
  std::vector<Body*> _wide;
  unsigned long long _walks = 0;
};

// A transform that carries colliders, and those colliders. The transform reports its first change
// after each sync, so a sync visits only what moved.
struct Watched {
  Transform* transform = nullptr;
  Body* first = nullptr;  // most transforms carry one collider: no list to visit
  std::vector<Body*> others;
  int point = -1;  // its tracked position, if any
  bool Empty() const { return !first && point < 0; }
  void Add(Body* b) {
    if (!first)
      first = b;
    else
      others.push_back(b);
  }
  void Remove(Body* b) {
    if (first == b) {
      first = others.empty() ? nullptr : others.back();
      if (!others.empty()) others.pop_back();
      return;
    }
    others.erase(std::remove(others.begin(), others.end(), b), others.end());
  }
};

// Tracked positions on a flat grid over the sea (x and z), so that a search reads the cells near it
// and nothing else. A move within a cell costs a look at the slot, nothing more: positions are read
// from the transforms when searched. Positions beyond the grid fall in its edge cells; those that
// are not numbers are kept aside.
class PointGrid {
 public:
  struct Slot {
    Transform* transform = nullptr;  // null: a free handle
    const void* user = nullptr;
    int watchSlot = -1;
    int cell = -1;  // kStray: kept aside
    int index = -1;
  };
  static constexpr int kStray = -2;

  int Track(Transform* t, const void* user, int watchSlot) {
    int h;
    if (!_free.empty()) {
      h = _free.back();
      _free.pop_back();
    } else {
      h = static_cast<int>(_slots.size());
      _slots.emplace_back();
      EnsureRoom(_free, _slots.size(), 32);
    }
    Slot& s = _slots[static_cast<size_t>(h)];
    s = {t, user, watchSlot, -1, -1};
    Move(h);
    return h;
  }
  void Untrack(int h) {
    Slot& s = _slots[static_cast<size_t>(h)];
    Take(h);
    s = {};
    _free.push_back(h);
  }
  bool Valid(int h) const {
    return h >= 0 && static_cast<size_t>(h) < _slots.size() && _slots[static_cast<size_t>(h)].transform;
  }
  const Slot& At(int h) const { return _slots[static_cast<size_t>(h)]; }

  // Files the position anew from the transform as it stands.
  void Move(int h) {
    Slot& s = _slots[static_cast<size_t>(h)];
    const Vec3 p = s.transform->Position();
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    const int cell = finite ? Cell(p.z) * kCells + Cell(p.x) : kStray;
    if (cell == s.cell) return;
    Take(h);
    s.cell = cell;
    if (cell == kStray) {
      s.index = static_cast<int>(_strays.size());
      _strays.push_back(h);
      return;
    }
    std::vector<Entry>& list = _cells[static_cast<size_t>(cell)];
    if (list.capacity() < list.size() + kCrowd) list.reserve(list.size() + 2 * kCrowd);
    s.index = static_cast<int>(list.size());
    list.push_back({s.transform, s.user, h});
  }

  size_t Strays() const { return _strays.size(); }

  // See PhysicsWorld::PositionsInRing.
  float Ring(const Vec3& centre, int ring, std::vector<PhysicsWorld::TrackedPosition>& out) const {
    const int cx = Cell(centre.x), cz = Cell(centre.z);
    const int x0 = cx - ring, x1 = cx + ring, z0 = cz - ring, z1 = cz + ring;
    auto visit = [&](int x, int z) {
      for (const Entry& e : _cells[static_cast<size_t>(z * kCells + x)])
        out.push_back({e.transform->Position(), e.user});
    };
    // The ring's sides, each cut to the grid.
    const int xa = std::max(x0, 0), xb = std::min(x1, kCells - 1);
    const int za = std::max(z0 + 1, 0), zb = std::min(z1 - 1, kCells - 1);
    for (int x = xa; x <= xb; ++x) {
      if (z0 >= 0) visit(x, z0);
      if (z1 != z0 && z1 < kCells) visit(x, z1);
    }
    for (int z = za; z <= zb; ++z) {
      if (x0 >= 0) visit(x0, z);
      if (x1 != x0 && x1 < kCells) visit(x1, z);
    }
    // How far the cells of the next rings lie, on each side that has any; the edge cells reach to
    // infinity outwards, never inwards. Cells are found by float division, so a position within
    // rounding of a cell's edge may sit on either side: the slack covers that.
    double nearest = INFINITY;
    if (x1 + 1 < kCells) nearest = std::min(nearest, Edge(x1 + 1) - centre.x);
    if (x0 - 1 >= 0) nearest = std::min(nearest, centre.x - Edge(x0));
    if (z1 + 1 < kCells) nearest = std::min(nearest, Edge(z1 + 1) - centre.z);
    if (z0 - 1 >= 0) nearest = std::min(nearest, centre.z - Edge(z0));
    if (nearest == INFINITY) return -1.f;
    return static_cast<float>(std::max(0.0, nearest - kEdgeSlack));
  }

 private:
  struct Entry {
    const Transform* transform;
    const void* user;
    int handle;
  };
  static constexpr int kCells = 32;
  static constexpr float kCellSize = 8.f;
  static constexpr float kOrigin = -0.5f * kCells * kCellSize;
  static constexpr size_t kCrowd = 16;
  static constexpr double kEdgeSlack = 1e-3;

  static int Cell(float v) {
    const float c = (v - kOrigin) / kCellSize;
    if (!(c >= 0.f)) return 0;
    if (c >= static_cast<float>(kCells - 1)) return kCells - 1;
    return static_cast<int>(c);
  }
  // Where cell i begins.
  static double Edge(int i) { return static_cast<double>(kOrigin) + static_cast<double>(kCellSize) * i; }

  // Out of its cell (or the strays), the last entry taking its place.
  void Take(int h) {
    Slot& s = _slots[static_cast<size_t>(h)];
    if (s.cell == kStray) {
      const int moved = _strays.back();
      _strays[static_cast<size_t>(s.index)] = moved;
      _slots[static_cast<size_t>(moved)].index = s.index;
      _strays.pop_back();
    } else if (s.cell >= 0) {
      std::vector<Entry>& list = _cells[static_cast<size_t>(s.cell)];
      list[static_cast<size_t>(s.index)] = list.back();
      _slots[static_cast<size_t>(list[static_cast<size_t>(s.index)].handle)].index = s.index;
      list.pop_back();
    }
    s.cell = -1;
    s.index = -1;
  }

  std::array<std::vector<Entry>, kCells * kCells> _cells;
  std::vector<Slot> _slots;
  std::vector<int> _free;
  std::vector<int> _strays;
};

struct TouchPair {
  unsigned long long s0, s1;  // s0 < s1
  Collider* c0;
  Collider* c1;
  bool operator<(const TouchPair& o) const { return s0 != o.s0 ? s0 < o.s0 : s1 < o.s1; }
};

// Pairs in (s0, s1) order, as the diff against the last step needs. A crowd of whirlpools meets
// thousands of pairs a step, where a radix sort on the serials (a few passes of 11 bits, stable,
// so the first key's passes keep the second's order) costs a third of a comparison sort.
void SortPairs(std::vector<TouchPair>& pairs, std::vector<TouchPair>& scratch) {
  constexpr size_t kRadixFrom = 256;
  unsigned long long top = 0;
  for (const TouchPair& p : pairs) top = std::max(top, p.s1);
  if (pairs.size() < kRadixFrom || top >> 32) {
    std::sort(pairs.begin(), pairs.end());
    return;
  }
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t{1} << kBits;
  const int passes = (std::bit_width(top) + kBits - 1) / kBits;
  scratch.resize(pairs.size());
  std::array<uint32_t, kBuckets> count;
  for (int key = 1; key >= 0; --key)
    for (int pass = 0; pass < passes; ++pass) {
      const int shift = pass * kBits;
      auto digit = [key, shift](const TouchPair& p) {
        return static_cast<size_t>(((key ? p.s1 : p.s0) >> shift) & (kBuckets - 1));
      };
      count.fill(0);
      for (const TouchPair& p : pairs) ++count[digit(p)];
      uint32_t sum = 0;
      for (uint32_t& c : count) sum += std::exchange(c, sum);
      for (const TouchPair& p : pairs) scratch[count[digit(p)]++] = p;
      pairs.swap(scratch);
    }
}

struct Event {
  bool enter;
  Ref<Collider> a;  // the earlier-created collider
  Ref<Collider> b;
};

// The exact shape that every test here uses.
void PlaceExactly(Body& b) {
  b.shapeStale = false;
  WorldShape s = WorldShape::Of(*b.collider);
  if (!s.Finite()) {
    if (!b.warnedBadPose)
      Log::Warn("Collider on '" + b.go->name +
                "' has a pose or size that is not a number; kept where it was");
    b.warnedBadPose = true;
    return;
  }
  b.warnedBadPose = false;
  b.shape = s;
}

const WorldShape& ShapeOf(Body& b) {
  if (b.shapeStale) PlaceExactly(b);
  return b.shape;
}

// The shape's reach from its transform's origin, per unit of world scale.
float ReachOf(const Collider& c) {
  const float size = c.IsSphere() ? std::fabs(static_cast<const SphereCollider&>(c).Radius())
                                  : glm::length(static_cast<const BoxCollider&>(c).Size()) * 0.5f;
  return glm::length(c.Center()) + size;
}

// One walk up a collider's chain of transforms: its key, and a bound on its world scale. No axis
// of the world matrix is longer than the product of the largest local scale of each transform in
// the chain (rotations keep lengths).
struct Chain {
  uintptr_t key = 0;
  float scale = 1.f;
};

Chain WalkChain(const Transform* t) {
  Chain c;
  for (; t; t = t->Parent()) {
    c.key = c.key * 1000003u + reinterpret_cast<uintptr_t>(t);
    const Vec3& s = t->LocalScale();
    c.scale *= std::max(std::max(std::fabs(s.x), std::fabs(s.y)), std::fabs(s.z));
  }
  return c;
}

// No point of the shape lies further than this from its transform's world position, whatever the
// rotations. Rounding in the exact shape's arithmetic stays far below the added share.
float ReachBound(const Body& b, float scale) {
  return b.reach * scale * 1.0001f + 1e-5f;
}

// The cheapest proof that a moved collider still lies inside the box the broadphase holds: the
// ball around its world position that holds any turn of its shape. Needs no world matrix, so a
// steering object that only turns and steps costs no matrix product here.
bool BallInsideFatBox(const Body& b, float scale) {
  const Vec3 p = b.transform->Position();
  const float r = ReachBound(b, scale);
  return glm::all(glm::greaterThanEqual(p - Vec3(r), b.fatMin)) &&
         glm::all(glm::lessThanEqual(p + Vec3(r), b.fatMax));
}

// Whether the balls that hold two colliders' shapes (or a shape and a query sphere, radius `r`
// around `p`) can meet: when they cannot, neither can the shapes, and a stale shape need not be
// worked out to say so.
bool BallsMeet(const Body& b, const Vec3& p, float r) {
  const Vec3 d = b.transform->Position() - p;
  const float reach = ReachBound(b, WalkChain(b.transform).scale) + r;
  return glm::dot(d, d) <= reach * reach;
}

Body* BodyOf(const btBroadphaseProxy* proxy) {
  return static_cast<Body*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Behaviours of an object, as handles: handlers may add or remove components while we go through them.
void BehavioursOf(GameObject* go, std::vector<Ref<Behaviour>>& out) {
  for (auto& c : go->Components())
    if (Behaviour* b = c ? c->AsBehaviour() : nullptr) out.emplace_back(b);
}

bool Receives(GameObject* go) {
  return go && go->ActiveInHierarchy() && !go->DestroyRequested();
}

struct RayCollector : btBroadphaseRayCallback {
  Vec3 origin{0.f}, dir{0.f};
  float maxDistance = 0.f;
  unsigned layerMask = 0;
  bool hitTriggers = true;
  Body* best = nullptr;
  float bestDistance = 0.f;
  Vec3 bestNormal{0.f};
  bool process(const btBroadphaseProxy* proxy) override {
    Body* b = BodyOf(proxy);
    if (!hitTriggers && b->trigger) return true;
    if (!(layerMask & (1u << b->layer))) return true;
    float d = 0.f;
    Vec3 n(0.f);
    if (!ShapeOf(*b).Ray(origin, dir, maxDistance, d, n)) return true;
    if (!best || d < bestDistance || (d == bestDistance && b->serial < best->serial)) {
      best = b;
      bestDistance = d;
      bestNormal = n;
    }
    return true;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl()
      : config(SmallPools()),
        dispatcher(&config),
        broadphase(&noPairs),
        world(&dispatcher, &broadphase, &config) {
    // Pairs are found here, by each trigger's own grid query; the broadphase's search for
    // overlapping pairs on every move would fill a cache that nothing reads.
    broadphase.m_deferedcollide = true;
  }

  // No contact manifolds or algorithms are ever made (pairs are tested exactly here), so the
  // configuration's pools can stay tiny.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 8;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8;
    return info;
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btNullPairCache noPairs;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  std::vector<std::unique_ptr<Body>> bodies;
  // Bodies of colliders that left the world, kept for the next to join: colliders leave and join
  // again in play (a whirlpool's death and respawn, a reach switched off and on), and a new body
  // would go to the heap each time.
  std::vector<std::unique_ptr<Body>> spareBodies;
  std::vector<Watched> watched;  // by slot; a free slot has no transform
  std::vector<int> freeSlots;
  std::vector<int> moved;                          // slots whose transforms changed since the last sync
  unsigned long long parentChangesAtSync = ~0ull;  // Transform::ParentChanges() at the last sync
  uint32_t ignore[32] = {};
  unsigned long long stepCount = 0;

  std::vector<TouchPair> touching;  // last reported, sorted
  std::vector<TouchPair> current;   // scratch
  std::vector<TouchPair> pairScratch;
  std::vector<Event> owedExits;  // from colliders that left the world between steps
  // Room to spare given to lists whose length follows the play (colliders leaving, layers changing).
  static constexpr size_t kListSlack = 32;
  std::vector<Body*> candidates;  // scratch
  // Lists for the handlers' walks: a handler can set off another delivery (a collider destroyed).
  ScratchLists<Ref<Behaviour>> handlerLists;
  ScratchLists<Event> eventLists;
  BoxGrid grid;
  PointGrid points;
  std::vector<Body*> treeStale;  // bodies whose latest box Bullet's tree has not heard of
  // The bodies by layer and the triggers, kept up to date as each body comes, goes or changes layer
  // or kind: a swallowed object changes layer, and a walk over every body each time would make the
  // cost of a step grow with the square of the crowd.
  std::vector<Body*> triggerBodies;
  std::array<std::vector<Body*>, 32> byLayer;
  // Per layer, the step at which reach[] was worked out and how many bodies its layers meet hold.
  std::array<unsigned long long, 32> reachStep{};
  std::array<size_t, 32> reach{};
  Ref<GameObject> pressed;

  bool LayersCollide(int a, int b) const { return !(ignore[a] & (1u << b)); }

  // Every body whose box meets [lo, hi] and whose layer is in `mask`, into `out`.
  void BodiesMeeting(const Vec3& lo, const Vec3& hi, unsigned mask, std::vector<Body*>& out) {
    grid.Visit(lo, hi, mask, [&](Body* b) {
      if (!(mask & (1u << b->layer))) return;
      if (b->fatMin.x <= hi.x && b->fatMax.x >= lo.x && b->fatMin.y <= hi.y && b->fatMax.y >= lo.y &&
          b->fatMin.z <= hi.z && b->fatMax.z >= lo.z)
        out.push_back(b);
    });
  }

  // Bullet's tree serves rays alone, which are rare (a press of the pointer): it hears of the boxes
  // that changed since the last ray only when the next one is cast.
  void TellTree(Body& b) {
    if (b.treeStale) return;
    b.treeStale = true;
    Enter(treeStale, b, b.treeSlot);
  }
  void UpdateTree() {
    for (Body* b : treeStale) {
      broadphase.setAabb(b->object.getBroadphaseHandle(), ToBt(b->fatMin), ToBt(b->fatMax), &dispatcher);
      b->treeStale = false;
      b->treeSlot = -1;
    }
    treeStale.clear();
  }
  void Forget(Body& b) {
    grid.Remove(b);
    if (b.treeStale) Leave(treeStale, b, &Body::treeSlot);
    b.treeStale = false;
  }

  // Lists of bodies that know their places in them: leaving costs a swap, not a search.
  static void Enter(std::vector<Body*>& list, Body& b, int& slot) {
    slot = static_cast<int>(list.size());
    list.push_back(&b);
  }
  static void Leave(std::vector<Body*>& list, Body& b, int Body::*slot) {
    const int at = b.*slot;
    if (at < 0 || static_cast<size_t>(at) >= list.size() || list[static_cast<size_t>(at)] != &b) {
      Log::Error("PhysicsWorld: a body's place in a list is out of step");
      return;
    }
    list[static_cast<size_t>(at)] = list.back();
    list[static_cast<size_t>(at)]->*slot = at;
    list.pop_back();
    b.*slot = -1;
  }
  // Into and out of the lists by layer and of triggers.
  void Enlist(Body& b) {
    std::vector<Body*>& layer = byLayer[static_cast<size_t>(b.layer)];
    EnsureRoom(layer, layer.size() + 1, kListSlack);
    Enter(layer, b, b.layerSlot);
    if (b.trigger) {
      EnsureRoom(triggerBodies, triggerBodies.size() + 1, kListSlack);
      Enter(triggerBodies, b, b.triggerSlot);
    }
    reachStep.fill(~0ull);
  }
  void Delist(Body& b) {
    if (b.layerSlot >= 0) Leave(byLayer[static_cast<size_t>(b.layer)], b, &Body::layerSlot);
    if (b.triggerSlot >= 0) Leave(triggerBodies, b, &Body::triggerSlot);
    reachStep.fill(~0ull);
  }
  // The layers that layer `l` meets, and how many bodies they hold now.
  unsigned MaskOf(int l) const { return ~ignore[l]; }
  size_t ReachableFrom(int l) {
    if (reachStep[static_cast<size_t>(l)] == stepCount) return reach[static_cast<size_t>(l)];
    size_t n = 0;
    const unsigned mask = MaskOf(l);
    for (int k = 0; k < 32; ++k)
      if (mask & (1u << k)) n += byLayer[static_cast<size_t>(k)].size();
    reachStep[static_cast<size_t>(l)] = stepCount;
    reach[static_cast<size_t>(l)] = n;
    return n;
  }
  // The rigid body a body belongs to, found again once rigid bodies have come or gone since.
  const Rigidbody* RbOf(Body& b) {
    if (b.rbGeneration != Rigidbody::Generation()) FindBody(b);
    return b.rb;
  }
  // Room for the lists whose length follows the number of bodies, made as bodies join.
  void MakeRoom() {
    EnsureRoom(candidates, bodies.size(), kListSlack);
    EnsureRoom(current, bodies.size(), kListSlack);
    EnsureRoom(touching, bodies.size(), kListSlack);
    EnsureRoom(treeStale, bodies.size(), kListSlack);
    EnsureRoom(spareBodies, bodies.size() + spareBodies.size(), kListSlack);
  }

  void Place(Body& b) {
    b.reach = ReachOf(*b.collider);
    PlaceExactly(b);
  }

  // Bullet's own copy of the shape, read only when the object enters its world (for its first
  // box); afterwards Bullet holds only the box that rays test.
  void PlaceInBullet(Body& b) {
    const WorldShape& s = b.shape;
    if (s.sphere) {
      static_cast<btSphereShape*>(b.btShape.get())->setUnscaledRadius(s.radius);
    } else {
      b.btShape->setImplicitShapeDimensions(ToBt(s.half));
    }
    btTransform t;
    t.setOrigin(ToBt(s.centre));
    t.setBasis(btMatrix3x3(s.axes[0].x, s.axes[1].x, s.axes[2].x, s.axes[0].y, s.axes[1].y, s.axes[2].y,
                           s.axes[0].z, s.axes[1].z, s.axes[2].z));
    b.object.setWorldTransform(t);
  }

  // Gives the broadphase a new box for the collider. Reshaping (force) fits it to the shape; on the
  // move it is refitted once the collider has left the box it holds, and then also holds the ball
  // that the cheap test in Sync looks for.
  void Refit(Body& b, bool force) {
    const Bounds tight = b.shape.Bounds();
    const Vec3 lo = tight.Min(), hi = tight.Max();
    const float scale = WalkChain(b.transform).scale;
    if (!force && glm::all(glm::greaterThanEqual(lo, b.fatMin)) &&
        glm::all(glm::lessThanEqual(hi, b.fatMax)) && BallInsideFatBox(b, scale))
      return;
    const float size = std::max({tight.extents.x, tight.extents.y, tight.extents.z});
    const float steps = static_cast<float>(std::max<unsigned long long>(stepCount - b.fatStep, 1));
    const float speed = force ? 0.f : glm::length(tight.center - b.fatCentre) / steps;
    const float grow = std::min(kFatMargin + kFatShare * size + kFatSteps * speed, kFatMaxMargin);
    b.fatMin = lo - Vec3(grow);
    b.fatMax = hi + Vec3(grow);
    const Vec3 p = b.transform->Position();
    const float r = ReachBound(b, scale);
    if (!force && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(r)) {
      b.fatMin = glm::min(b.fatMin, p - Vec3(r + grow));
      b.fatMax = glm::max(b.fatMax, p + Vec3(r + grow));
    }
    b.fatCentre = tight.center;
    b.fatStep = stepCount;
    grid.Place(b);
    TellTree(b);
  }

  // A fresh body, in the memory of a spare one when there is one; its Bullet shape is kept when
  // of the kind asked.
  std::unique_ptr<Body> TakeBody(bool sphere) {
    if (spareBodies.empty()) return std::make_unique<Body>();
    std::unique_ptr<Body> body = std::move(spareBodies.back());
    spareBodies.pop_back();
    std::unique_ptr<btConvexInternalShape> shape = std::move(body->btShape);
    Body* raw = body.release();
    raw->~Body();
    body.reset(new (raw) Body());
    if (shape && (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) == sphere)
      body->btShape = std::move(shape);
    return body;
  }

  void FindBody(Body& b) {
    b.chain = WalkChain(b.transform).key;
    b.rb = b.collider->AttachedRigidbody();
    b.rbGeneration = Rigidbody::Generation();
  }

  void AddToBullet(Body& b) {
    PlaceInBullet(b);
    const bool trig = b.trigger;
    world.addCollisionObject(&b.object, trig ? kTriggerGroup : kSolidGroup,
                             trig ? (kTriggerGroup | kSolidGroup) : kTriggerGroup);
    Refit(b, true);
  }

  static constexpr size_t kSyncLookAhead = 8;
  static void Prefetch(const Watched& w) {
    if (const Transform* t = w.transform) {
      const char* p = reinterpret_cast<const char*>(t);
      for (size_t line = 0; line < sizeof(Transform); line += 64) __builtin_prefetch(p + line);
    }
    if (const Body* b = w.first) {
      __builtin_prefetch(b);
      __builtin_prefetch(reinterpret_cast<const char*>(b) + 64);
    }
  }

  void Sync() {
    // Every query starts here: only the transforms that reported a change are visited. A crowd's
    // transforms and bodies lie all over the heap: the ones a few entries ahead are asked for
    // while this one is worked on, so that their memory arrives in parallel, not one after another.
    const size_t count = moved.size();
    for (size_t k = 0; k < count; ++k) {
      // Two stages: the table entry far ahead, what it points to once the entry is likely in.
      if (k + 2 * kSyncLookAhead < count)
        __builtin_prefetch(&watched[static_cast<size_t>(moved[k + 2 * kSyncLookAhead])]);
      if (k + kSyncLookAhead < count) Prefetch(watched[static_cast<size_t>(moved[k + kSyncLookAhead])]);
      Watched& w = watched[static_cast<size_t>(moved[k])];
      if (!w.transform) continue;  // its colliders left since it reported
      w.transform->RearmWatch();
      if (w.first) SyncMoved(*w.first);
      for (Body* b : w.others) SyncMoved(*b);
      if (w.point >= 0) points.Move(w.point);
    }
    moved.clear();
    parentChangesAtSync = Transform::ParentChanges();
  }

  // The collider's rigid body: the one its body found, found again if rigid bodies came or went
  // since; worked out afresh if a parent changed since the last sync (a handler may have done so).
  const Rigidbody* RigidbodyOf(const Collider& c) {
    if (c._body >= 0 && static_cast<size_t>(c._body) < bodies.size() &&
        Transform::ParentChanges() == parentChangesAtSync) {
      Body& b = *bodies[static_cast<size_t>(c._body)];
      if (b.collider == &c) return RbOf(b);
    }
    return c.AttachedRigidbody();
  }

  // One collider whose transform moved.
  void SyncMoved(Body& b) {
    const Chain chain = WalkChain(b.transform);
    if (chain.key != b.chain) FindBody(b);
    if (BallInsideFatBox(b, chain.scale)) {
      // Nothing to tell the grid; a finite pose clears an earlier warning as a fresh placing would.
      b.shapeStale = true;
      b.warnedBadPose = false;
      return;
    }
    Place(b);
    Refit(b, false);
  }

  void StartWatching(Body& b) {
    const int slot = WatchSlotOf(b.collider->transform);
    watched[static_cast<size_t>(slot)].Add(&b);
    b.watchSlot = slot;
  }

  // The transform's slot in the watch table, made when it has none.
  int WatchSlotOf(Transform* t) {
    // The transform keeps its slot: nothing to look up, nothing to allocate when a collider returns.
    int slot = t->WatchSlot(&moved);
    if (slot < 0) {
      if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
      } else {
        slot = static_cast<int>(watched.size());
        watched.emplace_back();
        // Every slot can come free at once: room for them now, not when a collider leaves.
        EnsureRoom(freeSlots, watched.size(), kListSlack);
      }
      watched[static_cast<size_t>(slot)].transform = t;
      t->Watch(&moved, slot);
    }
    return slot;
  }

  void StopWatching(Body& b) {
    if (b.watchSlot < 0 || b.watchSlot >= static_cast<int>(watched.size())) return;
    watched[static_cast<size_t>(b.watchSlot)].Remove(&b);
    ReleaseIfEmpty(b.watchSlot);
    b.watchSlot = -1;
  }

  void ReleaseIfEmpty(int slot) {
    Watched& w = watched[static_cast<size_t>(slot)];
    if (w.Empty() && w.transform) {
      w.transform->Unwatch();
      w.transform = nullptr;
      freeSlots.push_back(slot);
    }
  }

  void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    Collider* s = self.Get();
    if (!s || !other) return;
    Ref<GameObject> targets[2] = {s->gameObject, nullptr};
    if (const Rigidbody* rb = RigidbodyOf(*s); rb && rb->gameObject != s->gameObject)
      targets[1] = rb->gameObject;
    for (auto& target : targets) {
      GameObject* go = target.Get();
      if (!Receives(go)) continue;
      ScratchLists<Ref<Behaviour>>::Lease handlers(handlerLists);
      BehavioursOf(go, *handlers);
      for (auto& ref : *handlers) {
        Collider* o = other.Get();
        Behaviour* b = ref.Get();
        if (!o) return;
        if (!b || !Receives(target.Get())) continue;
        if (enter)
          Guarded("OnTriggerEnter", [&] { b->OnTriggerEnter(*o); });
        else
          Guarded("OnTriggerExit", [&] { b->OnTriggerExit(*o); });
      }
    }
  }

  void Dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
      Deliver(e.a, e.b, e.enter);
      Deliver(e.b, e.a, e.enter);
    }
  }

  static constexpr size_t kDirectTestLimit = 48;

  void Step() {
    ++stepCount;
    Sync();
    // Pairs need a trigger on one side. A match holds a few dozen triggers among thousands of
    // solid colliders, so each trigger asks the grid for what its box meets: the cost follows the
    // triggers and never walks the crowds of solid objects that overlap each other.
    current.clear();
    for (Body* a : triggerBodies) {
      // A trigger whose layer meets only a few colliders (the wall that holds the whole sea meets
      // just the cargo ships) tests those directly; the rest ask the grid for what their box meets.
      const unsigned mask = MaskOf(a->layer);
      candidates.clear();
      if (ReachableFrom(a->layer) <= kDirectTestLimit) {
        for (int l = 0; l < 32; ++l)
          if (mask & (1u << l))
            candidates.insert(candidates.end(), byLayer[static_cast<size_t>(l)].begin(),
                              byLayer[static_cast<size_t>(l)].end());
      } else {
        // The trigger's own box as it stands, not its slack one: fewer cells and candidates.
        const Bounds box = ShapeOf(*a).Bounds();
        BodiesMeeting(box.Min(), box.Max(), mask, candidates);
      }
      const Vec3 aAt = a->transform->Position();
      const float aReach = ReachBound(*a, WalkChain(a->transform).scale);
      const Rigidbody* aBody = RbOf(*a);
      const WorldShape& aShape = ShapeOf(*a);
      for (Body* b : candidates) {
        if (b == a) continue;
        if (b->trigger && b->serial < a->serial) continue;  // that trigger already asked for this pair
        if (a->go == b->go) continue;                       // parts of one thing
        if (aBody && aBody == RbOf(*b)) continue;
        if (b->shapeStale && !BallsMeet(*b, aAt, aReach)) continue;
        if (!aShape.Touches(ShapeOf(*b))) continue;
        Body* x = a;
        Body* y = b;
        if (x->serial > y->serial) std::swap(x, y);
        current.push_back({x->serial, y->serial, x->collider, y->collider});
      }
    }
    EnsureRoom(pairScratch, current.size(), kListSlack);
    SortPairs(current, pairScratch);

    // Exits owed by colliders that left the world (in the order they left), then this step's exits,
    // then its entries, both in collider creation order. Handlers run only after all of this is
    // settled, so whatever they change is seen by the next step.
    ScratchLists<Event>::Lease events(eventLists);
    const size_t most = owedExits.size() + touching.size() + current.size();
    EnsureRoom(*events, most, most + kListSlack);
    events->assign(owedExits.begin(), owedExits.end());
    owedExits.clear();
    {
      ScratchLists<Event>::Lease enters(eventLists);
      EnsureRoom(*enters, current.size(), current.size() + kListSlack);
      size_t i = 0, j = 0;
      while (i < touching.size() || j < current.size()) {
        if (j == current.size() || (i < touching.size() && touching[i] < current[j])) {
          events->push_back({false, touching[i].c0, touching[i].c1});
          ++i;
        } else if (i == touching.size() || current[j] < touching[i]) {
          enters->push_back({true, current[j].c0, current[j].c1});
          ++j;
        } else {
          ++i;
          ++j;
        }
      }
      events->insert(events->end(), enters->begin(), enters->end());
    }
    touching.swap(current);
    Dispatch(*events);
  }
};

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : _impl->bodies) {
    _impl->StopWatching(*b);
    _impl->Forget(*b);
    _impl->world.removeCollisionObject(&b->object);
    b->collider->_world = nullptr;
    b->collider->_body = -1;
  }
  _impl->bodies.clear();
  // Transforms still tracked for their positions report to nobody from now on.
  for (Watched& w : _impl->watched)
    if (w.transform) w.transform->Unwatch();
}

PhysicsWorld& PhysicsWorld::Current() {
  return Engine::Current().GetSystem<PhysicsWorld>();
}

void PhysicsWorld::OnPhysicsStep(float /*step*/) {
  _impl->Step();
}

void PhysicsWorld::OnSceneUnloaded(int /*sceneId*/) {
  _impl->spareBodies.clear();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& go) {
  Impl& m = *_impl;
  const int slot = go.transform.WatchSlot(&m.moved);
  if (slot < 0 || static_cast<size_t>(slot) >= m.watched.size()) return;
  const int point = m.watched[static_cast<size_t>(slot)].point;
  if (point < 0) return;
  Log::Warn("'" + go.name + "' went while its position was tracked; untracked");
  UntrackPosition(point);
}

void PhysicsWorld::OnLayerChanged(GameObject& go) {
  Impl& m = *_impl;
  for (auto& comp : go.Components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || c->_world != this || c->_body < 0 || static_cast<size_t>(c->_body) >= m.bodies.size()) continue;
    Body& b = *m.bodies[static_cast<size_t>(c->_body)];
    if (b.layer == go.Layer()) continue;
    m.Delist(b);
    // Its runs in the grid's cells are by layer: out under the old, back in under the new.
    const bool placed = b.cellX0 >= 0;
    m.grid.Remove(b);
    b.layer = go.Layer();
    if (placed) m.grid.Place(b);
    m.Enlist(b);
  }
}

int PhysicsWorld::TrackPosition(Transform& t, const void* user) {
  Impl& m = *_impl;
  const int slot = m.WatchSlotOf(&t);
  Watched& w = m.watched[static_cast<size_t>(slot)];
  if (w.point >= 0) {
    Log::Warn("TrackPosition: '" + t.gameObject->name + "' is tracked already");
    return w.point;
  }
  w.point = m.points.Track(&t, user, slot);
  return w.point;
}

void PhysicsWorld::UntrackPosition(int handle) {
  Impl& m = *_impl;
  if (!m.points.Valid(handle)) {
    Log::Warn("UntrackPosition: no such tracked position");
    return;
  }
  const int slot = m.points.At(handle).watchSlot;
  m.points.Untrack(handle);
  m.watched[static_cast<size_t>(slot)].point = -1;
  m.ReleaseIfEmpty(slot);
}

float PhysicsWorld::PositionsInRing(const Vec3& centre, int ring, std::vector<TrackedPosition>& out) {
  Impl& m = *_impl;
  m.Sync();
  return m.points.Ring(centre, ring < 0 ? 0 : ring, out);
}

size_t PhysicsWorld::StrayPositions() {
  Impl& m = *_impl;
  m.Sync();
  return m.points.Strays();
}

void PhysicsWorld::SyncTransforms() {
  _impl->Sync();
}

void PhysicsWorld::Add(Collider* c) {
  if (!c || c->_world || !c->gameObject) return;
  Impl& m = *_impl;
  std::unique_ptr<Body> body = m.TakeBody(c->IsSphere());
  Body& b = *body;
  b.collider = c;
  b.transform = c->transform;
  b.go = c->gameObject;
  m.FindBody(b);
  b.serial = c->Serial();
  b.trigger = c->IsTrigger();
  b.layer = c->gameObject->Layer();
  // A spare body may bring a shape of the kind asked; the size is set when it enters the world.
  if (!b.btShape && c->IsSphere()) {
    b.btShape = std::make_unique<btSphereShape>(0.f);
  } else if (!b.btShape) {
    b.btShape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    b.btShape->setMargin(0.f);  // the box is its exact size, not rounded at the corners
  }
  b.object.setCollisionShape(b.btShape.get());
  b.object.setUserPointer(&b);
  b.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
  m.Place(b);
  m.AddToBullet(b);
  c->_world = this;
  c->_body = static_cast<int>(m.bodies.size());
  m.StartWatching(b);
  m.Enlist(b);
  m.bodies.push_back(std::move(body));
  m.MakeRoom();
}

void PhysicsWorld::Remove(Collider* c, bool oweExits) {
  Impl& m = *_impl;
  if (!c || c->_world != this || c->_body < 0 || c->_body >= static_cast<int>(m.bodies.size())) return;
  const size_t slot = static_cast<size_t>(c->_body);
  m.StopWatching(*m.bodies[slot]);
  m.Forget(*m.bodies[slot]);
  m.world.removeCollisionObject(&m.bodies[slot]->object);
  m.Delist(*m.bodies[slot]);

  // Pairs it was in are over; the other sides hear so at the next step or when it is destroyed.
  if (oweExits) EnsureRoom(m.owedExits, m.owedExits.size() + 1, Impl::kListSlack);
  auto gone = std::remove_if(m.touching.begin(), m.touching.end(), [&](const TouchPair& p) {
    if (p.c0 != c && p.c1 != c) return false;
    if (oweExits) m.owedExits.push_back({false, p.c0, p.c1});
    return true;
  });
  m.touching.erase(gone, m.touching.end());

  if (slot != m.bodies.size() - 1) {
    std::swap(m.bodies[slot], m.bodies.back());
    m.bodies[slot]->collider->_body = static_cast<int>(slot);
  }
  m.spareBodies.push_back(std::move(m.bodies.back()));
  m.bodies.pop_back();
  c->_world = nullptr;
  c->_body = -1;
}

void PhysicsWorld::Reshape(Collider* c) {
  Impl& m = *_impl;
  if (!c || c->_world != this || c->_body < 0) return;
  Body& b = *m.bodies[static_cast<size_t>(c->_body)];
  m.Place(b);
  if (b.trigger != c->IsTrigger()) {
    // The broadphase group changes: back in afresh so that its pairs are found again.
    m.Delist(b);
    b.trigger = c->IsTrigger();
    m.Enlist(b);
    m.Forget(b);
    m.world.removeCollisionObject(&b.object);
    m.AddToBullet(b);
  } else {
    m.Refit(b, false);
  }
}

void PhysicsWorld::ColliderDestroyed(Collider* c) {
  Impl& m = *_impl;
  ScratchLists<Event>::Lease now(m.eventLists);
  auto rest = std::remove_if(m.owedExits.begin(), m.owedExits.end(), [&](const Event& e) {
    if (e.a.Get() != c && e.b.Get() != c) return false;
    now->push_back(e);
    return true;
  });
  m.owedExits.erase(rest, m.owedExits.end());
  m.Dispatch(*now);
}

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results,
                                unsigned layerMask) {
  results.clear();
  Impl& m = *_impl;
  if (!(radius >= 0.f) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
      !std::isfinite(centre.z)) {
    Log::Warn("OverlapSphere: bad centre or radius; nothing found");
    return 0;
  }
  m.Sync();
  m.candidates.clear();
  m.BodiesMeeting(centre - Vec3(radius), centre + Vec3(radius), layerMask, m.candidates);
  for (Body* b : m.candidates) {
    if (b->shapeStale && !BallsMeet(*b, centre, radius)) continue;
    if (ShapeOf(*b).TouchesSphere(centre, radius)) results.push_back(b->collider);
  }
  std::sort(results.begin(), results.end(),
            [](Collider* a, Collider* b) { return a->Serial() < b->Serial(); });
  return static_cast<int>(results.size());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           unsigned layerMask, bool hitTriggers) {
  Impl& m = *_impl;
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
      !std::isfinite(origin.z) || !(maxDistance > 0.f))
    return false;
  m.Sync();
  RayCollector ray;
  ray.origin = origin;
  ray.dir = direction / len;
  ray.maxDistance = std::min(maxDistance, kLongestRay);
  ray.layerMask = layerMask;
  ray.hitTriggers = hitTriggers;
  for (int i = 0; i < 3; ++i) {
    ray.m_rayDirectionInverse[i] = ray.dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / ray.dir[i];
    ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0.f;
  }
  ray.m_lambda_max = ray.maxDistance;
  m.UpdateTree();
  m.broadphase.rayTest(ToBt(origin), ToBt(origin + ray.dir * ray.maxDistance), ray);
  if (!ray.best) return false;
  hit.collider = ray.best->collider;
  hit.distance = ray.bestDistance;
  hit.point = origin + ray.dir * ray.bestDistance;
  hit.normal = ray.bestNormal;
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Warn("IgnoreLayerCollision: layers " + std::to_string(layerA) + ", " + std::to_string(layerB) +
              " out of range");
    return;
  }
  uint32_t* m = _impl->ignore;
  _impl->reachStep.fill(~0ull);
  if (ignore) {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  } else {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Warn("GetIgnoreLayerCollision: layers " + std::to_string(layerA) + ", " + std::to_string(layerB) +
              " out of range");
    return false;
  }
  return !_impl->LayersCollide(layerA, layerB);
}

GameObject* PhysicsWorld::PointerPress(const Vec3& rayOrigin, const Vec3& rayDirection) {
  // One pointer: a press that was never released ends before the next begins.
  if (_impl->pressed) PointerRelease();
  RaycastHit hit;
  if (!Raycast(rayOrigin, rayDirection, INFINITY, hit, Physics::kDefaultRaycastLayers, true)) return nullptr;
  GameObject* go = hit.collider->gameObject;
  _impl->pressed = go;
  ScratchLists<Ref<Behaviour>>::Lease handlers(_impl->handlerLists);
  BehavioursOf(go, *handlers);
  for (auto& ref : *handlers) {
    Behaviour* b = ref.Get();
    if (b && b->IsActiveAndEnabled() && !go->DestroyRequested())
      Guarded("OnMouseDown", [&] { b->OnMouseDown(); });
  }
  return _impl->pressed.Get();
}

void PhysicsWorld::PointerRelease() {
  Ref<GameObject> pressed = _impl->pressed;
  _impl->pressed.Reset();
  GameObject* go = pressed.Get();
  if (!go) return;
  ScratchLists<Ref<Behaviour>>::Lease handlers(_impl->handlerLists);
  BehavioursOf(go, *handlers);
  for (auto& ref : *handlers) {
    Behaviour* b = ref.Get();
    if (b && b->IsActiveAndEnabled()) Guarded("OnMouseUp", [&] { b->OnMouseUp(); });
  }
}

GameObject* PhysicsWorld::PressedObject() const {
  return _impl->pressed.Get();
}

int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(_impl->bodies.size());
}

}  // namespace tw
