#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/SharedLibrary.h"
#include "platform/device/Log.h"

namespace tw {
namespace {

// The mixer's functions and the SDL ones the sound path uses. The mixer is opened with the first
// sound device: a headless run never loads it, nor the synthesiser, decoders and sound-server
// clients it brings.
// clang-format off
#define TW_MIXER_FUNCTIONS(X) \
  X(Mix_AllocateChannels) \
  X(Mix_CloseAudio) \
  X(Mix_FreeChunk) \
  X(Mix_HaltChannel) \
  X(Mix_OpenAudio) \
  X(Mix_Pause) \
  X(Mix_PlayChannel) \
  X(Mix_Playing) \
  X(Mix_QuerySpec) \
  X(Mix_QuickLoad_RAW) \
  X(Mix_Resume) \
  X(Mix_Volume) \
  X(SDL_AudioStreamAvailable) \
  X(SDL_AudioStreamFlush) \
  X(SDL_AudioStreamGet) \
  X(SDL_AudioStreamPut) \
  X(SDL_FreeAudioStream) \
  X(SDL_GetCurrentAudioDriver) \
  X(SDL_GetError) \
  X(SDL_InitSubSystem) \
  X(SDL_NewAudioStream) \
  X(SDL_QuitSubSystem)
// clang-format on

struct MixerFunctions {
  TW_MIXER_FUNCTIONS(TW_LIBRARY_FIELD)
};

// Set once the libraries are loaded; every use below comes after a device opened.
const MixerFunctions* sdl = nullptr;

// Loads the functions on first call; false (with one log line) when the mixer cannot be loaded.
bool LoadMixer() {
  static const bool loaded = [] {
    static MixerFunctions table;
#ifdef __EMSCRIPTEN__
    TW_MIXER_FUNCTIONS(TW_LIBRARY_LINKED)
#else
    // The mixer brings SDL with it: one library, the window's.
    if (!SharedLibrary::LoadFunctions({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"},
                                      SharedLibrary::Opening::Load, {TW_MIXER_FUNCTIONS(TW_LIBRARY_FUNCTION)},
                                      "Audio (playing silently): the sound mixer library"))
      return false;
#endif
    sdl = &table;
    return true;
  }();
  return loaded;
}

// The mixer is one per process: a second backend would share (and close) its channels.
bool g_open = false;
}  // namespace

struct MixerAudioBackend::Sound {
  // Holding the clip keeps its address from being reused by another clip, which SoundFor would
  // then mistake for this one.
  std::shared_ptr<const AudioClip> clip;
  std::vector<uint8_t> bytes;
  Mix_Chunk* chunk = nullptr;

  Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  // Freeing a chunk also halts any channel still playing it, so the bytes are never read after this.
  ~Sound() {
    if (chunk) sdl->Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<AudioBackend> MixerAudioBackend::Create() {
  if (g_open) {
    Log::Warn("Audio: the sound device is already open");
    return nullptr;
  }
  if (!LoadMixer()) return nullptr;
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("Audio: no sound device, playing silently (") + sdl->SDL_GetError() + ")");
    return nullptr;
  }
  if (sdl->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn(std::string("Audio: cannot open the sound device, playing silently (") + sdl->SDL_GetError() +
              ")");
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (sdl->Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
    Log::Warn(std::string("Audio: the sound device gave no format, playing silently (") +
              sdl->SDL_GetError() + ")");
    sdl->Mix_CloseAudio();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = sdl->SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio: sound device open (") + (driver ? driver : "?") + ", " +
            std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels)");
  g_open = true;
  return std::unique_ptr<AudioBackend>(new MixerAudioBackend(rate, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int deviceRate, uint16_t deviceFormat, int deviceChannels)
    : _deviceRate(deviceRate), _deviceFormat(deviceFormat), _deviceChannels(deviceChannels) {
  _mixerChannels = sdl->Mix_AllocateChannels(-1);
}

MixerAudioBackend::~MixerAudioBackend() {
  sdl->Mix_HaltChannel(-1);
  _voices.clear();
  _sounds.clear();  // chunks go before the device closes
  sdl->Mix_CloseAudio();
  sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

int MixerAudioBackend::CreateVoice() {
  const int voice = static_cast<int>(_voices.size());
  if (voice >= _mixerChannels) {
    _mixerChannels = sdl->Mix_AllocateChannels(std::max(8, _mixerChannels * 2));
    if (_paused) sdl->Mix_Pause(-1);
  }
  _voices.emplace_back();
  return voice;
}

// The last bound covers a voice that got a number although the mixer could not supply a channel
// for it.
bool MixerAudioBackend::ValidVoice(int voice, const char* operation) const {
  if (voice >= 0 && voice < static_cast<int>(_voices.size()) && voice < _mixerChannels) return true;
  Log::Warn(std::string("Audio: ") + operation + " on unknown voice " + std::to_string(voice));
  return false;
}

std::shared_ptr<MixerAudioBackend::Sound> MixerAudioBackend::SoundFor(
    const std::shared_ptr<const AudioClip>& clip) {
  for (const auto& sound : _sounds) {
    if (sound->clip == clip) return sound;
  }
  if (clip->samples.empty()) return nullptr;  // nothing to hear
  if (clip->sampleRate <= 0) {
    Log::Warn("Audio: clip '" + clip->name + "' has no sample rate");
    return nullptr;
  }
  if (clip->samples.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 16)) {
    Log::Warn("Audio: clip '" + clip->name + "' is too long to play");
    return nullptr;
  }
  SDL_AudioStream* stream = sdl->SDL_NewAudioStream(AUDIO_S16SYS, 1, clip->sampleRate, _deviceFormat,
                                                    static_cast<Uint8>(_deviceChannels), _deviceRate);
  if (!stream) {
    Log::Warn("Audio: cannot convert clip '" + clip->name + "' (" + sdl->SDL_GetError() + ")");
    return nullptr;
  }
  auto sound = std::make_shared<Sound>();
  sound->clip = clip;
  const int inBytes = static_cast<int>(clip->samples.size() * sizeof(int16_t));
  if (sdl->SDL_AudioStreamPut(stream, clip->samples.data(), inBytes) == 0 &&
      sdl->SDL_AudioStreamFlush(stream) == 0) {
    sound->bytes.resize(static_cast<size_t>(std::max(0, sdl->SDL_AudioStreamAvailable(stream))));
    const int got = sound->bytes.empty() ? 0
                                         : sdl->SDL_AudioStreamGet(stream, sound->bytes.data(),
                                                                   static_cast<int>(sound->bytes.size()));
    sound->bytes.resize(static_cast<size_t>(std::max(0, got)));
  }
  sdl->SDL_FreeAudioStream(stream);
  // The mixer reads whole frames only.
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(_deviceFormat) / 8 * _deviceChannels);
  if (frameBytes > 0) sound->bytes.resize(sound->bytes.size() / frameBytes * frameBytes);
  if (sound->bytes.empty()) {
    Log::Warn("Audio: cannot convert clip '" + clip->name + "' (" + sdl->SDL_GetError() + ")");
    return nullptr;
  }
  sound->chunk = sdl->Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(sound->bytes.size()));
  if (!sound->chunk) {
    Log::Warn("Audio: cannot load clip '" + clip->name + "' (" + sdl->SDL_GetError() + ")");
    return nullptr;
  }
  _sounds.push_back(sound);
  return sound;
}

void MixerAudioBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!ValidVoice(voice, "Play")) return;
  Voice& v = _voices[static_cast<size_t>(voice)];
  if (!clip) {
    Log::Warn("Audio: Play without a clip on voice " + std::to_string(voice));
    Stop(voice);
    return;
  }
  std::shared_ptr<Sound> sound = SoundFor(clip);
  if (!sound) {
    Stop(voice);
    return;
  }
  sdl->Mix_Volume(voice, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
  // Playing on a busy channel replaces its chunk, so this restarts from the beginning.
  if (sdl->Mix_PlayChannel(voice, sound->chunk, loop ? -1 : 0) < 0) {
    Log::Warn("Audio: cannot play clip '" + clip->name + "' (" + sdl->SDL_GetError() + ")");
    Stop(voice);
    return;
  }
  if (_paused) sdl->Mix_Pause(voice);
  v.sound = std::move(sound);
}

void MixerAudioBackend::Stop(int voice) {
  if (!ValidVoice(voice, "Stop")) return;
  sdl->Mix_HaltChannel(voice);
  _voices[static_cast<size_t>(voice)].sound.reset();
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(_voices.size()) || voice >= _mixerChannels) return false;
  return _voices[static_cast<size_t>(voice)].sound && sdl->Mix_Playing(voice) != 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (!ValidVoice(voice, "SetVolume")) return;
  sdl->Mix_Volume(voice, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Advance(float /*unscaledSeconds*/) {
  // The device keeps its own time; here finished voices let go of their sounds, and sounds whose clip
  // nobody else holds any more are freed.
  for (size_t i = 0; i < _voices.size(); ++i) {
    if (_voices[i].sound && sdl->Mix_Playing(static_cast<int>(i)) == 0) _voices[i].sound.reset();
  }
  std::erase_if(_sounds, [](const std::shared_ptr<Sound>& s) {
    return s.use_count() == 1 && s->clip.use_count() == 1;
  });
}

void MixerAudioBackend::SetPaused(bool paused) {
  _paused = paused;
  if (paused) {
    sdl->Mix_Pause(-1);
  } else {
    sdl->Mix_Resume(-1);
  }
}

}  // namespace tw
