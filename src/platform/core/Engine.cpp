/*
 * Runs the game frame by frame, and owns the objects, systems and sequences and the scene being
 * loaded. Step drives input, physics, updates, sequences, tweens and drawing in a fixed order,
 * then FinishFrame carries out the queued destroys and scene changes. Components become live
 * through ComponentAdded, EndBuild or RefreshLiveness, which lead to Awake and ApplyLive;
 * ApplyLive queues behaviours for RunStarts and registers them for the hook lists. Hooks can
 * create, destroy or stop things at any point, so the code mostly marks or queues a change and
 * tidies its lists later, between walks.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Guard.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"

namespace tw {

namespace {

// Preparation and build steps are registered separately and replace what was there. A scene exists
// for HasScene once it has build steps; preparation alone does not make one, and runs only when
// the scene is loaded with LoadSceneAsync.
struct SceneRecipe {
  std::vector<Engine::SceneStep> preparation;
  std::vector<Engine::SceneStep> build;
};

// A static inside a function is made on first use, so scenes can be registered from static
// initialisers in other source files, whatever order those run in. The registry is shared by every
// engine in the process.
std::unordered_map<std::string, SceneRecipe>& SceneRegistry() {
  static std::unordered_map<std::string, SceneRecipe> r;
  return r;
}

constexpr double kTimeEpsilon = 1e-5;

// The hook walks visit hundreds of behaviours spread over the heap: each one's flags are asked for
// this many places ahead, so that reading them seldom waits for memory.
constexpr size_t kLookAhead = 8;
inline void LookAhead(const std::vector<Behaviour*>& list, size_t i) {
  if (i + kLookAhead < list.size()) __builtin_prefetch(list[i + kLookAhead]);
}
}  // namespace

struct Engine::StagedLoad {
  std::shared_ptr<AsyncOperation> op;
  std::vector<SceneStep> steps;  // preparation, then build
  size_t next = 0;
  int sceneId = 0;
  std::vector<Ref<Component>> pending;  // creation steps held back until activation
};

// Kept by value, in start order, with what the runner reads every frame first.
struct Engine::SeqEntry {
  // Set while the coroutine is executing. A stop that comes from inside it then only sets killed,
  // and Resume ends the entry once control is back, because a coroutine may not be destroyed while
  // it runs.
  bool running = false;
  bool killed = false;
  // A done entry stays in the list until FinishFrame removes it, so the indices held by
  // RunSequences and Resume remain right.
  bool done = false;
  // The wait it is suspended in, copied out of the coroutine after each resume: the runner reads
  // this every frame and touches the coroutine's own frame only to resume it.
  SequenceWait::Kind waitKind = SequenceWait::Kind::None;
  // The frame in which the wait began. RunSequences goes on only in a later frame, so a sequence
  // resumed by it moves on by one wait a frame at most.
  unsigned long long waitFrame = 0;
  bool (*waitTest)(const void* context) = nullptr;
  const void* waitContext = nullptr;
  const WaitHint* waitHint = nullptr;
  double waitUntil = 0.0;
  Ref<Behaviour> owner;
  Sequence::Handle handle = nullptr;
  std::function<void()> fn;  // delayed call instead of a coroutine
  double invokeAt = 0.0;
  unsigned long long startFrame = 0;
  const Behaviour* ownerRaw = nullptr;
  SequenceId id = 0;
};

// The system order starts as an empty list, not a null pointer, so ForEachSystem can walk it
// before any system is attached.
Engine::Engine() : _systemOrder(std::make_shared<const std::vector<EngineSystem*>>()) {
  MakeCurrent();
}

Engine::~Engine() {
  // Destroy every object so that behaviours see their OnDestroy while the engine still exists.
  Engine* previous = s_current;
  // OnDestroy hooks reach the engine through Engine::Current, so this engine has to be the current
  // one while its objects go, even if another was current before.
  s_current = this;
  for (auto& e : _sequences)
    if (e.handle) e.handle.destroy();
  // Emptied before the objects are destroyed: StopSequencesOf then finds nothing, and no coroutine
  // handle is destroyed twice.
  _sequences.clear();
  std::vector<GameObject*> roots = RootsIncludingStaged();
  for (GameObject* r : roots) DestroyNow(r);
  _staged.reset();
  // Systems go after the objects, because DestroyNow tells each system about every object it
  // destroys.
  _systems.clear();
  _systemIndex.clear();
  // If another engine was current it becomes so again; if it was this one, the pointer is cleared
  // so that it does not point at a destroyed engine.
  s_current = previous == this ? nullptr : previous;
}

Engine& Engine::NoCurrent() {
  // Game code always runs inside an engine; an engine made here keeps a stray call harmless.
  Log::Error("No current engine; creating a fallback engine");
  return *new Engine();
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // Held for the walk: a system attached meanwhile replaces _systemOrder, not this list.
  const std::shared_ptr<const std::vector<EngineSystem*>> order = _systemOrder;
  for (EngineSystem* s : *order) f(*s);
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> sys) {
  _systemIndex[type] = sys.get();
  _systems.push_back(std::move(sys));
  // The sort is stable, so systems with equal Order run in the order they were attached. With
  // orders 10, 20 and a new 10, the new one lands between the two.
  std::stable_sort(_systems.begin(), _systems.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
  auto order = std::make_shared<std::vector<EngineSystem*>>();
  order->reserve(_systems.size());
  for (const auto& s : _systems) order->push_back(s.get());
  // A new list is put in place and the old one is left unchanged, so a walk already under way
  // finishes over the systems it began with; the new system joins from the next walk.
  _systemOrder = std::move(order);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return Engine::Current().CreateObject(name, parent);
}

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject(this));
  GameObject* raw = go.get();
  raw->name = name;
  // The slot is the object's index in _objects, which lets DestroyNow remove it without a search.
  // Whatever moves an object within the list has to update its slot.
  raw->_slot = _objects.size();
  raw->_serial = ++_nextSerial;
  ++_creations;
  raw->_sceneId = _activeSceneId;
  _objects.push_back(std::move(go));
  ++_liveObjects;
  _tagIndex["Untagged"].push_back(raw);
  if (parent) {
    raw->transform._parent = parent;
    parent->AttachChild(&raw->transform, -1);
    // A child takes its parent's scene, not the active one, so something created under a
    // persistent object during play also outlives the next scene load.
    raw->_sceneId = parent->gameObject->_sceneId;
    raw->_activeInHierarchy = parent->gameObject->_activeInHierarchy;
  }
  return raw;
}

void Engine::Destroy(GameObject* go) {
  // The flag makes a repeated Destroy harmless and hides the object from the tag and name searches
  // at once, though it lives on until FinishFrame.
  if (!go || go->_destroyQueued) return;
  go->_destroyQueued = true;
  _destroyQueue.push_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->_destroyQueued) return;
  c->_destroyQueued = true;
  _componentDestroyQueue.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree is moved, starting from its root, because UnloadScene picks what to destroy by
  // the scene id of the roots. Marking a child alone would let it go with its root.
  Transform* root = go->transform.Root();
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject->_sceneId = kPersistentScene;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void Engine::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
  out.clear();
  auto it = _tagIndex.find(tag);
  if (it == _tagIndex.end()) return;
  for (GameObject* g : it->second)
    if (g->_activeInHierarchy && !g->_destroyQueued && !Hidden(g)) out.push_back(g);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  auto it = _tagIndex.find(tag);
  if (it == _tagIndex.end()) return nullptr;
  for (GameObject* g : it->second)
    if (g->_activeInHierarchy && !g->_destroyQueued && !Hidden(g)) return g;
  return nullptr;
}

GameObject* Engine::FindObject(const std::string& name) const {
  // With several objects of one name the first in list order is returned. DestroyNow moves the
  // last object into a freed slot, so that need not be the oldest.
  for (auto& o : _objects)
    if (o->name == name && o->_activeInHierarchy && !o->_destroyQueued && !Hidden(o.get())) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::Roots(int sceneId) const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->transform.Parent() && o->_sceneId == sceneId) out.push_back(o.get());
  // Sorted by serial to give creation order, since the swaps in DestroyNow leave the object list
  // in no lasting order.
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->_serial < b->_serial; });
  return out;
}

std::vector<GameObject*> Engine::AllRoots() const {
  std::vector<GameObject*> out;
  AllRoots(out);
  return out;
}

void Engine::AllRoots(std::vector<GameObject*>& out) const {
  out.clear();
  for (auto& o : _objects)
    if (!o->transform.Parent() && !Hidden(o.get())) out.push_back(o.get());
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->_serial < b->_serial; });
}

std::vector<GameObject*> Engine::RootsIncludingStaged() const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->transform.Parent()) out.push_back(o.get());
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->_serial < b->_serial; });
  return out;
}

void Engine::LayerChanged(GameObject* go) {
  ForEachSystem([&](EngineSystem& s) { s.OnLayerChanged(*go); });
}

// Expects go->_tag to hold the new tag already; oldTag says which list to take the object out of.
// The erase keeps the order of the rest, so FindWithTag goes on returning the one that has held
// the tag longest.
void Engine::TagChanged(GameObject* go, const std::string& oldTag) {
  auto& oldList = _tagIndex[oldTag];
  auto it = std::find(oldList.begin(), oldList.end(), go);
  if (it != oldList.end()) oldList.erase(it);
  // With room to spare: tags change in play (a whirlpool's death), and a new high of one would
  // otherwise go to the heap each time.
  auto& newList = _tagIndex[go->_tag];
  EnsureRoom(newList, newList.size() + 1, 16);
  newList.push_back(go);
}

// ---------------------------------------------------------------------------------------------
// Creation, activation and liveness

void Engine::BeginBuild() {
  _buildStack.emplace_back();
}

void Engine::EndBuild() {
  if (_buildStack.empty()) return;
  std::vector<Component*> pending = std::move(_buildStack.back());
  // Taken off the stack before any Awake runs. With no build left open, a component added by one
  // of those hooks is awoken at once and does not end up on a list that is being walked.
  _buildStack.pop_back();
  if (!_buildStack.empty()) {
    // A tree built inside a larger build is created with it.
    auto& outer = _buildStack.back();
    // The inner components go behind those the outer build has so far. If the outer holds A, and
    // an inner build with B and C ends, the outer holds A, B, C, and all three wait for its own
    // EndBuild.
    outer.insert(outer.end(), pending.begin(), pending.end());
    return;
  }
  // Components can be destroyed by earlier creation steps; hold handles while going through them.
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (auto& r : refs) {
    Component* c = r.Get();
    // Checked again here, as an earlier Awake may have awoken, destroyed or deactivated this one.
    // A component left out because its object is inactive gets its Awake from RefreshLiveness on
    // activation.
    if (c && !c->_awoken && c->gameObject->_activeInHierarchy) Awake(c);
  }
}

// Drops the innermost list without running Awake. Its components stay unawoken until
// RefreshLiveness finds that their object has just become active.
void Engine::EndBuildWithoutCreation() {
  if (!_buildStack.empty()) _buildStack.pop_back();
}

void Engine::ComponentAdded(Component* c) {
  ++_creations;
  if (!c->gameObject->_activeInHierarchy) return;  // created at first activation
  if (!_buildStack.empty()) {
    _buildStack.back().push_back(c);
    return;
  }
  Awake(c);
}

void Engine::Awake(Component* c) {
  ++_creations;
  // Set before the hook, so that a hook which switches its own component or object on or off is
  // handled as for an awoken component and cannot bring a second Awake.
  c->_awoken = true;
  Guarded("Creation step", [&] { c->Awake(); });
  // The hook may have disabled the component, deactivated its object or already made it live by
  // toggling it, so all three are looked at after it. Without the last check OnEnable could run
  // twice.
  if (c->_enabled && c->gameObject->_activeInHierarchy && !c->_live) ApplyLive(c, true);
}

void Engine::ApplyLive(Component* c, bool live) {
  if (live) {
    // Changed before the hook runs: an OnEnable that calls SetEnabled(false) then finds the
    // component live and gets its OnDisable right away.
    c->_live = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (!b->_registered) {
        // A behaviour registers once and keeps its place while disabled; the frame walks pass over
        // it by its _live flag. Switching it on and off therefore needs no rebuild of the hook
        // lists.
        b->_registered = true;
        _behaviours.push_back(b);
        _hookListsDirty = true;
      }
      if (!b->_started && !b->_startQueued) {
        b->_startQueued = true;
        _pendingStart.emplace_back(b);
      }
    }
    Guarded("OnEnable", [&] { c->OnEnable(); });
  } else {
    c->_live = false;
    Guarded("OnDisable", [&] { c->OnDisable(); });
  }
}

void Engine::ActivationChanged(GameObject* go) {
  bool parentActive = !go->transform.Parent() || go->transform.Parent()->gameObject->_activeInHierarchy;
  RefreshLiveness(go, parentActive);
}

void Engine::RefreshLiveness(GameObject* go, bool parentActive) {
  // An object is active in the hierarchy when it and all its ancestors are switched on. With the
  // parent inactive and _activeSelf true the result is false, and the object comes back when the
  // parent does.
  bool active = parentActive && go->_activeSelf;
  bool changed = active != go->_activeInHierarchy;
  go->_activeInHierarchy = active;
  if (changed) {
    // Taken first: hooks may add components.
    ScratchLists<Component*>::Lease comps(_componentLists);
    for (auto& c : go->_components) comps->push_back(c.get());
    for (Component* c : *comps) {
      if (active) {
        if (!c->_awoken) {
          if (!_buildStack.empty())
            _buildStack.back().push_back(c);
          else
            Awake(c);
        } else if (c->_enabled && !c->_live) {
          ApplyLive(c, true);
        }
      } else if (c->_live) {
        // Sequences are stopped before OnDisable, so that hook already sees them ended. Whatever
        // it starts itself is dealt with by RunSequences, which ends entries whose owner is
        // inactive.
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopSequencesOf(b);
        ApplyLive(c, false);
      }
    }
  }
  // Taken first too: hooks may reparent or create children.
  ScratchLists<Transform*>::Lease children(_transformLists);
  children->assign(go->transform.Children().begin(), go->transform.Children().end());
  for (Transform* t : *children) {
    // A child whose activity in the hierarchy already matches needs no walk below it.
    bool childActive = active && t->gameObject->_activeSelf;
    if (childActive != t->gameObject->_activeInHierarchy) RefreshLiveness(t->gameObject, active);
  }
}

// A component not yet awoken is left alone, since Awake looks at the enabled flag itself.
// Disabling a behaviour does not stop its sequences: they end when its object is deactivated or
// destroyed, not with the flag.
void Engine::ComponentEnabledChanged(Component* c) {
  if (!c->_awoken || !c->gameObject->_activeInHierarchy) return;
  if (c->_enabled && !c->_live) ApplyLive(c, true);
  if (!c->_enabled && c->_live) ApplyLive(c, false);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::HookLeftEmpty(Behaviour* b, unsigned hook) {
  // The bit is set at once but the list is left alone, because this call comes from inside a walk
  // over that very list. The behaviour is taken out at the next rebuild.
  b->_skipHooks |= hook;
  _hookListsDirty = true;
  // A scene's first frame drops hundreds at once: made anew then, not searched one by one.
  if (_hookDrops.size() >= kMaxHookDrops) {
    // Beyond the limit the drop is not recorded. Nothing is lost, since the full rebuild reads
    // _skipHooks, which already has the bit.
    _hookListsStale = true;
    return;
  }
  _hookDrops.push_back({b, hook});
}

void Engine::RebuildHookLists() {
  _hookListsDirty = false;
  if (!_hookListsStale) {
    // Only behaviours registered since, and hooks left empty: a crowd's lists are not walked for them.
    for (const auto& [b, hook] : _hookDrops) {
      std::vector<Behaviour*>& list = hook == Behaviour::kUpdateHook        ? _updateList
                                      : hook == Behaviour::kFixedUpdateHook ? _fixedList
                                                                            : _lateList;
      // The newest behaviours leave theirs empty first: searched from the end.
      auto it = std::find(list.rbegin(), list.rend(), b);
      // A reverse iterator's base() points one element past the one it names, so it is advanced
      // first. For an element at index 3, base() is index 4, and std::next(it).base() is index 3,
      // the one to erase.
      if (it != list.rend()) list.erase(std::next(it).base());
    }
    _hookDrops.clear();
    // _hookListsFolded counts the entries of _behaviours already in the lists. With 100 taken in
    // and 103 registered, only indices 100 to 102 are added. This holds only while nothing moves
    // in _behaviours, which is why FinishFrame calls FrameHooksChanged after compacting it.
    for (size_t i = _hookListsFolded; i < _behaviours.size(); ++i) AddToHookLists(_behaviours[i]);
    _hookListsFolded = _behaviours.size();
    return;
  }
  _updateList.clear();
  _fixedList.clear();
  _lateList.clear();
  for (Behaviour* b : _behaviours) AddToHookLists(b);
  _hookListsFolded = _behaviours.size();
  _hookDrops.clear();
  _hookListsStale = false;
}

void Engine::AddToHookLists(Behaviour* b) {
  // Destroyed behaviours leave null entries in _behaviours until FinishFrame closes the gaps.
  if (!b) return;
  if (!(b->_skipHooks & Behaviour::kUpdateHook)) _updateList.push_back(b);
  if (!(b->_skipHooks & Behaviour::kFixedUpdateHook)) _fixedList.push_back(b);
  if (!(b->_skipHooks & Behaviour::kLateUpdateHook)) _lateList.push_back(b);
}

void Engine::RunStarts() {
  // Starts can create objects whose starts are due too: run until none is left.
  for (int round = 0; round < 64 && !_pendingStart.empty(); ++round) {
    ScratchLists<Ref<Behaviour>>::Lease due(_behaviourRefLists);
    due->assign(_pendingStart.begin(), _pendingStart.end());
    // The queue is emptied before any Start runs, so behaviours that become live during this round
    // are gathered for the next one. After 64 rounds the rest waits for the next RunStarts, so
    // starts that keep creating others cannot hang the frame.
    _pendingStart.clear();
    for (auto& r : *due) {
      Behaviour* b = r.Get();
      if (!b) continue;
      // Cleared before the checks below. If it stayed set on a behaviour that is passed over,
      // ApplyLive would never queue it again and its Start would be lost.
      b->_startQueued = false;
      if (b->_started || !b->_live) continue;  // queued again when next enabled
      b->_started = true;
      Guarded("Start", [&] { b->Start(); });
    }
  }
}

void Engine::Step(float realDelta) {
  MakeCurrent();
  ++time.frameCount;
  // Negative deltas become zero and long ones are cut off. With a maximum of 0.1, a stall of 0.5
  // seconds counts as 0.1, which also limits how many physics steps follow it.
  time.unscaledDeltaTime = std::min(std::max(realDelta, 0.f), time.maximumDeltaTime);
  // Pausing or scaling affects game time only; unscaled time runs on, so waits in real time still
  // end during a pause.
  time.deltaTime = time.paused ? 0.f : time.unscaledDeltaTime * time.timeScale;
  time.frameDeltaTime = time.deltaTime;
  time.time += time.deltaTime;
  time.unscaledTime += time.unscaledDeltaTime;

  // 1. input
  Input::BeginFrame();
  ForEachSystem([&](EngineSystem& s) { Guarded("Input", [&] { s.OnInput(); }); });

  // 2. physics steps (starts first, so that a behaviour starts before its first physics step)
  RunStarts();
  // Game time is saved up and spent in whole fixed steps. From an empty accumulator, a delta of
  // 0.05 with a step of 0.02 gives two steps and leaves 0.01 for the next frame; a delta of 0.01
  // gives none.
  _fixedAccumulator += time.deltaTime;
  // The small tolerance keeps rounding from putting a due step off to the next frame. The test for
  // a positive step length prevents an endless loop, as a step of zero would never use up the
  // accumulator.
  while (_fixedAccumulator + 1e-7 >= time.fixedDeltaTime && time.fixedDeltaTime > 0.f) {
    _fixedAccumulator -= time.fixedDeltaTime;
    time.inFixedStep = true;
    // During a physics step deltaTime is the fixed step, so code that reads it works in
    // FixedUpdate too. It is set back from frameDeltaTime after each step, before the updates and
    // tweens read it.
    time.deltaTime = time.fixedDeltaTime;
    // Checked before every step, as the step before may have registered behaviours or found empty
    // hooks.
    if (_hookListsDirty) RebuildHookLists();
    for (size_t i = 0; i < _fixedList.size(); ++i) {
      LookAhead(_fixedList, i);
      Behaviour* b = _fixedList[i];
      if (b && b->_live && b->_started) Guarded("Physics step", [&] { b->FixedUpdate(); });
    }
    ForEachSystem(
        [&](EngineSystem& s) { Guarded("Physics", [&] { s.OnPhysicsStep(time.fixedDeltaTime); }); });
    time.deltaTime = time.frameDeltaTime;
    time.inFixedStep = false;
  }

  // 3. starts due, 4. frame steps
  RunStarts();
  // Takes in behaviours that the starts just created, so that they get their first Update in this
  // same frame. One created during the Update walk is neither listed nor started yet and waits for
  // the next frame.
  if (_hookListsDirty) RebuildHookLists();
  for (size_t i = 0; i < _updateList.size(); ++i) {
    LookAhead(_updateList, i);
    Behaviour* b = _updateList[i];
    if (b && b->_live && b->_started) Guarded("Frame step", [&] { b->Update(); });
  }

  // 5. sequences and delayed calls
  RunSequences();

  // 6. tweens
  ForEachSystem([&](EngineSystem& s) {
    Guarded("Tweens", [&] { s.OnTweens(time.deltaTime, time.unscaledDeltaTime); });
  });

  // 7. after-frame steps
  if (_hookListsDirty) RebuildHookLists();
  for (size_t i = 0; i < _lateList.size(); ++i) {
    LookAhead(_lateList, i);
    Behaviour* b = _lateList[i];
    if (b && b->_live && b->_started) Guarded("After-frame step", [&] { b->LateUpdate(); });
  }

  // 8. drawing
  ForEachSystem([&](EngineSystem& s) { Guarded("Drawing", [&] { s.OnDraw(); }); });

  // 9. destroys and scene activation
  ForEachSystem([&](EngineSystem& s) { Guarded("End of frame", [&] { s.OnEndFrame(); }); });
  FinishFrame();
  if (onFrameEnd) Guarded("Frame end hook", [&] { onFrameEnd(); });
}

void Engine::FinishFrame() {
  // Components first, then objects; destroys can queue further destroys.
  for (int round = 0; round < 16 && (!_componentDestroyQueue.empty() || !_destroyQueue.empty()); ++round) {
    ScratchLists<Component*>::Lease comps(_componentLists);
    comps->assign(_componentDestroyQueue.begin(), _componentDestroyQueue.end());
    _componentDestroyQueue.clear();
    for (Component* c : *comps) {
      GameObject* go = c->gameObject;
      if (!go || go->_destroyQueued) continue;  // goes with its object
      if (c->_live) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopSequencesOf(b);
        ApplyLive(c, false);
      }
      if (c->_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        auto it = std::find(_behaviours.begin(), _behaviours.end(), b);
        // Set to null, not erased, so that the other entries keep their index until the list is
        // compacted below.
        if (it != _behaviours.end()) *it = nullptr;
        _behavioursDirty = true;
        FrameHooksChanged();
      }
      auto& v = go->_components;
      auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
      if (it != v.end()) v.erase(it);
    }
    ScratchLists<Ref<GameObject>>::Lease objs(_objectRefLists);
    objs->assign(_destroyQueue.begin(), _destroyQueue.end());
    _destroyQueue.clear();
    // Held through handles, since a queued child may already have gone with its parent earlier in
    // the same round.
    for (auto& r : *objs)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }

  if (_behavioursDirty) {
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr), _behaviours.end());
    FrameHooksChanged();  // the lists' places in it have moved
    _behavioursDirty = false;
  }
  if (_sequencesEnded) {
    // Only when some ended: a match holds hundreds of patrols that never do.
    _sequences.erase(
        std::remove_if(_sequences.begin(), _sequences.end(), [](const SeqEntry& e) { return e.done; }),
        _sequences.end());
    _sequencesEnded = false;
  }

  if (!_pendingLoad.empty()) {
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    // Scene changes asked for during the frame happen here, after every hook, sequence and queued
    // destroy of the frame, so LoadScene does not pull objects away from under the code that calls
    // it.
    ActivateScene(name);
  } else if (_staged) {
    AdvanceStagedLoad();
  }
}

void Engine::DestroyNow(GameObject* go) {
  // The whole subtree, parents before children.
  ScratchLists<GameObject*>::Lease subtreeLease(_objectLists);
  std::vector<GameObject*>& subtree = *subtreeLease;
  {
    ScratchLists<GameObject*>::Lease stack(_objectLists);
    stack->push_back(go);
    while (!stack->empty()) {
      GameObject* g = stack->back();
      stack->pop_back();
      subtree.push_back(g);
      const auto& ch = g->transform.Children();
      // Children are pushed in reverse so that the first is popped first. For A with children B
      // and C, and D under B, the order is A, B, D, C.
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack->push_back((*it)->gameObject);
    }
  }
  // Every OnDisable in the subtree runs before the first OnDestroy, and nothing is freed until the
  // last loop, so these hooks can still reach the other objects of the tree.
  for (GameObject* g : subtree) {
    g->_destroyQueued = true;
    for (auto& c : g->_components) {
      if (c->_live) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopSequencesOf(b);
        ApplyLive(c.get(), false);
      }
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->_components) {
      // Stopped once more for behaviours the loop above passed over as not live, whose sequences
      // may still be running, and for sequences started in an OnDisable.
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopSequencesOf(b);
      if (c->_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    }
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*g); });
  }
  // Only the top is detached from its parent; the links inside the subtree can stay, as all of it
  // goes together.
  if (go->transform._parent) go->transform._parent->DetachChild(&go->transform);
  go->transform._parent = nullptr;
  for (GameObject* g : subtree) {
    auto& tl = _tagIndex[g->_tag];
    auto it = std::find(tl.begin(), tl.end(), g);
    if (it != tl.end()) tl.erase(it);
    for (auto& c : g->_components) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->_registered) {
        auto bit = std::find(_behaviours.begin(), _behaviours.end(), b);
        if (bit != _behaviours.end()) *bit = nullptr;
        _behavioursDirty = true;
        FrameHooksChanged();
      }
    }
  }
  for (GameObject* g : subtree) {
    size_t slot = g->_slot;
    if (slot >= _objects.size() || _objects[slot].get() != g) {
      Log::Error("Destroy: object list out of step for '" + g->name + "'");
      continue;
    }
    // The last object takes the freed slot and learns its new index, so removal moves no other
    // object. Destroying A in A, B, C leaves C, B, with C's slot now 0.
    if (slot != _objects.size() - 1) {
      std::swap(_objects[slot], _objects.back());
      _objects[slot]->_slot = slot;
    }
    _objects.pop_back();  // frees the object and its components
    --_liveObjects;
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, SceneStep builder) {
  SceneRegistry()[name].build = {std::move(builder)};
}

void Engine::RegisterScene(const std::string& name, std::vector<SceneStep> buildSteps) {
  SceneRegistry()[name].build = std::move(buildSteps);
}

void Engine::RegisterScenePreparation(const std::string& name, std::vector<SceneStep> steps) {
  SceneRegistry()[name].preparation = std::move(steps);
}

bool Engine::HasScene(const std::string& name) {
  auto it = SceneRegistry().find(name);
  return it != SceneRegistry().end() && !it->second.build.empty();
}

size_t Engine::SceneStepCount(const std::string& name) {
  auto it = SceneRegistry().find(name);
  return it == SceneRegistry().end() ? 0 : it->second.preparation.size() + it->second.build.size();
}

bool Engine::SceneLoadPending() const {
  return !_pendingLoad.empty() || _staged != nullptr;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return;
  }
  if (SceneLoadPending()) {
    Log::Warn("LoadScene: '" + name + "' ignored, a scene load is already pending");
    return;
  }
  _pendingLoad = name;
}

// The caller gets an operation even when the load is refused, so the result needs no null check. A
// refused one is not staged, and nothing here ever advances it.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!HasScene(name)) {
    Log::Error("LoadSceneAsync: no scene named '" + name + "'");
    return op;
  }
  if (SceneLoadPending()) {
    Log::Warn("LoadSceneAsync: '" + name + "' ignored, a scene load is already pending");
    return op;
  }
  const SceneRecipe& recipe = SceneRegistry()[name];
  _staged = std::make_unique<StagedLoad>();
  _staged->op = op;
  _staged->steps = recipe.preparation;
  // The steps are copied out of the registry, so registering the scene again while it loads does
  // not alter this load.
  _staged->steps.insert(_staged->steps.end(), recipe.build.begin(), recipe.build.end());
  _staged->sceneId = _nextSceneId++;
  _stagedSceneId = _staged->sceneId;
  return op;
}

void Engine::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("LoadSceneNow: no scene named '" + name + "'");
    return;
  }
  MakeCurrent();
  CancelStaged();
  _pendingLoad.clear();
  ActivateScene(name);
}

void Engine::UnloadScene(int sceneId) {
  for (GameObject* r : Roots(sceneId))
    if (Ref<GameObject> ref(r); ref) DestroyNow(r);
  ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloaded(sceneId); });
}

// The old scene is gone before the new one gets its id and is built. All build steps share one
// build, so no Awake runs until the last step is done and objects can find each other whatever
// step made them.
void Engine::ActivateScene(const std::string& name) {
  UnloadScene(_activeSceneId);
  _activeSceneId = _nextSceneId++;
  _activeSceneName = name;
  auto it = SceneRegistry().find(name);
  if (it == SceneRegistry().end()) return;
  BeginBuild();
  for (const SceneStep& step : it->second.build) Guarded("Scene build", [&] { step(); });
  EndBuild();
}

void Engine::AdvanceStagedLoad() {
  StagedLoad& load = *_staged;
  // One step a frame: a step is about a frame's worth of work, and a fixed pace keeps headless runs
  // the same from run to run.
  if (load.next < load.steps.size()) {
    SceneStep step = load.steps[load.next];
    ++load.next;
    RunStagedStep(step);
    if (!_staged) return;  // a step ended the load
  }
  // Exactly 0.9 once every step is done: waiters compare with it.
  const size_t total = std::max<size_t>(load.steps.size(), 1);
  // With four steps, progress reads 0.225 after the first, 0.45 after the second and 0.9 after the
  // fourth. The last tenth is left for activation, which waits until allowSceneActivation is set.
  load.op->progress = load.next >= load.steps.size()
                          ? 0.9f
                          : 0.9f * static_cast<float>(load.next) / static_cast<float>(total);
  if (load.next >= load.steps.size() && load.op->allowSceneActivation) ActivateStaged();
}

void Engine::RunStagedStep(const SceneStep& step) {
  // The step builds into the staged scene, in a build of its own: builds of the running scene in
  // later frames must not pick up its held creation steps, nor it theirs.
  const int runningScene = _activeSceneId;
  // The open builds are set aside and put back after the step, and so is the active scene id,
  // which CreateObject gives to new objects without a parent.
  std::vector<std::vector<Component*>> outerBuilds = std::move(_buildStack);
  _buildStack.clear();
  _activeSceneId = _staged->sceneId;
  BeginBuild();
  Guarded("Scene build step", [&] { step(); });
  for (auto& level : _buildStack)
    for (Component* c : level) _staged->pending.emplace_back(c);
  _buildStack = std::move(outerBuilds);
  _activeSceneId = runningScene;
}

void Engine::ActivateStaged() {
  // Moved out first, so that no load counts as pending while the hooks below run, and an Awake in
  // the new scene can already ask for the next one.
  std::unique_ptr<StagedLoad> load = std::move(_staged);
  UnloadScene(_activeSceneId);
  _stagedSceneId = 0;
  _activeSceneId = load->sceneId;
  _activeSceneName = load->op->sceneName;
  for (auto& r : load->pending) {
    Component* c = r.Get();
    if (c && !c->_awoken && c->gameObject->_activeInHierarchy) Awake(c);
  }
  load->op->progress = 1.f;
  // Set after the held Awake calls, so whoever waits for isDone finds the scene's objects awoken.
  // Their Start comes with the next RunStarts.
  load->op->isDone = true;
}

void Engine::CancelStaged() {
  if (!_staged) return;
  Log::Warn("Scene load of '" + _staged->op->sceneName + "' ended before activation");
  // Copied before the reset, which frees the load that holds it; the half-built objects are then
  // found by this id.
  const int sceneId = _staged->sceneId;
  _staged.reset();
  _stagedSceneId = 0;
  UnloadScene(sceneId);
}

// ---------------------------------------------------------------------------------------------
// Sequences

SequenceId Engine::StartSequence(Behaviour* owner, Sequence seq) {
  SeqEntry e;
  e.id = _nextSequenceId++;
  e.owner = owner;
  e.ownerRaw = owner;
  // The entry takes the coroutine over from the Sequence, so each way out from here has to destroy
  // the handle or leave it in the list.
  e.handle = seq.Release();
  e.startFrame = time.frameCount;
  if (!e.handle) return 0;
  if (!owner || !owner->gameObject || !owner->gameObject->_activeInHierarchy) {
    Log::Warn("StartSequence: the owner is inactive; the sequence does not run");
    e.handle.destroy();
    return 0;
  }
  const SequenceId id = e.id;
  NoteSequenceOf(owner, id);
  _sequences.push_back(std::move(e));
  // Runs up to the first wait before returning. A sequence without any wait is over by then, and
  // the id returned no longer stops anything.
  Resume(_sequences.size() - 1);
  return id;
}

SequenceId Engine::StartInvoke(Behaviour* owner, std::function<void()> fn, float delay) {
  SeqEntry e;
  e.id = _nextSequenceId++;
  e.owner = owner;
  e.ownerRaw = owner;
  e.fn = std::move(fn);
  // A delay of zero still waits for the next frame, as RunSequences compares startFrame. An
  // inactive owner is not refused here; the entry is ended when its turn comes.
  e.invokeAt = time.time + delay;
  e.startFrame = time.frameCount;
  const SequenceId id = e.id;
  NoteSequenceOf(owner, id);
  _sequences.push_back(std::move(e));
  return id;
}

void Engine::EndSequence(SeqEntry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = nullptr;
  e.done = true;
  _sequencesEnded = true;
}

bool Engine::Resume(size_t index) {
  // By index: sequences started while this one runs can move the list.
  _sequences[index].running = true;
  Sequence::Handle handle = _sequences[index].handle;
  handle.resume();
  // Looked up again by index, since a reference taken before the resume could point into memory
  // the list has since left.
  SeqEntry& e = _sequences[index];
  e.running = false;
  if (e.killed || e.handle.done() || e.handle.promise().failed) {
    EndSequence(e);
    return false;
  }
  const SequenceWait& w = e.handle.promise().wait;
  e.waitKind = w.kind;
  e.waitUntil = w.until;
  e.waitFrame = w.frame;
  e.waitTest = w.test;
  e.waitContext = w.context;
  e.waitHint = w.hint;
  return true;
}

void Engine::NoteSequenceOf(Behaviour* owner, SequenceId id) {
  if (!owner) return;
  // Counts every sequence ever started, not those still running. From the second on,
  // StopSequencesOf walks the whole list for this owner, even if the first has ended.
  if (owner->_sequencesStarted++ == 0) owner->_firstSequenceId = id;
}

Engine::SeqEntry* Engine::FindSequence(SequenceId id) {
  // The list stays in start order, and ids rise with it.
  auto it = std::lower_bound(_sequences.begin(), _sequences.end(), id,
                             [](const SeqEntry& e, SequenceId v) { return e.id < v; });
  return it != _sequences.end() && it->id == id ? &*it : nullptr;
}

void Engine::StopEntry(SeqEntry& e) {
  if (e.done) return;
  if (e.running) {
    e.killed = true;
  } else {
    EndSequence(e);
  }
}

void Engine::StopSequence(SequenceId id) {
  if (SeqEntry* e = FindSequence(id)) StopEntry(*e);
}

void Engine::StopSequencesOf(const Behaviour* owner) {
  if (!owner || owner->_sequencesStarted == 0) return;
  if (owner->_sequencesStarted == 1) {
    // A crowd's patrols are one each: found by id, not by a walk over all of them.
    if (SeqEntry* e = FindSequence(owner->_firstSequenceId); e && e->ownerRaw == owner) StopEntry(*e);
    return;
  }
  for (auto& e : _sequences)
    if (e.ownerRaw == owner) StopEntry(e);
}

size_t Engine::RunningSequenceCount() const {
  size_t n = 0;
  for (auto& e : _sequences)
    if (!e.done) ++n;
  return n;
}

void Engine::RunSequences() {
  size_t count = _sequences.size();  // sequences started during this step wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    SeqEntry& e = _sequences[i];
    if (e.done || e.running) continue;
    Behaviour* owner = e.owner.Get();
    // An inactive owner ends its sequence for good; activating the object again does not continue
    // it.
    if (!owner || !owner->gameObject->_activeInHierarchy || owner->gameObject->_destroyQueued) {
      EndSequence(e);
      continue;
    }
    if (e.fn) {
      if (e.startFrame >= time.frameCount || time.time + kTimeEpsilon < e.invokeAt) continue;
      EndSequence(e);
      // Moved into a local before the call, because fn may start sequences and so move the list,
      // and with it the entry, while it runs.
      auto fn = std::move(e.fn);
      Guarded("Delayed call", [&] { fn(); });
      continue;
    }
    if (e.waitFrame >= time.frameCount) continue;  // never resume in the frame the wait began
    bool over = false;
    switch (e.waitKind) {
      case SequenceWait::Kind::None:
      case SequenceWait::Kind::NextFrame:
        over = true;
        break;
      case SequenceWait::Kind::GameTime:
        // The tolerance makes up for rounding in the summed time. A wait until 1.0 is over at
        // 0.999995, as adding 0.00001 takes it past 1.0, and does not cost one more frame.
        over = time.time + kTimeEpsilon >= e.waitUntil;
        break;
      case SequenceWait::Kind::RealTime:
        over = time.unscaledTime + kTimeEpsilon >= e.waitUntil;
        break;
      case SequenceWait::Kind::Until: {
        if (const WaitHint* h = e.waitHint; h && h->known && h->transform->Version() == h->falseAtVersion)
          break;  // its owner saw it false, and nothing has moved since
        if (e.waitTest) {
          Guarded("Wait condition", [&] { over = e.waitTest(e.waitContext); });
        } else {
          const SequenceWait& w = e.handle.promise().wait;
          // Read from the coroutine's own frame, since SeqEntry copies the plain test function but
          // not this predicate. An empty predicate counts as met.
          Guarded("Wait condition", [&] { over = w.predicate ? w.predicate() : true; });
        }
        break;
      }
    }
    if (!over) continue;
    Guarded("Sequence", [&] { Resume(i); });
  }
}

}  // namespace tw
