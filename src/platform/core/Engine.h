#pragma once
// The engine: owns every scene object, runs the frame in a fixed order, schedules timed sequences
// and loads scenes. One engine is current at a time (the app's, or a test fixture's).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/ScratchLists.h"
#include "platform/core/Time.h"

namespace tw {

// A module that takes part in the frame (physics, tweens, interface, drawing, sound). Modules
// attach themselves on first use through Engine::GetSystem<T>().
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}                              // 1. input
  virtual void OnPhysicsStep(float /*step*/) {}          // 2. after each round of physics steps
  virtual void OnTweens(float /*dt*/, float /*udt*/) {}  // 6. tweens
  virtual void OnDraw() {}                               // 8. drawing
  virtual void OnEndFrame() {}                           // 9. before destroys
  virtual void OnObjectDestroyed(GameObject& /*go*/) {}
  virtual void OnLayerChanged(GameObject& /*go*/) {}  // as it happens
  virtual void OnSceneUnloaded(int /*sceneId*/) {}
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
};

// A scene load in the background: the scene's steps run one a frame, progress rising with the share
// done up to 0.9; then held until activation is allowed; 1 and done once the scene is active.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0.f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine game code talks to. Creating an engine makes it current.
  static Engine& Current() { return s_current ? *s_current : NoCurrent(); }
  static bool HasCurrent() { return s_current != nullptr; }
  void MakeCurrent() { s_current = this; }

  TimeState time;
  RandomGenerator random;

  // One frame of `realDelta` seconds (headless runs pass a fixed value).
  void Step(float realDelta);
  // Game time not yet taken by a physics step. A replay starts from the carry its recording began
  // with, so that its physics steps fall on the same frames.
  double FixedTimeCarry() const { return _fixedAccumulator; }
  void SetFixedTimeCarry(double carry) { _fixedAccumulator = carry; }
  // A behaviour's frame hooks changed: the hook lists are made anew before their next use.
  void FrameHooksChanged() {
    _hookListsDirty = true;
    _hookListsStale = true;
  }
  // A behaviour found one of its frame hooks empty: it leaves that hook's list before its next use.
  void HookLeftEmpty(Behaviour* b, unsigned hook);

  // Objects.
  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Deferred to the end of the frame; the object and its children.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  // Moves a root object into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* go);
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // The same into `out` (cleared first, its capacity kept), for callers that ask every frame.
  void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
  GameObject* FindWithTag(const std::string& tag) const;
  // Finds an active object by name among all scenes' roots and their descendants.
  GameObject* FindObject(const std::string& name) const;
  // Root objects of a scene in creation order.
  std::vector<GameObject*> Roots(int sceneId) const;
  std::vector<GameObject*> AllRoots() const;
  void AllRoots(std::vector<GameObject*>& out) const;  // into `out`, cleared first
  size_t ObjectCount() const { return _liveObjects; }
  // Objects created, components attached and creation steps run so far: a frame that does any of
  // these builds new things (and goes to the heap for them); one that does none runs what is there.
  unsigned long long CreationCount() const { return _creations; }

  // Builds a tree with creation steps held back until the outermost build ends.
  void BeginBuild();
  void EndBuild();
  // Discards the held creation steps of the current build (used to inspect a template's root values).
  void EndBuildWithoutCreation();

  // Scenes. Builders are registered by name; a load replaces the active scene at the end of the frame.
  using SceneStep = std::function<void()>;
  static void RegisterScene(const std::string& name, SceneStep builder);
  // A scene built in steps: a background load runs one step a frame, so a big scene never stalls
  // the screen that waits for it. Objects made by the steps stay out of sight (no hooks, not found by
  // name, tag or path, not drawn) and their creation steps run when the scene is activated.
  static void RegisterScene(const std::string& name, std::vector<SceneStep> buildSteps);
  // Work a background load does before the build steps, one a frame (art the scene needs made
  // ahead, say). An immediate load skips it: that work is done on first use anyway.
  static void RegisterScenePreparation(const std::string& name, std::vector<SceneStep> steps);
  static bool HasScene(const std::string& name);
  // Steps a background load of the scene takes (preparation and build).
  static size_t SceneStepCount(const std::string& name);
  // A request made while another load is pending is ignored (one log line): the first one wins, so
  // a second tap cannot start a second load.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Whether a load (immediate at the end of this frame, or in the background) is pending.
  bool SceneLoadPending() const;
  // Loads at once, outside the frame (start-up and tests); ends a pending background load.
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return _activeSceneName; }
  int ActiveSceneId() const { return _activeSceneId; }
  static constexpr int kPersistentScene = 1;

  // Sequences.
  SequenceId StartSequence(Behaviour* owner, Sequence seq);
  SequenceId StartInvoke(Behaviour* owner, std::function<void()> fn, float delay);
  void StopSequence(SequenceId id);
  void StopSequencesOf(const Behaviour* owner);
  size_t RunningSequenceCount() const;

  // Systems.
  template <class T>
  T& GetSystem() {
    auto it = _systemIndex.find(std::type_index(typeid(T)));
    if (it != _systemIndex.end()) return *static_cast<T*>(it->second);
    auto sys = std::make_unique<T>(*this);
    T* raw = sys.get();
    AddSystem(std::type_index(typeid(T)), std::move(sys));
    return *raw;
  }
  template <class T>
  T* FindSystem() {
    auto it = _systemIndex.find(std::type_index(typeid(T)));
    return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Called by GameObject and Component.
  void ComponentAdded(Component* c);
  void ActivationChanged(GameObject* go);
  void ComponentEnabledChanged(Component* c);
  void TagChanged(GameObject* go, const std::string& oldTag);
  void LayerChanged(GameObject* go);

  // Runs after each frame has ended, scene activation included (tests watch scene changes with it).
  std::function<void()> onFrameEnd;

 private:
  static Engine& NoCurrent();
  static inline Engine* s_current = nullptr;

  struct SeqEntry;
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> sys);
  // Calls f on each system in phase order, over the list as it stood when the walk began.
  template <class F>
  void ForEachSystem(F&& f);
  void RefreshLiveness(GameObject* go, bool parentActive);
  void ApplyLive(Component* c, bool live);
  void Awake(Component* c);
  void RunStarts();
  void RunSequences();
  void FinishFrame();
  void DestroyNow(GameObject* go);
  void UnloadScene(int sceneId);
  void ActivateScene(const std::string& name);
  void AdvanceStagedLoad();
  void RunStagedStep(const SceneStep& step);
  void ActivateStaged();
  void CancelStaged();
  bool Hidden(const GameObject* go) const { return _stagedSceneId != 0 && go->_sceneId == _stagedSceneId; }
  std::vector<GameObject*> RootsIncludingStaged() const;
  bool Resume(size_t index);
  void EndSequence(SeqEntry& e);  // its coroutine gone, cleared out at the end of the frame
  void NoteSequenceOf(Behaviour* owner, SequenceId id);
  SeqEntry* FindSequence(SequenceId id);  // a sequence not yet cleared out, by its id
  void StopEntry(SeqEntry& e);

  std::vector<std::unique_ptr<GameObject>> _objects;
  size_t _liveObjects = 0;
  unsigned long long _nextSerial = 0;
  unsigned long long _creations = 0;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<Behaviour*> _behaviours;  // creation order; null where destroyed
  bool _behavioursDirty = false;
  // The behaviours each frame hook runs on, rebuilt from _behaviours when it changes.
  std::vector<Behaviour*> _updateList, _fixedList, _lateList;
  bool _hookListsDirty = true;  // something to bring into the lists before their next use
  bool _hookListsStale = true;  // they are to be made anew from _behaviours
  size_t _hookListsFolded = 0;  // _behaviours up to here are in the lists
  static constexpr size_t kMaxHookDrops = 64;
  std::vector<std::pair<Behaviour*, unsigned>> _hookDrops;  // hooks left empty since
  void AddToHookLists(Behaviour* b);
  bool _sequencesEnded = false;  // some entry of _sequences is done and can go
  void RebuildHookLists();
  std::vector<Ref<Behaviour>> _pendingStart;
  std::vector<std::vector<Component*>> _buildStack;
  std::unordered_map<std::string, std::vector<GameObject*>> _tagIndex;

  std::vector<SeqEntry> _sequences;
  SequenceId _nextSequenceId = 1;

  std::vector<std::unique_ptr<EngineSystem>> _systems;  // in phase order
  std::unordered_map<std::type_index, EngineSystem*> _systemIndex;
  // The systems as a phase walks them. A hook may attach a system (its first use): that makes a
  // new list for later walks, while a walk under way keeps the one it began with.
  std::shared_ptr<const std::vector<EngineSystem*>> _systemOrder;

  // Lists for walks that hooks can disturb (a hook may add components, reparent or destroy).
  ScratchLists<Component*> _componentLists;
  ScratchLists<GameObject*> _objectLists;
  ScratchLists<Transform*> _transformLists;
  ScratchLists<Ref<Component>> _componentRefLists;
  ScratchLists<Ref<Behaviour>> _behaviourRefLists;
  ScratchLists<Ref<GameObject>> _objectRefLists;

  std::string _activeSceneName;
  int _activeSceneId = 2;
  int _nextSceneId = 3;
  std::string _pendingLoad;
  struct StagedLoad;
  std::unique_ptr<StagedLoad> _staged;
  int _stagedSceneId = 0;  // the scene a background load builds into; 0 when none
  double _fixedAccumulator = 0.0;
};

inline GameObject* Instantiate(const std::string& name, Transform* parent = nullptr) {
  return Engine::Current().CreateObject(name, parent);
}
inline void Destroy(GameObject* go) {
  Engine::Current().Destroy(go);
}

}  // namespace tw
