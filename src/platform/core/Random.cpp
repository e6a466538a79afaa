/*
 * Produces repeatable random numbers from four 64-bit words of state. Seed fills the words, Next
 * advances them, and the range methods shape its output. The static Random calls draw from the
 * current engine's generator, so they share one sequence with code that uses that generator
 * directly.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace tw {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomGenerator::GetState(uint64_t out[4]) const {
  for (int i = 0; i < 4; ++i) out[i] = _s[i];
}
void RandomGenerator::SetState(const uint64_t in[4]) {
  for (int i = 0; i < 4; ++i) _s[i] = in[i];
}

// SplitMix advances the local seed through its reference, so the four words differ and cannot all
// be zero, a state Next would never leave.
void RandomGenerator::Seed(uint64_t seed) {
  for (auto& s : _s) s = SplitMix(seed);
}

uint64_t RandomGenerator::Next() {
  // xoshiro256**: fast, and the same sequence on every platform.
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int RandomGenerator::RangeExclusive(int min, int max) {
  // An empty range returns min without a draw, leaving the sequence where it was.
  if (max <= min) return min;
  // Widened before subtracting, as the span may exceed an int. With min -2 and max 3 the span is
  // 5, giving -2 to 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

int RandomGenerator::RangeInclusive(int min, int max) {
  if (max < min) return min;
  // The full int range gives 2^32, which still fits, so the modulus is never zero.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomGenerator::Value01() {
  // 24 random bits over 2^24 - 1 steps so that both 0 and 1 come out.
  return static_cast<float>(Next() >> 40) / 16777215.f;
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * Value01();
}

int Random::Range(int minInclusive, int maxExclusive) {
  return Generator().RangeExclusive(minInclusive, maxExclusive);
}
int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  return Generator().RangeInclusive(minInclusive, maxInclusive);
}
float Random::Range(float min, float max) {
  return Generator().Range(min, max);
}
RandomGenerator& Random::Generator() {
  return Engine::Current().random;
}

}  // namespace tw
