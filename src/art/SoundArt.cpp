/*
 * Synthesises the sound effects and music loops in code and returns them as 16-bit clips paired
 * with their paths. A song is a table of text patterns whose notes are rendered, cached by pitch
 * and length, and mixed with drum hits into a circular buffer. Effects are computed sample by
 * sample or laid out as short note lists played through the same tone renderer. Each float wave is
 * scaled to its own peak when it becomes a clip. Clips are drawn at once or on first read; a
 * deferred one states its length beforehand, so length functions and renderers must agree.
 */
#include "art/SoundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/Log.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // plenty for soft synth voices, and half the work

// ---------------------------------------------------------------------------------------------
// Building blocks

// Sine from a table: std::sin per sample would cost most of the start-up budget.
constexpr int kSineSize = 4096;
// The table has one entry beyond the full cycle so that interpolating from the last index can
// still read its right-hand neighbour. It is built on the first call and shared afterwards.
const std::array<float, kSineSize + 1>& SineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineSize));
    return t;
  }();
  return table;
}

// `phase` in cycles, [0, 1). Callers fetch the table once per note for speed.
inline float Sine(const float* table, float phase) {
  // Interpolates between neighbouring entries: phase 0.3 gives x = 1228.8, so the result is entry
  // 1228 plus 0.8 of the way to entry 1229. The mask below works only while the table size is a
  // power of two.
  const float x = phase * kSineSize;
  const int whole = static_cast<int>(x);
  const float f = x - static_cast<float>(whole);
  const int i = whole & (kSineSize - 1);  // a phase that rounded up to 1 reads the table's start
  return table[i] + (table[i + 1] - table[i]) * f;
}
// The drums and effects keep their phase in double. A value just under 1 can become exactly 1 when
// narrowed to float, which the masked index tolerates.
inline float Sine(double phase) {
  return Sine(SineTable().data(), static_cast<float>(phase));
}

// Skips the floor call for the usual phase still below 1. Phases here only grow from zero; a
// negative one would come back unchanged and index before the table.
inline double Wrap(double phase) {
  return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

// Softens the steps of a pulse wave so high notes do not alias into harsh tones.
inline float Blep(float t, float dt) {
  // A polynomial correction around an edge at phase 0, where t is the phase and dt the phase step
  // per sample. It goes from 0 up to 1 just before the edge and from -1 back to 0 just after it.
  // Added to a jump from -1 to 1, it makes both sides meet at 0. Outside one sample either side it
  // adds nothing.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

inline float Pulse(float phase, float dt, float width) {
  float v = phase < width ? 1.f : -1.f;
  v += Blep(phase, dt);
  // The phase measured from the falling edge, wrapped so that samples before the edge count as
  // late in the previous turn.
  float q = phase - width;
  if (q < 0.f) q += 1.f;
  v -= Blep(q, dt);
  return v - (2.f * width - 1.f);  // no DC for narrow pulses
}

// Starts at 1, reaches -1 at half a cycle and returns. Because it does not start at zero, a voice
// using it relies on its attack ramp to begin without a click.
inline float Triangle(float phase) {
  return 4.f * std::fabs(phase - 0.5f) - 1.f;
}

// Fixed-seed noise: the same hiss every run.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
  explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {
    // A xorshift step: it never reaches zero from a non-zero state, and the order and sizes of the
    // three shifts give it its long period. Changing them alters every noise-based sound.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the 32-bit range onto -1 to 1: state 1 lands next to -1 and the largest state on 1.
    return static_cast<float>(_state) * (2.f / 4294967295.f) - 1.f;
  }

 private:
  uint32_t _state;
};

// Equal temperament around note 69 at 440 Hz: twelve semitones double the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
inline double MidiToHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The coefficient a for the filter y += a * (x - y). At 22050 samples a second a 2600 Hz cutoff
// gives about 0.52; higher cutoffs approach 1, where the output simply follows the input.
inline float OnePole(double cutoffHz, int rate) {
  return static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate));
}

// A buffer of sound that wraps round: whatever rings past the end carries over into the start.
struct Loop {
  Loop(size_t length, int rate) : samples(length, 0.f), rate(rate) {}
  std::vector<float> samples;
  int rate;

  // Turns a time into an index inside the loop. The remainder is taken twice because C++ keeps the
  // sign of the dividend: with 10 samples, position -3 gives -3, then 7. An empty loop gives 0,
  // and Mix returns before using it.
  size_t Start(double seconds) const {
    const auto s = static_cast<long long>(std::llround(seconds * rate));
    const auto n = static_cast<long long>(samples.size());
    return n > 0 ? static_cast<size_t>(((s % n) + n) % n) : 0;
  }
  // Adds to what is already there, so parts can be mixed in any order. A sound longer than the
  // loop keeps going round and overlays itself.
  void Mix(double start, const std::vector<float>& sound, float gain) {
    const size_t n = samples.size();
    if (n == 0) return;
    size_t idx = Start(start);
    size_t i = 0;
    while (i < sound.size()) {
      // Copies in straight runs to avoid a modulo per sample. With a loop of 10, a start of 8 and
      // a sound of 15 samples, the runs are 2, 10 and 3.
      const size_t run = std::min(sound.size() - i, n - idx);
      for (size_t j = 0; j < run; ++j) samples[idx + j] += gain * sound[i + j];
      i += run;
      idx = 0;
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Pitched voices

enum class Wave { Sine, Triangle, Pulse };

// One synthesiser voice. The sound tables set it with designated initialisers, which must follow
// the order of the members here; anything left out keeps the default below. Reordering members
// breaks those tables.
struct Instrument {
  Wave wave = Wave::Sine;
  // The share of the cycle spent high; only the pulse wave reads it.
  float pulseWidth = 0.5f;
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // time constant of the fall to the sustain level
  float sustain = 0.7f;
  float release = 0.05f;  // linear, so every note ends at exactly zero
  // Level of a single tone before the clip is normalised, so within one song or effect it only
  // matters relative to the other voices.
  float gain = 0.3f;
  float cutoff = 0.f;        // one-pole low-pass, Hz; 0 leaves the wave bright
  float vibratoDepth = 0.f;  // semitones
  float vibratoRate = 5.5f;
  float vibratoDelay = 0.18f;
  float detuneCents = 0.f;  // a second oscillator slightly apart, for warmth
  float strike = 0.f;       // a fast-fading fourth partial: a mallet's knock
};

// Chosen at compile time, so the per-sample loop carries no branch on the wave. Only the pulse
// uses dt and width, for its edge correction.
template <Wave W>
inline float Oscillator(const float* table, float phase, float dt, float width) {
  if constexpr (W == Wave::Triangle) {
    return Triangle(phase);
  } else if constexpr (W == Wave::Pulse) {
    return Pulse(phase, dt, width);
  } else {
    return Sine(table, phase);
  }
}

inline float WrapF(float phase) {
  return phase >= 1.f ? phase - std::floor(phase) : phase;
}

// Bounds the cache key's frequency array and the chord array in RenderSong, and matches the
// highest case in RenderTonesOf. Raising it means adding cases there too.
constexpr int kMaxTones = 4;

// One note or chord at unit velocity: attack, fall to the sustain level while held, then a linear
// release to silence. A chord shares one envelope and filter, which sounds the same as separate notes.
template <Wave W, int kCount>
void RenderTonesWith(const Instrument& ins, int rate, int gateN, const double* freqs,
                     std::vector<float>& out) {
  const float* table = SineTable().data();
  // At least one sample, so the reciprocal below never divides by zero.
  const int releaseN = std::max(1, static_cast<int>(std::lround(ins.release * rate)));
  // The attack cannot outlast the gate. A note let go during its attack peaks lower and releases
  // from the level it had reached. This needs gateN to be at least 1, which GateSamples ensures.
  const int attackN = std::min(gateN, std::max(1, static_cast<int>(std::lround(ins.attack * rate))));
  const int vibratoStart = static_cast<int>(std::lround(ins.vibratoDelay * rate));
  // The second oscillator's frequency ratio: 1200 cents would be a full octave, and a few cents
  // give a slow beating.
  const float ratio2 = static_cast<float>(std::pow(2.0, ins.detuneCents / 1200.0));
  const bool detune = ins.detuneCents != 0.f;
  // Multiplying by this each sample shrinks the part above the sustain level to about 37 percent
  // after `decay` seconds. The lower bound keeps a decay of zero from dividing by zero.
  const float decayMul = static_cast<float>(std::exp(-1.0 / (std::max(ins.decay, 1e-3f) * rate)));
  // The knock fades with a fixed 35 ms time constant, whatever the instrument's own decay.
  const float strikeMul = static_cast<float>(std::exp(-1.0 / (0.035 * rate)));
  // With a coefficient of 1 the filter state equals its input, so a cutoff of 0 bypasses the
  // filter without a test in the loop.
  const float lpCoef = ins.cutoff > 0.f ? OnePole(ins.cutoff, rate) : 1.f;
  const float vibInc = ins.vibratoRate / static_cast<float>(rate);
  // The factor is ln 2 / 12, the slope of the semitone curve at zero. A depth of 0.25 bends the
  // frequency by about 1.4 percent either way; the approximation holds for such small depths.
  const float vibScale = ins.vibratoDepth * 0.05776f;  // semitones to a frequency ratio, near enough
  // Two oscillators at half level keep a detuned voice no louder than a plain one.
  const float amp = ins.gain * (detune ? 0.5f : 1.f);
  const float width = ins.pulseWidth;
  const float invAttack = 1.f / attackN;
  const float invRelease = 1.f / releaseN;
  const int total = gateN + releaseN;
  // Each tone keeps separate phases for the main oscillator, the detuned one and the struck
  // partial. All start at zero, so the same arguments give the same samples, which the note cache
  // depends on.
  float inc[kCount] = {}, phase[kCount] = {}, phase2[kCount] = {}, phase4[kCount] = {};
  for (int k = 0; k < kCount; ++k) inc[k] = static_cast<float>(freqs[k] / rate);

  out.assign(static_cast<size_t>(total), 0.f);
  float vibPhase = 0.f, strikeLevel = ins.strike, lp = 0.f, fall = 1.f, held = 0.f;
  for (int i = 0; i < total; ++i) {
    float env;
    if (i < attackN) {
      // `held` follows the envelope until the gate closes, so the release knows the level it has
      // to start from.
      env = held = static_cast<float>(i) * invAttack;
    } else if (i < gateN) {
      // `fall` is still 1 on the first sample after the attack, so the envelope starts its descent
      // from full level without a step. With a sustain of 0.6 it runs from 1 towards 0.6.
      env = held = ins.sustain + (1.f - ins.sustain) * fall;
      fall *= decayMul;
    } else {
      // Scales the last held level instead of starting from 1 or from the sustain level, so a note
      // released early in its decay does not jump.
      env = held * (1.f - static_cast<float>(i - gateN) * invRelease);
    }
    float bend = 1.f;
    // The vibrato phase only moves once the delay is over, so it starts from the sine's zero and
    // the pitch bends away without a jump.
    if (vibScale != 0.f && i > vibratoStart) {
      bend += vibScale * Sine(table, vibPhase);
      vibPhase = WrapF(vibPhase + vibInc);
    }
    const bool strike = strikeLevel > 1e-4f;
    float v = 0.f;
    for (int k = 0; k < kCount; ++k) {
      // The bend changes the step, not the phase itself, so the wave stays continuous while its
      // pitch moves. The pulse gets the bent step as well, to size its edge correction.
      const float step = inc[k] * bend;
      v += Oscillator<W>(table, phase[k], step, width);
      phase[k] = WrapF(phase[k] + step);
      if (detune) {
        v += Oscillator<W>(table, phase2[k], step * ratio2, width);
        phase2[k] = WrapF(phase2[k] + step * ratio2);
      }
      if (strike) {
        v += strikeLevel * Sine(table, phase4[k]);
        // Four times the step puts the knock two octaves above the tone, following the same
        // vibrato.
        phase4[k] = WrapF(phase4[k] + 4.f * step);
      }
    }
    // Once the level has dropped below 0.0001 the partial is no longer computed, which saves a
    // sine per tone for the rest of the note.
    if (strike) strikeLevel *= strikeMul;
    // Filtering comes before the envelope, so the filter's lag cannot smear the release past the
    // end of the buffer. The envelope is zero at the first sample, so every note also starts from
    // silence.
    lp += lpCoef * (v - lp);
    out[static_cast<size_t>(i)] = lp * env * amp;
  }
}

// Turns the run-time tone count into a template argument. A count outside 1 to 4 is logged and
// leaves `out` empty, because RenderTones cleared it; mixing an empty note adds nothing.
template <Wave W>
void RenderTonesOf(const Instrument& ins, int rate, int gateN, const double* freqs, int count,
                   std::vector<float>& out) {
  // The tone count is fixed at compile time so the per-tone state lives in registers.
  switch (count) {
    case 1:
      RenderTonesWith<W, 1>(ins, rate, gateN, freqs, out);
      break;
    case 2:
      RenderTonesWith<W, 2>(ins, rate, gateN, freqs, out);
      break;
    case 3:
      RenderTonesWith<W, 3>(ins, rate, gateN, freqs, out);
      break;
    case 4:
      RenderTonesWith<W, 4>(ins, rate, gateN, freqs, out);
      break;
    default:
      tw::Log::Warn("SoundArt: a chord of " + std::to_string(count) + " tones");
      break;
  }
}

int GateSamples(double gate, int rate) {
  return std::max(1, static_cast<int>(std::lround(gate * rate)));
}

// Picks the template for the wave, so the choice is made once per note and not once per sample.
// The buffer is overwritten, which lets callers reuse one vector for many notes.
void RenderTones(const Instrument& ins, int rate, int gateN, const double* freqs, int count,
                 std::vector<float>& out) {
  out.clear();
  switch (ins.wave) {
    case Wave::Triangle:
      RenderTonesOf<Wave::Triangle>(ins, rate, gateN, freqs, count, out);
      break;
    case Wave::Pulse:
      RenderTonesOf<Wave::Pulse>(ins, rate, gateN, freqs, count, out);
      break;
    case Wave::Sine:
      RenderTonesOf<Wave::Sine>(ins, rate, gateN, freqs, count, out);
      break;
  }
}

// A song repeats the same notes many times; each distinct one is drawn once and mixed in where it
// falls. This keeps start-up quick.
class NoteCache {
 public:
  // Returns the cached note, drawing it on the first request. The reference lasts only until the
  // next call, because a growing list moves its entries, so mix it before asking for another. The
  // sample rate is not part of the key: one cache must serve one rate.
  const std::vector<float>& Get(const Instrument& ins, int rate, double gate, const double* freqs,
                                int count) {
    Entry key;
    key.instrument = &ins;
    // Compared as whole samples, so gates that differ only by floating-point error at different
    // places in the song still match.
    key.gateN = GateSamples(gate, rate);
    key.count = std::clamp(count, 0, kMaxTones);
    // Unused slots stay zero, which lets the whole arrays be compared. Frequencies are compared
    // exactly, which works because the same note number always yields the same double.
    std::copy(freqs, freqs + key.count, key.freqs.begin());
    for (const Entry& e : _entries) {
      if (e.instrument == key.instrument && e.gateN == key.gateN && e.count == key.count &&
          e.freqs == key.freqs) {
        return e.samples;
      }
    }
    RenderTones(ins, rate, key.gateN, key.freqs.data(), key.count, key.samples);
    _entries.push_back(std::move(key));
    return _entries.back().samples;
  }

 private:
  struct Entry {
    // Not owned and compared by address only: the instrument must outlive the cache and keep its
    // settings meanwhile.
    const Instrument* instrument = nullptr;
    int gateN = 0;
    int count = 0;
    std::array<double, kMaxTones> freqs{};
    std::vector<float> samples;
  };
  std::vector<Entry> _entries;  // a few dozen a song: a list is quicker than hashing
};

// ---------------------------------------------------------------------------------------------
// Drums. Each starts from silence and fades to exactly zero.

float EndFade(int i, int length, int fadeN) {
  // A closing ramp to multiply in. With a fade of 220 samples the factor is 1 while 220 or more
  // remain, then drops by 1/220 a sample, ending at 1/220 on the last one.
  const int left = length - i;
  return left < fadeN ? static_cast<float>(left) / fadeN : 1.f;
}

// A sine whose pitch drops quickly under a slower loudness decay of 70 ms; the drop is what makes
// it sound struck.
std::vector<float> RenderKick(int rate) {
  const int length = static_cast<int>(0.22 * rate);
  const int attackN = static_cast<int>(0.002 * rate);
  const float ampMul = static_cast<float>(std::exp(-1.0 / (0.07 * rate)));
  const double sweepMul = std::exp(-1.0 / (0.025 * rate));
  std::vector<float> out(static_cast<size_t>(length));
  double phase = 0.0, sweep = 1.0;
  float amp = 1.f;
  for (int i = 0; i < length; ++i) {
    // Falls from 148 Hz towards 48 Hz, passing about 85 Hz after 25 ms.
    const double freq = 48.0 + 100.0 * sweep;
    const float attack = i < attackN ? static_cast<float>(i) / attackN : 1.f;
    out[static_cast<size_t>(i)] = amp * attack * EndFade(i, length, rate / 100) * Sine(phase);
    // The phase is accumulated because the frequency keeps changing; multiplying time by the
    // current frequency would make the wave jump.
    phase = Wrap(phase + freq / rate);
    sweep *= sweepMul;
    amp *= ampMul;
  }
  return out;
}

// Noise through a high-pass (snare, hats) and a low-pass (shaker body), with a short body tone.
struct HitShape {
  // The three times are in seconds. The decay is a time constant and starts counting when the
  // attack ends.
  float length;
  float attack;
  float decay;
  float highPass;  // Hz
  float lowPass;   // Hz, 0 for none
  float toneHz;    // 0 for none
  float toneGain;
};

// The same seed gives the same hit, and another seed a different take of the same shape.
std::vector<float> RenderHit(const HitShape& shape, int rate, uint32_t seed) {
  const int length = static_cast<int>(shape.length * rate);
  const int attackN = std::max(1, static_cast<int>(shape.attack * rate));
  const float ampMul = static_cast<float>(std::exp(-1.0 / (shape.decay * rate)));
  const float toneMul = static_cast<float>(std::exp(-1.0 / (0.04 * rate)));
  const float hp = OnePole(shape.highPass, rate);
  const float lpCoef = shape.lowPass > 0.f ? OnePole(shape.lowPass, rate) : 1.f;
  std::vector<float> out(static_cast<size_t>(length));
  Noise noise(seed);
  float amp = 1.f, tone = shape.toneGain, hpState = 0.f, lp = 0.f;
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    const float x = noise.Next();
    // The high-pass is the input minus a slow follower of it; the optional low-pass then smooths
    // what is left.
    hpState += hp * (x - hpState);
    lp += lpCoef * ((x - hpState) - lp);
    float v = lp;
    if (shape.toneHz > 0.f) {
      // The tone joins after the filters. The snare's 190 Hz body would otherwise be mostly lost
      // in its own 900 Hz high-pass.
      v += tone * Sine(phase);
      tone *= toneMul;
      phase = Wrap(phase + shape.toneHz / rate);
    }
    const float attack = i < attackN ? static_cast<float>(i) / attackN : 1.f;
    // The decay waits for the attack to finish, so a slow attack such as the shaker's 12 ms still
    // reaches full level.
    if (i >= attackN) amp *= ampMul;
    out[static_cast<size_t>(i)] = amp * attack * EndFade(i, length, rate / 200) * v;
  }
  return out;
}

// The values are positional, in the order of HitShape. The snare is the only shape with a body
// tone.
constexpr HitShape kSnare{0.16f, 0.001f, 0.05f, 900.f, 0.f, 190.f, 0.6f};
constexpr HitShape kHat{0.05f, 0.001f, 0.012f, 5000.f, 0.f, 0.f, 0.f};
// The slow attack and the added 7000 Hz low-pass make this a soft swish where the hat is a sharp
// tick.
constexpr HitShape kShaker{0.09f, 0.012f, 0.025f, 2500.f, 7000.f, 0.f, 0.f};

// ---------------------------------------------------------------------------------------------
// Songs: a chord per bar (or two), a melody, and sixteen-step patterns for the other parts.

struct Chord {
  // From 0 for C up to 11 for B.
  int root = 0;  // pitch class
  // Holds at least three steps in semitones above the root. The bass reads the third and fifth
  // without checking the size, so every chord kind must keep that minimum.
  std::vector<int> intervals{0, 4, 7};
};

// Reads a letter and an optional # or b, and leaves `pos` just after them for the caller to read
// an octave or chord kind. Returns -1 without moving when there is no note letter.
int PitchClass(const std::string& s, size_t& pos) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G') return -1;
  int pc = kLetters[s[pos] - 'A'];
  ++pos;
  if (pos < s.size() && s[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < s.size() && s[pos] == 'b') {
    --pc;
    ++pos;
  }
  // Adding 12 keeps a lowered C positive: Cb gives -1, then 11. A raised B wraps the other way,
  // from 12 to 0.
  return (pc + 12) % 12;
}

// Falls back and never fails: an unreadable root gives C major, an unknown ending gives a major
// chord on the root that was read, and both are logged.
Chord ParseChord(const std::string& name) {
  Chord chord;
  size_t pos = 0;
  const int pc = PitchClass(name, pos);
  if (pc < 0) {
    tw::Log::Warn("SoundArt: bad chord '" + name + "'");
    return chord;
  }
  chord.root = pc;
  const std::string kind = name.substr(pos);
  if (kind == "m") {
    chord.intervals = {0, 3, 7};
  } else if (kind == "7") {
    chord.intervals = {0, 4, 7, 10};
  } else if (kind == "maj7") {
    chord.intervals = {0, 4, 7, 11};
  } else if (kind == "m7") {
    chord.intervals = {0, 3, 7, 10};
  } else if (!kind.empty()) {
    tw::Log::Warn("SoundArt: bad chord '" + name + "'");
  }
  return chord;
}

struct Song {
  const char* name;
  double bpm;
  // The chord list is repeated to fill these bars, whereas the melody has to supply sixteen steps
  // for each of them.
  int bars;
  std::vector<std::vector<std::string>> chords;  // per bar; two chords split the bar
  const char* melody;                            // "E5:2 G5:2 -:4 ..." (lengths in sixteenths, "-" rests)
  Instrument lead;
  Instrument bass;
  Instrument comp;
  // Uses the same numbering as the melody, where C4 is note 60. Roots from G upwards sound one
  // octave lower than this suggests.
  int bassOctave;
  int compOctave;
  // Sixteen steps a bar, then the last bar's own steps, which leave the loop's end quiet.
  // Bass: R root, 3 third, 5 fifth, 7 seventh (or octave), O octave, - silence.
  const char* bassSteps;
  // In bass and accompaniment strings a dot lets the event before it run on, up to a cap, while a
  // dash cuts it short. Neither starts a note.
  const char* bassEnd;
  // Accompaniment: x the whole chord, 0-7 one chord tone climbing from the root, - silence.
  const char* compSteps;
  const char* compEnd;
  // Drums: x a hit, o a soft one.
  const char* kick;
  // In drum strings only a dot is a rest: any other character sounds, and `o` is the quieter one.
  const char* kickEnd;
  const char* snare;
  const char* snareEnd;
  const char* hat;
  const char* hatEnd;
  const char* shaker;
  const char* shakerEnd;
  float kickGain;
  float snareGain;
  float hatGain;
  float shakerGain;
  // At 80 beats a minute a sixteenth lasts 0.1875 s, so 0.22 delays the odd ones by about 41 ms.
  float swing;     // how late the off sixteenths fall, in sixteenths
  float echoGain;  // one echo of the lead, a dotted eighth later
  float peak;      // loudest sample as a fraction of full scale
  // The snare uses this seed and the two hat and two shaker takes use the next four, so songs need
  // seeds at least five apart to avoid sharing noise.
  uint32_t seed;
};

// The bar's sixteen steps; a pattern of another length would be read past its end, so it rests instead.
const char* BarPattern(const Song& song, const char* body, const char* end, int bar) {
  // Only the last bar takes the ending. The result always has sixteen characters, which lets
  // RenderSong and EventLength index it without further checks; a null pattern also becomes a bar
  // of rests.
  const char* pattern = bar == song.bars - 1 ? end : body;
  if (pattern && std::char_traits<char>::length(pattern) == 16) return pattern;
  tw::Log::Warn(std::string("SoundArt: a pattern in ") + song.name + " is not sixteen steps");
  return "................";
}

// Steps until the next event in the bar (or its end), at most `cap`.
int EventLength(const char* pattern, int step, int cap) {
  // In "R.....5.R...O.5." the first R could last 6 steps but a cap of 4 shortens it to 4, while
  // the 5 lasts 2. Events never run over the bar line.
  int len = 1;
  while (step + len < 16 && pattern[step + len] == '.') ++len;
  return std::min(len, cap);
}

// Samples in one time through the loop; 0 for a song that cannot be played.
size_t SongLength(const Song& song) {
  // Written as a negation so that a tempo that is not a number is rejected along with zero and
  // negative ones.
  if (song.bars <= 0 || !(song.bpm > 0.0) || song.chords.empty()) return 0;
  const double stepSec = 60.0 / song.bpm / 4.0;
  // Eight bars at 126 beats a minute are 128 steps of about 0.119 s, which makes 336000 samples. A
  // deferred clip announces this figure, and RenderSong sizes its buffer with the same function.
  return static_cast<size_t>(std::llround(song.bars * 16 * stepSec * kMusicRate));
}

// Lays the melody over the whole loop first, then walks the bars step by step for bass,
// accompaniment and drums. Everything is added into one loop buffer, so tails at the end ring into
// the beginning and the repeat has no seam.
std::vector<float> RenderSong(const Song& song) {
  if (SongLength(song) == 0) {
    tw::Log::Warn(std::string("SoundArt: ") + song.name + " has no bars, tempo or chords");
    return {};
  }
  const double stepSec = 60.0 / song.bpm / 4.0;
  const size_t length = SongLength(song);
  Loop mix(length, kMusicRate);
  NoteCache notes;
  // Each drum sound is drawn once here and then mixed in wherever a pattern calls for it.
  const std::vector<float> kick = RenderKick(kMusicRate);
  const std::vector<float> snare = RenderHit(kSnare, kMusicRate, song.seed);
  // Two takes of each light hit, alternated, so the ticking does not sound stamped out.
  const std::vector<float> hats[2] = {RenderHit(kHat, kMusicRate, song.seed + 1),
                                      RenderHit(kHat, kMusicRate, song.seed + 2)};
  const std::vector<float> shakers[2] = {RenderHit(kShaker, kMusicRate, song.seed + 3),
                                         RenderHit(kShaker, kMusicRate, song.seed + 4)};
  // The lead's echo wraps round the loop too, landing where it would on the next time through.
  const double echoDelay = 3 * stepSec;
  // Turns a step counted from the start of the song into seconds, pushing odd steps late by the
  // swing. Lengths are taken as differences of two such times, so a note still ends where the
  // swung next step begins. With a step of 0.1875 s and swing 0.22, step 1 falls at about 0.229 s.
  auto stepTime = [&](int absoluteStep) {
    return absoluteStep * stepSec + ((absoluteStep & 1) ? song.swing * stepSec : 0.0);
  };

  // Melody.
  {
    const std::string text = song.melody;
    int step = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && text[pos] == ' ') ++pos;
      if (pos >= text.size()) break;
      // The last token has no space after it: find returns npos, and the minimum turns that into
      // the end of the text.
      const size_t tokenEnd = std::min(text.find(' ', pos), text.size());
      const std::string token = text.substr(pos, tokenEnd - pos);
      pos = tokenEnd;
      const size_t colon = token.find(':');
      // A missing colon or an unreadable number both give 0, which the check below rejects.
      const int steps = colon == std::string::npos ? 0 : std::atoi(token.c_str() + colon + 1);
      if (steps <= 0) {
        tw::Log::Warn(std::string("SoundArt: bad note '") + token + "' in " + song.name);
        // A token without a usable length does not advance the step count, so everything after it
        // moves earlier and the total checked after the loop comes out short.
        continue;
      }
      if (token[0] != '-') {
        size_t p = 0;
        const int pc = PitchClass(token, p);
        // For "F#5:2" PitchClass stops at index 2, before the colon at 3, and atoi reads the 5 up
        // to the colon. With no characters between the two the octave becomes -1 and the note is
        // refused.
        const int octave = p < colon ? std::atoi(token.c_str() + p) : -1;
        if (pc < 0 || octave < 1 || octave > 8) {
          tw::Log::Warn(std::string("SoundArt: bad note '") + token + "' in " + song.name);
        } else {
          // Holding 92 percent of the time leaves room for the release and keeps repeated notes
          // apart.
          const double gate = (stepTime(step + steps) - stepTime(step)) * 0.92;
          // A5 is 12 * 6 + 9 = 81, which is 880 Hz.
          const double freq = MidiToHz(12 * (octave + 1) + pc);
          const auto& note = notes.Get(song.lead, kMusicRate, gate, &freq, 1);
          mix.Mix(stepTime(step), note, 1.f);
          // The echo reuses the same rendered note, so the reference from the cache must stay
          // valid through both mixes; no other note may be fetched in between.
          if (song.echoGain > 0.f) mix.Mix(stepTime(step) + echoDelay, note, song.echoGain);
        }
      }
      // Rests and notes with a bad pitch still take up their time, so a single wrong letter does
      // not shift the rest of the tune.
      step += steps;
    }
    // Only logged: a short melody leaves silence, and notes past the end wrap round on top of the
    // opening.
    if (step != song.bars * 16) {
      tw::Log::Warn(std::string("SoundArt: melody of ") + song.name + " is " + std::to_string(step) +
                    " steps, not " + std::to_string(song.bars * 16));
    }
  }

  for (int bar = 0; bar < song.bars; ++bar) {
    const auto& names = song.chords[static_cast<size_t>(bar) % song.chords.size()];
    std::vector<Chord> chords;
    for (const auto& name : names) chords.push_back(ParseChord(name));
    // A bar with no chord names gets the default C major, so the lookup by step below always has
    // something to index.
    if (chords.empty()) chords.emplace_back();
    const char* bassPattern = BarPattern(song, song.bassSteps, song.bassEnd, bar);
    const char* compPattern = BarPattern(song, song.compSteps, song.compEnd, bar);
    const char* kickPattern = BarPattern(song, song.kick, song.kickEnd, bar);
    const char* snarePattern = BarPattern(song, song.snare, song.snareEnd, bar);
    const char* hatPattern = BarPattern(song, song.hat, song.hatEnd, bar);
    const char* shakerPattern = BarPattern(song, song.shaker, song.shakerEnd, bar);
    for (int s = 0; s < 16; ++s) {
      const int at = bar * 16 + s;
      // Shares the sixteen steps evenly: with two chords, steps 0 to 7 give index 0 and steps 8 to
      // 15 give index 1.
      const Chord& chord = chords[static_cast<size_t>(s) * chords.size() / 16];
      // Keep voicings in one comfortable octave rather than climbing with the root.
      const int root = chord.root >= 7 ? chord.root - 12 : chord.root;

      const char b = bassPattern[s];
      if (b != '.' && b != '-') {
        // R keeps this zero, and so does any letter the lines below do not know, which then plays
        // the root.
        int interval = 0;
        if (b == '3') interval = chord.intervals[1];
        if (b == '5') interval = chord.intervals[2];
        // A chord without a seventh answers with the octave.
        if (b == '7') interval = chord.intervals.size() > 3 ? chord.intervals[3] : 12;
        if (b == 'O') interval = 12;
        const int len = EventLength(bassPattern, s, 4);
        const double gate = (stepTime(at + len) - stepTime(at)) * 0.85;
        // For a G chord with bass octave 3 the root is 7 - 12 = -5, giving 48 - 5 = 43; its fifth
        // is note 50.
        const double freq = MidiToHz(12 * (song.bassOctave + 1) + root + interval);
        mix.Mix(stepTime(at), notes.Get(song.bass, kMusicRate, gate, &freq, 1), 1.f);
      }

      const char c = compPattern[s];
      if (c != '.' && c != '-') {
        // Chord stabs are short; single tones may ring into the next step.
        const int len = EventLength(compPattern, s, c == 'x' ? 2 : 3);
        const double gate = (stepTime(at + len) - stepTime(at)) * 0.9;
        const int base = 12 * (song.compOctave + 1) + root;
        if (c == 'x') {
          double freqs[kMaxTones];
          int count = 0;
          for (int interval : chord.intervals) {
            // Further chord tones are dropped at the array's limit; the chord kinds parsed here
            // have at most four.
            if (count < kMaxTones) freqs[count++] = MidiToHz(base + interval);
          }
          // Whole chords are mixed a little lower than single tones because several notes sound at
          // once.
          mix.Mix(stepTime(at), notes.Get(song.comp, kMusicRate, gate, freqs, count), 0.8f);
        } else if (c >= '0' && c <= '7') {
          const auto k = static_cast<size_t>(c - '0');
          const size_t n = chord.intervals.size();
          // Digits past the chord's size go on an octave up. On a four-note chord, 4 is the root
          // plus 12; on a triad it is the third plus 12.
          const int interval = chord.intervals[k % n] + 12 * static_cast<int>(k / n);
          const double freq = MidiToHz(base + interval);
          mix.Mix(stepTime(at), notes.Get(song.comp, kMusicRate, gate, &freq, 1), 1.f);
        }
      }

      // Picks up the current step and time by reference, so it serves all four drums of this step.
      auto hit = [&](const char* pattern, const std::vector<float>& sound, float gain) {
        if (pattern[s] != '.') mix.Mix(stepTime(at), sound, gain * (pattern[s] == 'o' ? 0.55f : 1.f));
      };
      hit(kickPattern, kick, song.kickGain);
      hit(snarePattern, snare, song.snareGain);
      // Halving the step first switches takes every eighth note: steps 0, 2 and 4 use takes 0, 1
      // and 0. Using the step's own parity would give hits on even steps the same take each time.
      hit(hatPattern, hats[at / 2 % 2], song.hatGain);
      hit(shakerPattern, shakers[at / 2 % 2], song.shakerGain);
    }
  }

  // The samples are a member of a local object, which a plain return would copy, so they are moved
  // out explicitly.
  return std::move(mix.samples);
}

// ---------------------------------------------------------------------------------------------
// Effects, each drawn sample by sample at the effect rate.

// Each effect's length in samples, known without drawing it.
size_t ClickLength() {
  // The fraction is cut off: 0.045 s is 1984.5 samples and gives 1984. The renderer takes its size
  // from here, so the announced and drawn lengths cannot drift apart.
  return static_cast<size_t>(static_cast<int>(0.045 * kEffectRate));
}
size_t CoinLength() {
  return static_cast<size_t>(static_cast<int>(0.55 * kEffectRate));
}
// Seconds between the starts of neighbouring notes; the length and the renderer both use it.
constexpr double kUpgradeSpacing = 0.07;
constexpr int kUpgradeNotes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
size_t UpgradeLength() {
  // The last note and its release fit in the tail, so nothing wraps round to the start.
  const double total = kUpgradeSpacing * (static_cast<int>(std::size(kUpgradeNotes)) - 1) + 0.5;
  // The last note starts at 0.28 s, is held for 0.3 s and takes 0.15 s to release, ending at 0.73
  // s, within the 0.78 s total. A longer final gate or release needs a longer tail.
  return static_cast<size_t>(total * kEffectRate) + 1;
}
size_t CountdownLength() {
  return static_cast<size_t>(static_cast<int>(0.17 * kEffectRate));
}
size_t DevourLength() {
  return static_cast<size_t>(static_cast<int>(0.42 * kEffectRate));
}

// A short sine body with a burst of filtered noise on top. The noise fades with a 2 ms constant
// and the body with 9 ms, so the noise is heard only as the initial tick.
std::vector<float> RenderClick() {
  const int n = static_cast<int>(ClickLength());
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(7);
  double phase = 0.0;
  float lp = 0.f;
  const float lpCoef = OnePole(3000.0, kEffectRate);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    // The pitch slides from 1200 Hz down towards 700 Hz within a few hundredths of a second.
    const double freq = 700.0 + 500.0 * std::exp(-t / 0.01);
    // A rise over 0.6 ms, about 26 samples: still sharp to the ear, but without a jump from
    // silence.
    const float attack = std::min(1.f, static_cast<float>(t / 0.0006));
    lp += lpCoef * (noise.Next() - lp);
    const float body = static_cast<float>(std::exp(-t / 0.009)) * Sine(phase);
    const float tick = static_cast<float>(std::exp(-t / 0.002)) * lp;
    out[static_cast<size_t>(i)] = attack * EndFade(i, n, kEffectRate / 200) * (0.8f * body + 0.6f * tick);
    phase = Wrap(phase + freq / kEffectRate);
  }
  return out;
}

// A bright, slightly bell-like tone: a few harmonics and an inharmonic shimmer that fades first.
// `cycles` is unwrapped so the inharmonic partial stays continuous.
float Ding(double cycles, double t) {
  // Wrapping happens after the multiplication. Had `cycles` been wrapped first, the 4.2 partial
  // would jump by a fifth of a cycle at every turn of the fundamental.
  auto partial = [cycles](double ratio) {
    const double c = cycles * ratio;
    return Sine(c - std::floor(c));
  };
  const float shimmer = static_cast<float>(std::exp(-t / 0.06));
  return partial(1.0) + 0.35f * partial(2.0) + 0.18f * partial(3.0) + 0.22f * shimmer * partial(4.2);
}

// Two bells in a row. The first is faded out over 12 ms after the second has begun, so the change
// of note has neither a gap nor a click.
std::vector<float> RenderCoin() {
  const int n = static_cast<int>(CoinLength());
  std::vector<float> out(static_cast<size_t>(n));
  const double first = MidiToHz(83), second = MidiToHz(88);  // B5 then E6
  const double split = 0.075;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    float v = 0.f;
    if (t < split + 0.012) {
      const double fadeIn = std::min(1.0, t / 0.001);
      const double fadeOut = t < split ? 1.0 : 1.0 - (t - split) / 0.012;
      v += static_cast<float>(0.8 * fadeIn * fadeOut) * Ding(first * t, t);
    }
    if (t >= split) {
      // The second bell counts time from its own start, so its phase, rise and shimmer all begin
      // afresh.
      const double u = t - split;
      const double env = std::min(1.0, u / 0.001) * std::exp(-u / 0.16);
      v += static_cast<float>(env) * Ding(second * u, u);
    }
    // The second bell is still at about 5 percent when the clip ends, since exp(-0.475 / 0.16) is
    // near 0.05. The 25 ms fade keeps that from being cut off audibly.
    out[static_cast<size_t>(i)] = v * EndFade(i, n, kEffectRate / 40);
  }
  return out;
}

// A rising arpeggio in which every note is played by two voices together, one plucked and one
// sustained. Both go through the same scratch buffer, so each is mixed before the next is drawn.
std::vector<float> RenderUpgrade() {
  const double spacing = kUpgradeSpacing;
  const int* notes = kUpgradeNotes;
  const int count = static_cast<int>(std::size(kUpgradeNotes));
  Loop out(UpgradeLength(), kEffectRate);
  Instrument pluck{.wave = Wave::Pulse,
                   .pulseWidth = 0.5f,
                   .attack = 0.003f,
                   .decay = 0.12f,
                   .sustain = 0.25f,
                   .release = 0.06f,
                   .gain = 0.35f,
                   .cutoff = 4000.f};
  Instrument shine{.wave = Wave::Triangle,
                   .attack = 0.004f,
                   .decay = 0.2f,
                   .sustain = 0.5f,
                   .release = 0.15f,
                   .gain = 0.5f,
                   .cutoff = 5000.f,
                   .vibratoDepth = 0.25f,
                   .vibratoRate = 7.f,
                   .vibratoDelay = 0.08f};
  std::vector<float> tone;
  for (int i = 0; i < count; ++i) {
    const double start = spacing * i;
    const bool last = i == count - 1;
    const double freq = MidiToHz(notes[i]);
    // Earlier notes are held for 1.6 times the spacing, 0.112 s against 0.07 s, and so overlap the
    // next one; the last is held longer.
    RenderTones(pluck, kEffectRate, GateSamples(last ? 0.25 : spacing * 1.6, kEffectRate), &freq, 1, tone);
    out.Mix(start, tone, 1.f);
    RenderTones(shine, kEffectRate, GateSamples(last ? 0.3 : spacing * 1.2, kEffectRate), &freq, 1, tone);
    // The sustained voice stays in the background until the final note, where it comes up to full
    // level.
    out.Mix(start, tone, last ? 1.f : 0.6f);
  }
  return std::move(out.samples);
}

// A steady beep made of a sine with a softened square wave underneath for edge.
std::vector<float> RenderCountdown() {
  const int n = static_cast<int>(CountdownLength());
  std::vector<float> out(static_cast<size_t>(n));
  const double freq = MidiToHz(81);  // A5: clear over music without being shrill
  double phase = 0.0;
  float lp = 0.f;
  const float lpCoef = OnePole(2500.0, kEffectRate);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const float attack = std::min(1.f, static_cast<float>(t / 0.003));
    // Full until 0.11 s, then linear down to zero at 0.17 s, which is exactly the clip's length.
    // That is why no closing fade is applied here; a change of either time must keep the sum equal
    // to the length.
    const float hold = t < 0.11 ? 1.f : static_cast<float>(std::max(0.0, 1.0 - (t - 0.11) / 0.06));
    const double dt = freq / kEffectRate;
    lp += lpCoef * (Pulse(static_cast<float>(phase), static_cast<float>(dt), 0.5f) - lp);
    out[static_cast<size_t>(i)] = attack * hold * (0.7f * Sine(phase) + 0.35f * lp);
    phase = Wrap(phase + dt);
  }
  return out;
}

// Three layers with their own time windows: a falling gulp, a rising bubble that overlaps its end
// by 30 ms, and a noise swoosh under the whole clip.
std::vector<float> RenderDevour() {
  const int n = static_cast<int>(DevourLength());
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(99);
  double gulpPhase = 0.0, bubblePhase = 0.0;
  float low = 0.f, band = 0.f;  // state-variable filter for the swoosh
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    float v = 0.f;
    // The gulp: a round tone sliding down as it is swallowed.
    if (t < 0.16) {
      // Slides from 550 Hz to about 185 Hz by the end of its 0.16 s.
      const double freq = 170.0 + 380.0 * std::exp(-t / 0.05);
      // The half sine is back at zero at 0.16 s, exactly where this branch stops running, so the
      // layer ends without a click.
      const double env = std::min(1.0, t / 0.004) * std::sin(kPi * t / 0.16);
      v += static_cast<float>(0.9 * env) * Sine(gulpPhase);
      gulpPhase = Wrap(gulpPhase + freq / kEffectRate);
    }
    // A bubble after it, rising as bubbles do.
    if (t >= 0.13 && t < 0.25) {
      const double u = t - 0.13;
      const double freq = 320.0 * (1.0 + 6.0 * u);
      // Also zero at both ends of its window; squaring it below makes the bubble swell and vanish
      // more gently. Its pitch climbs from 320 Hz to about 550 Hz.
      const double env = std::sin(kPi * u / 0.12);
      v += static_cast<float>(0.55 * env * env) * Sine(bubblePhase);
      bubblePhase = Wrap(bubblePhase + freq / kEffectRate);
    }
    // Water rushing past: noise through a resonant band sweeping down.
    const double centre = 400.0 + 2200.0 * std::exp(-t / 0.1);
    // The tuning coefficient of the filter, about 0.37 at the starting centre of 2600 Hz. It is
    // recomputed per sample because the centre keeps falling.
    const float f = static_cast<float>(2.0 * std::sin(kPi * centre / kEffectRate));
    // The order of these three lines matters: the high output uses last sample's low and band,
    // then band is updated, then low from the new band. The 0.35 is the damping; a smaller value
    // would make the band ring more.
    const float high = noise.Next() - low - 0.35f * band;
    band += f * high;
    low += f * band;
    const double swoosh = std::min(1.0, t / 0.03) * std::exp(-t / 0.12);
    v += static_cast<float>(0.18 * swoosh) * band;
    out[static_cast<size_t>(i)] = v * EndFade(i, n, kEffectRate / 50);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Moments of the match and of spending: short phrases of plucked and bell tones over a little
// noise. Each is laid out as a list of notes so its length is known before it is drawn.

struct PhraseNote {
  double at;    // seconds from the start
  int midi;     // 0: no tone (the noise alone)
  double gate;  // seconds held
  // Multiplies the voice's own gain, so it shapes the accents within the phrase.
  float gain;
};

struct Phrase {
  // Not owned: points at one of the static note tables, which must outlive the phrase.
  const PhraseNote* notes;
  int count;
  Instrument voice;
  double tail;  // seconds after the last note's gate, for its release to ring out
};

// Takes the latest end over all notes, not that of the last in the list, so notes may be listed in
// any order. The purchase phrase ends its last gate at 0.38 s and adds 0.12 s release and 0.15 s
// tail, 0.65 s in all.
size_t PhraseLength(const Phrase& p) {
  double end = 0.0;
  for (int i = 0; i < p.count; ++i) end = std::max(end, p.notes[i].at + p.notes[i].gate);
  return static_cast<size_t>((end + p.voice.release + p.tail) * kEffectRate) + 1;
}

// Draws each note and adds it at its start time. Unlike a song nothing wraps: samples past the end
// are dropped.
std::vector<float> RenderPhrase(const Phrase& p) {
  const size_t n = PhraseLength(p);
  std::vector<float> out(n, 0.f);
  std::vector<float> tone;
  for (int i = 0; i < p.count; ++i) {
    const PhraseNote& note = p.notes[i];
    // A silent entry still counts towards the phrase's length.
    if (note.midi <= 0) continue;
    const double freq = MidiToHz(note.midi);
    RenderTones(p.voice, kEffectRate, GateSamples(note.gate, kEffectRate), &freq, 1, tone);
    const auto start = static_cast<size_t>(std::llround(note.at * kEffectRate));
    for (size_t j = 0; j < tone.size() && start + j < n; ++j) out[start + j] += note.gain * tone[j];
  }
  const int len = static_cast<int>(n);
  // One fade of 10 ms over the finished sum, so overlapping notes all close together.
  for (int i = 0; i < len; ++i) out[static_cast<size_t>(i)] *= EndFade(i, len, kEffectRate / 100);
  return out;
}

// A bell voice for rewards, a duller plucked one for losses and warnings.
constexpr Instrument kBell{.wave = Wave::Sine,
                           .attack = 0.002f,
                           .decay = 0.18f,
                           .sustain = 0.2f,
                           .release = 0.12f,
                           .gain = 0.5f,
                           .strike = 0.5f};
constexpr Instrument kPluck{.wave = Wave::Pulse,
                            .pulseWidth = 0.35f,
                            .attack = 0.003f,
                            .decay = 0.1f,
                            .sustain = 0.3f,
                            .release = 0.06f,
                            .gain = 0.35f,
                            .cutoff = 2600.f};
// The vibrato starts after 0.15 s, so the short notes, held for 0.06 to 0.1 s, can only catch it
// in their release while a long closing note wavers clearly.
constexpr Instrument kHorn{.wave = Wave::Triangle,
                           .attack = 0.012f,
                           .decay = 0.25f,
                           .sustain = 0.7f,
                           .release = 0.12f,
                           .gain = 0.45f,
                           .cutoff = 3800.f,
                           .vibratoDepth = 0.2f,
                           .vibratoRate = 6.f,
                           .vibratoDelay = 0.15f};

// Being swallowed: a falling, dull three-note slide.
constexpr PhraseNote kSwallowedNotes[] = {{0.0, 67, 0.12, 1.f}, {0.11, 63, 0.12, 1.f}, {0.22, 58, 0.34, 1.f}};
// Swallowing a rival: a punchy rising fifth and octave.
constexpr PhraseNote kKillNotes[] = {{0.0, 72, 0.07, 0.9f}, {0.06, 79, 0.07, 0.9f}, {0.12, 84, 0.28, 1.f}};
// A size step: a quick climbing major arpeggio.
constexpr PhraseNote kSizeUpNotes[] = {
    {0.0, 67, 0.06, 0.8f}, {0.05, 71, 0.06, 0.8f}, {0.1, 74, 0.06, 0.8f}, {0.15, 79, 0.3, 1.f}};
// A chest: sparkling high bells.
constexpr PhraseNote kChestNotes[] = {
    {0.0, 84, 0.08, 0.8f}, {0.07, 88, 0.08, 0.8f}, {0.14, 91, 0.08, 0.8f}, {0.21, 96, 0.35, 1.f}};
// Thirty seconds left: two alert pairs.
constexpr PhraseNote kWarningNotes[] = {
    {0.0, 76, 0.1, 1.f}, {0.13, 72, 0.1, 1.f}, {0.3, 76, 0.1, 1.f}, {0.43, 72, 0.16, 1.f}};
// The results: a short fanfare.
constexpr PhraseNote kResultsNotes[] = {{0.0, 67, 0.1, 0.8f},  {0.12, 72, 0.1, 0.8f}, {0.24, 76, 0.1, 0.8f},
                                        {0.36, 79, 0.2, 0.9f}, {0.58, 76, 0.1, 0.7f}, {0.7, 79, 0.45, 1.f}};
// A purchase: two coin bells, the second higher.
constexpr PhraseNote kPurchaseNotes[] = {{0.0, 88, 0.05, 0.8f}, {0.08, 93, 0.3, 1.f}};
// An island build: two knocks and a bright chord climbing out of them.
constexpr PhraseNote kBuildNotes[] = {{0.0, 48, 0.05, 1.f},
                                      {0.14, 48, 0.05, 1.f},
                                      {0.3, 72, 0.08, 0.7f},
                                      {0.37, 76, 0.08, 0.7f},
                                      {0.44, 79, 0.35, 0.9f}};

// The count comes from the array's type, so adding a note to a table needs no second edit. The
// phrase keeps a pointer, so pass only tables with static lifetime.
template <size_t N>
Phrase MakePhrase(const PhraseNote (&notes)[N], const Instrument& voice, double tail) {
  return Phrase{notes, static_cast<int>(N), voice, tail};
}

// A phrase is built afresh for each call, once to measure it and once to draw it. Both give the
// same result because the note tables and voices are constants.
Phrase SwallowedPhrase() {
  return MakePhrase(kSwallowedNotes, kPluck, 0.05);
}
Phrase KillPhrase() {
  return MakePhrase(kKillNotes, kBell, 0.1);
}
Phrase SizeUpPhrase() {
  return MakePhrase(kSizeUpNotes, kHorn, 0.05);
}
Phrase ChestPhrase() {
  return MakePhrase(kChestNotes, kBell, 0.15);
}
Phrase WarningPhrase() {
  return MakePhrase(kWarningNotes, kPluck, 0.03);
}
Phrase ResultsPhrase() {
  return MakePhrase(kResultsNotes, kHorn, 0.1);
}
Phrase PurchasePhrase() {
  return MakePhrase(kPurchaseNotes, kBell, 0.15);
}
// The bell also plays the two low knocks at note 48, where its struck partial adds a short tap two
// octaves higher.
Phrase BuildPhrase() {
  return MakePhrase(kBuildNotes, kBell, 0.12);
}

// The effect table takes plain functions: one pair per phrase.
template <Phrase (*P)()>
size_t LengthOf() {
  // The phrase maker is a template argument and not a captured value, so each instance is an
  // ordinary function whose address fits the effect table.
  return PhraseLength(P());
}
template <Phrase (*P)()>
std::vector<float> RenderOf() {
  return RenderPhrase(P());
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<tw::AudioClip> ToClip(const std::string& path, int rate, const std::vector<float>& wave,
                                      float peak) {
  // Converts a float wave to 16 bits after finding its loudest sample, so the renderers need not
  // keep their sums within -1 to 1.
  auto clip = std::make_shared<tw::AudioClip>();
  clip->name = path;
  clip->sampleRate = rate;
  float loudest = 0.f;
  for (float v : wave) {
    const float a = std::fabs(v);
    loudest = a > loudest ? a : loudest;  // by value: std::max's reference keeps this in memory
  }
  // Silence would divide by zero below and an infinite peak would scale everything to nothing.
  // Such a wave becomes zeros of the same length, so a deferred clip still delivers the frames it
  // promised.
  if (!(loudest > 0.f) || !std::isfinite(loudest)) {
    tw::Log::Warn("SoundArt: " + path + " came out silent or broken");
    clip->samples.assign(wave.size(), 0);
    return clip;
  }
  // With a peak of 0.75 the loudest sample lands near 24575, whatever level the wave had before.
  const float scale = peak * 32767.f / loudest;
  clip->samples.resize(wave.size());
  for (size_t i = 0; i < wave.size(); ++i) {
    // Rounds to nearest without a branch on the sign: the shifted value is never negative.
    const float x = wave[i] * scale;
    const float v = x == x ? std::clamp(x, -32767.f, 32767.f) : 0.f;  // NaN would not convert
    // For -1.6 the shifted value is 32766.9, which truncates to 32766 and gives -2. Adding 0.5
    // before a plain conversion would round negative numbers the wrong way, because truncation
    // goes towards zero.
    clip->samples[i] = static_cast<int16_t>(static_cast<int>(v + 32768.5f) - 32768);
  }
  return clip;
}

// Each line of the melody is one bar and adds up to sixteen steps; keep that when editing. The
// seventh bar has two chords, changing at its middle. Bass and accompaniment stop early in the
// last bar, so the tune restarts out of a quieter moment.
Song HomeSong() {
  return Song{
      .name = "HomeMusic",
      .bpm = 126.0,
      .bars = 8,
      .chords = {{"C"}, {"Am"}, {"F"}, {"G"}, {"C"}, {"Am"}, {"Dm", "G"}, {"C"}},
      .melody =
          "E5:2 G5:2 C6:2 G5:2 A5:2 G5:2 E5:4 "
          "C5:2 E5:2 A5:4 G5:2 E5:2 C5:4 "
          "F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 A5:4 "
          "G5:6 F5:2 E5:2 D5:2 B4:4 "
          "E5:2 G5:2 C6:2 G5:2 A5:2 G5:2 E5:2 C5:2 "
          "A4:2 C5:2 E5:2 A5:2 G5:4 E5:4 "
          "F5:2 E5:2 D5:4 B4:2 D5:2 G5:4 "
          "E5:2 D5:2 C5:8 -:4",
      .lead = {.wave = Wave::Pulse,
               .attack = 0.006f,
               .decay = 0.15f,
               .sustain = 0.6f,
               .release = 0.04f,
               .gain = 0.3f,
               .cutoff = 2600.f,
               .vibratoDepth = 0.18f,
               .vibratoDelay = 0.2f},
      .bass = {.wave = Wave::Triangle,
               .attack = 0.004f,
               .decay = 0.15f,
               .sustain = 0.6f,
               .release = 0.03f,
               .gain = 0.5f},
      .comp = {.wave = Wave::Pulse,
               .pulseWidth = 0.3f,
               .attack = 0.003f,
               .decay = 0.07f,
               .sustain = 0.f,
               .release = 0.03f,
               .gain = 0.09f,
               .cutoff = 1800.f},
      .bassOctave = 3,
      .compOctave = 4,
      .bassSteps = "R.....5.R...O.5.",
      .bassEnd = "R.....5.R...-...",
      .compSteps = "..x...x...x...x.",
      .compEnd = "..x...x...x.....",
      .kick = "x.......x.......",
      .kickEnd = "x.......x.......",
      .snare = "....x.......x...",
      .snareEnd = "....x.......x.o.",
      .hat = "x.o.x.o.x.o.x.o.",
      .hatEnd = "x.o.x.o.x.o.x.o.",
      .shaker = "................",
      .shakerEnd = "................",
      .kickGain = 0.55f,
      .snareGain = 0.16f,
      .hatGain = 0.06f,
      .shakerGain = 0.f,
      .swing = 0.f,
      .echoGain = 0.25f,
      .peak = 0.75f,
      .seed = 11,
  };
}

// A step lasts 0.1 s at this tempo, so the eight bars run 12.8 s. The bass is a square wave cut at
// 700 Hz, which leaves it round enough to sit under the brighter narrow-pulse lead. The last snare
// stroke of a normal bar is a soft one on the final sixteenth.
Song GameSong() {
  return Song{
      .name = "GameMusic",
      .bpm = 150.0,
      .bars = 8,
      .chords = {{"D"}, {"A"}, {"Bm"}, {"G"}, {"D"}, {"A"}, {"G", "A"}, {"D"}},
      .melody =
          "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 B5:2 A5:2 "
          "E5:2 A5:2 C#6:2 A5:2 E5:2 C#5:2 E5:4 "
          "D5:2 F#5:2 B5:4 A5:2 F#5:2 D5:2 F#5:2 "
          "G5:4 A5:2 B5:2 A5:4 G5:2 E5:2 "
          "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:2 E6:2 "
          "C#6:4 B5:2 A5:2 E5:4 A5:2 C#6:2 "
          "B5:2 A5:2 G5:2 B5:2 A5:2 G5:2 E5:2 C#5:2 "
          "D5:4 F#5:2 A5:2 D6:4 -:4",
      .lead = {.wave = Wave::Pulse,
               .pulseWidth = 0.25f,
               .attack = 0.004f,
               .decay = 0.1f,
               .sustain = 0.55f,
               .release = 0.03f,
               .gain = 0.26f,
               .cutoff = 3200.f,
               .vibratoDepth = 0.15f,
               .vibratoRate = 6.f,
               .vibratoDelay = 0.15f},
      .bass = {.wave = Wave::Pulse,
               .pulseWidth = 0.5f,
               .attack = 0.003f,
               .decay = 0.08f,
               .sustain = 0.5f,
               .release = 0.02f,
               .gain = 0.32f,
               .cutoff = 700.f},
      .comp = {.wave = Wave::Triangle,
               .attack = 0.003f,
               .decay = 0.09f,
               .sustain = 0.f,
               .release = 0.03f,
               .gain = 0.14f},
      .bassOctave = 3,
      .compOctave = 4,
      .bassSteps = "R.R.O.R.R.R.O.5.",
      .bassEnd = "R.R.O.R.R.-.....",
      .compSteps = "..x...x...x...x.",
      .compEnd = "..x...x.........",
      .kick = "x...x...x...x...",
      .kickEnd = "x...x...x.......",
      .snare = "....x.......x..o",
      .snareEnd = "....x...x.x.x.o.",
      .hat = "o.x.o.x.o.x.o.x.",
      .hatEnd = "o.x.o.x.o.x.o.x.",
      .shaker = "................",
      .shakerEnd = "................",
      .kickGain = 0.6f,
      .snareGain = 0.2f,
      .hatGain = 0.07f,
      .shakerGain = 0.f,
      .swing = 0.f,
      .echoGain = 0.f,
      .peak = 0.75f,
      .seed = 23,
  };
}

// Every chord here has four notes, so the accompaniment's digits 0 to 3 walk up the chord and 4
// lands on the root an octave higher. A step lasts 0.1875 s and the four bars run 12 s.
Song IslandSong() {
  return Song{
      .name = "IslandMusic",
      .bpm = 80.0,
      .bars = 4,
      .chords = {{"Fmaj7"}, {"Dm7"}, {"Bbmaj7"}, {"C7"}},
      .melody =
          "A5:4 C6:2 A5:2 G5:4 F5:4 "
          "D5:2 F5:2 A5:4 C6:4 A5:4 "
          "Bb5:4 A5:2 F5:2 D5:4 F5:4 "
          "G5:6 E5:2 C5:4 -:4",
      .lead = {.wave = Wave::Triangle,
               .attack = 0.02f,
               .decay = 0.3f,
               .sustain = 0.65f,
               .release = 0.08f,
               .gain = 0.32f,
               .cutoff = 3500.f,
               .vibratoDepth = 0.22f,
               .vibratoRate = 4.5f,
               .vibratoDelay = 0.25f},
      .bass = {.wave = Wave::Sine,
               .attack = 0.008f,
               .decay = 0.25f,
               .sustain = 0.55f,
               .release = 0.05f,
               .gain = 0.55f,
               .strike = 0.15f},
      .comp = {.wave = Wave::Sine,
               .attack = 0.002f,
               .decay = 0.16f,
               .sustain = 0.f,
               .release = 0.04f,
               .gain = 0.2f,
               .strike = 0.35f},
      .bassOctave = 3,
      .compOctave = 4,
      .bassSteps = "R.......5.....3.",
      .bassEnd = "R.......5...-...",
      .compSteps = "0.1.2.3.4.3.2.1.",
      .compEnd = "0.1.2.3.4.3.....",
      .kick = "x.........x.....",
      .kickEnd = "x.........x.....",
      .snare = "....o.......o...",
      .snareEnd = "....o.......o...",
      .hat = "................",
      .hatEnd = "................",
      .shaker = "o.x.o.x.o.x.o.x.",
      .shakerEnd = "o.x.o.x.o.x.o.x.",
      .kickGain = 0.4f,
      .snareGain = 0.12f,
      .hatGain = 0.f,
      .shakerGain = 0.07f,
      .swing = 0.22f,
      .echoGain = 0.3f,
      .peak = 0.72f,
      .seed = 37,
  };
}

}  // namespace

// Returns the effects first and then the songs. With onFirstPlay the call only computes lengths
// and stores recipes; without it every sound is synthesised before the call returns.
std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>> MakeSoundArt(bool onFirstPlay) {
  std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>> out;
  auto add = [&out](const std::string& path, int rate, const std::vector<float>& wave, float peak) {
    out.emplace_back(path, ToClip(path, rate, wave, peak));
  };
  // Peaks differ so that loudness roughly matches: the held beep and the click that every button plays
  // sit lower.
  // Left for later, a clip knows its length and draws its samples when first read.
  auto later = [&out](const std::string& path, int rate, size_t frames,
                      std::function<std::vector<float>()> render, float peak) {
    // The name and rate are set right away, so the clip can be described before any sample exists.
    auto clip = std::make_shared<tw::AudioClip>();
    clip->name = path;
    clip->sampleRate = rate;
    // Everything is captured by value because this runs after MakeSoundArt has returned. It builds
    // a temporary clip through ToClip, so early and late drawing give the same samples. `frames`
    // must equal the size of what `render` returns.
    clip->samples.Defer(frames, [path, rate, render, peak](std::vector<int16_t>& samples) {
      samples = ToClip(path, rate, render(), peak)->samples;
    });
    out.emplace_back(path, clip);
  };
  struct Effect {
    const char* path;
    // Must give the size of the vector `render` returns; only the deferred path calls it.
    size_t (*length)();
    std::vector<float> (*render)();
    float peak;
  };
  const Effect effects[] = {{"Audio/Click", ClickLength, RenderClick, 0.55f},
                            {"Audio/Coin", CoinLength, RenderCoin, 0.8f},
                            {"Audio/Upgrade", UpgradeLength, RenderUpgrade, 0.8f},
                            {"Audio/Countdown", CountdownLength, RenderCountdown, 0.45f},
                            {"Audio/Devour", DevourLength, RenderDevour, 0.85f},
                            {"Audio/Swallowed", LengthOf<SwallowedPhrase>, RenderOf<SwallowedPhrase>, 0.8f},
                            {"Audio/Kill", LengthOf<KillPhrase>, RenderOf<KillPhrase>, 0.8f},
                            {"Audio/SizeUp", LengthOf<SizeUpPhrase>, RenderOf<SizeUpPhrase>, 0.75f},
                            {"Audio/Chest", LengthOf<ChestPhrase>, RenderOf<ChestPhrase>, 0.7f},
                            {"Audio/Warning", LengthOf<WarningPhrase>, RenderOf<WarningPhrase>, 0.6f},
                            {"Audio/Results", LengthOf<ResultsPhrase>, RenderOf<ResultsPhrase>, 0.75f},
                            {"Audio/Purchase", LengthOf<PurchasePhrase>, RenderOf<PurchasePhrase>, 0.75f},
                            {"Audio/Build", LengthOf<BuildPhrase>, RenderOf<BuildPhrase>, 0.8f}};
  for (const Effect& e : effects) {
    if (onFirstPlay)
      later(e.path, kEffectRate, e.length(), e.render, e.peak);
    else
      add(e.path, kEffectRate, e.render(), e.peak);
  }
  // The closure copies the whole song, so it outlives this list. The copied text pointers stay
  // valid because they point at string literals, and the note cache sees the instruments of that
  // one copy throughout a rendering.
  for (const Song& song : {HomeSong(), GameSong(), IslandSong()}) {
    const std::string path = std::string("Audio/") + song.name;
    if (onFirstPlay)
      later(
          path, kMusicRate, SongLength(song), [song] { return RenderSong(song); }, song.peak);
    else
      add(path, kMusicRate, RenderSong(song), song.peak);
  }
  return out;
}

}  // namespace art
