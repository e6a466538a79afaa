#pragma once
// The living sea: from 30 s of play on, fresh flotsam washes in at the sea's edge and drifts
// inwards, or appears inside the sea, so that every size always has something to chase. It keeps at least
// `level1Floor` Level-1 objects alive, bringing in up to `level1PerSecond` a second, and brings bigger prey
// back more rarely, to half its starting number per Level. New objects come from the object pool (the
// scatterer's objects are handed to it, so a swallowed one comes back) and appear away from every
// whirlpool and off the player's screen. Beside that, from the first seconds on, a catch-up tide feeds
// the whirlpool chasing a runaway leader, and a player whose screen has gone empty gets something
// from just off it. Steady frames allocate nothing (the tide makes a new object only when its pool
// has none resting).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class ObstacleController;
class Character;

class LivingSea : public tw::Behaviour {
 public:
  tw::Ref<ObstacleController> scatterer;
  float startAfter = 30.f;       // seconds of play before the first object washes in
  int level1Floor = 80;          // Level-1 objects kept alive at least
  float level1PerSecond = 4.f;   // new Level-1 objects a second at most
  float biggerShare = 0.5f;      // bigger prey is kept at this share of its starting number
  float biggerPerSecond = 0.4f;  // new bigger objects a second at most
  // For the last stretch of the match bigger prey comes back in full, and faster: chases and crown
  // changes to the end.
  float lateFrom = 90.f;
  float lateShare = 1.f;
  float latePerSecond = 3.f;
  // In the last stretch a bigger object appears near the best-placed rival that can swallow it,
  // never near the leader, and drifts towards it: the race for the crown stays open to the end.
  bool lateNearRivals = true;
  float nearRivalSlack = 8.f;  // beyond the rival's clearance by up to this much
  float edgeFrom = 88.f;       // edge objects appear where |x| or |z| lies in [edgeFrom, edgeTo]
  float edgeTo = 100.f;
  // This share of the new objects appears inside the sea rather than at its edge (still off the
  // screen and away from every whirlpool), so a player keeping to the edge finds food too.
  float insideShare = 0.5f;
  float insideDrift = 12.f;  // an object inside drifts up to this far
  float driftSpeed = 2.5f;   // units a second while drifting in
  // No whirlpool of size s nearer to a new object than clearance + clearancePerStep x s.
  float clearance = 18.f;
  float clearancePerStep = 2.f;
  // A catch-up tide all through the match: while the leader has more than `catchUpRatio` times the
  // score of the best-placed whirlpool behind it and `catchUpGap` points more, prey that chaser can
  // swallow appears near it (off the player's screen, away from every whirlpool, and nearer the
  // chaser than any other whirlpool that could swallow it, the leader above all) and drifts towards
  // it. A runaway leader is caught up with now and then, whoever it is.
  bool catchUp = true;
  float catchUpFrom = 8.f;  // seconds of play
  float catchUpRatio = 1.25f;
  int catchUpGap = 20;
  float catchUpPerSecond = 0.5f;
  int catchUpAlive = 2;      // the tide's objects in the sea at once, at most
  float catchUpSpeed = 5.f;  // units a second while drifting to the chaser
  float rivalMargin = 10.f;  // the chaser is nearer a tide object than any other taker by this much
  // A player whose screen has held nothing it could swallow for `helpAfter` seconds gets up to
  // `helpCount` objects `helpBelow` Levels under the biggest it can swallow (Level 1 at least: food,
  // not a windfall; the biggest took the casual autopilot's top-3 share past 70%) from just off its
  // screen where it is nearer the player than any rival that could swallow them, drifting across it;
  // at most once every `helpEvery` seconds. At the sea's edge the spot is found along the edge or
  // inland, wherever the screen ends inside the sea.
  bool helpPlayer = true;
  float helpAfter = 1.f;
  float helpEvery = 2.f;
  int helpCount = 1;
  float helpSpeed = 10.f;  // faster than the edge's drift: it should reach the screen soon
  float helpNear = 4.f;    // it may start this close to the player, if off its screen
  int helpBelow = 1;

  void Update() override;

  // Whether a new object may appear at `at`: no whirlpool near and off the player's screen.
  bool SpotIsFree(const tw::Vec3& at) const { return SpotIsFree(at, nullptr); }
  // The same, `mine` apart (the screen still counts): it is the one the object is brought to.
  bool SpotIsFree(const tw::Vec3& at, const Character* mine) const;
  // Live objects of a Level in the sea (not being swallowed, chests apart), as last counted.
  int Alive(int level) const;
  int WashedIn() const { return _washedIn; }
  int CaughtUp() const { return _caughtUp; }  // objects the catch-up tide brought
  int Helped() const { return _helped; }      // objects brought to the player's empty screen

 private:
  struct Kind {
    std::string path;  // the template's resource path: the pool's name
    std::string name;  // the objects' name
    int level = 1;
    float scale = 1.f;
    float height = 0.f;
    int weight = 0;  // how often the map's lists name it
  };
  static constexpr int kLevels = 16;
  void Adopt();
  void Count();
  bool WashIn(int level);
  bool PickSpot(tw::Vec3& at, tw::Vec3& to) const;
  bool PickSpotNearRival(int level, tw::Vec3& at, tw::Vec3& to) const;
  void CatchUp(float dt);
  void HelpPlayer(float dt);
  // Out from `who` to the first free spot, nearer it than any other whirlpool that could swallow a
  // `level` object; `to` is where the object then drifts: to `who`, or across the player's screen.
  // With `help`, from just off the player's screen, however near it.
  bool PickSpotNear(const Character& who, int level, bool help, tw::Vec3& at, tw::Vec3& to) const;
  // An object of `level`, or the biggest Level below it that has one, resting in the pool (the sea
  // grows no bigger) or, with `fresh`, any; `level` is lowered to the one found.
  const Kind* PickResting(int& level, bool fresh = false) const;
  const Kind* PickKind(int level, bool resting) const;
  bool Place(const Kind& kind, tw::Vec3 at, tw::Vec3 to, float speed,
             tw::Ref<tw::GameObject>* placed = nullptr);
  Character* Named(const std::string& name) const;
  std::vector<Kind> _kinds;
  std::array<int, kLevels> _alive{};
  std::array<int, kLevels> _floor{};
  std::array<int, kLevels> _start{};  // objects of each Level as scattered
  float _level1Budget = 0.f;
  float _biggerBudget = 0.f;
  float _playTime = 0.f;
  bool _adopted = false;
  bool _lateSet = false;
  int _washedIn = 0;
  int _caughtUp = 0;
  int _helped = 0;
  float _catchUpBudget = 0.f;
  float _playerDry = 0.f;  // seconds the player's screen has held nothing it could swallow
  float _sinceHelp = 1e9f;
  // The catch-up tide's objects, each following its chaser while it drifts in.
  struct Tide {
    tw::Ref<tw::GameObject> object;
    tw::Ref<Character> chaser;
  };
  std::array<Tide, 4> _tide{};
  mutable std::vector<Character*> _whirlpools;  // kept: a check does not allocate
};
