#pragma once
// Seeded random numbers. Whole-number draws say whether their upper bound is included;
// real draws include both ends.
#include <cstdint>

namespace tw {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // [min, max) ; returns min when the range is empty.
  int RangeExclusive(int min, int max);
  // [min, max]
  int RangeInclusive(int min, int max);
  // [min, max], both ends reachable.
  float Range(float min, float max);
  float Value01();  // [0, 1]
  // The whole state, so that a replay can go on from where a recording began.
  void GetState(uint64_t out[4]) const;
  void SetState(const uint64_t in[4]);

 private:
  uint64_t _s[4];
};

// The current engine's generator.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static int RangeInclusive(int minInclusive, int maxInclusive);
  static float Range(float min, float max);
  static RandomGenerator& Generator();
};

}  // namespace tw
