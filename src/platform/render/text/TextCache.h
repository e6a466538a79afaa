#pragma once
// Layouts kept until their text or style changes, so that asking for the same text every frame is one
// hash lookup. Entries laid out against an older atlas generation count as absent. Bounded both in
// entries and in bytes: a long text that keeps changing (a score beside a long name) would otherwise
// keep a large layout for every value it took.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextStyle.h"

namespace tw {

class TextCache {
 public:
  static constexpr size_t kDefaultBytes = size_t{16} << 20;

  explicit TextCache(size_t capacity = 1024, size_t maxBytes = kDefaultBytes)
      : _capacity(capacity < 2 ? 2 : capacity), _maxBytes(maxBytes) {}

  // The cached layout, or null when there is none for this atlas generation.
  std::shared_ptr<const TextLayout> Find(std::string_view text, const TextStyle& style, uint64_t generation);
  void Put(std::string_view text, const TextStyle& style, std::shared_ptr<const TextLayout> layout);
  void Clear() {
    _entries.clear();
    _bytes = 0;
  }
  size_t Size() const { return _entries.size(); }
  // Memory the entries hold (texts and layouts), roughly.
  size_t Bytes() const { return _bytes; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
  };
  struct KeyView {
    std::string_view text;
    const TextStyle& style;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Key& k) const { return Of(k.text, k.style); }
    size_t operator()(const KeyView& k) const { return Of(k.text, k.style); }
    static size_t Of(std::string_view text, const TextStyle& style);
  };
  struct Equal {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return a.text == b.text && a.style == b.style;
    }
  };
  struct Entry {
    std::shared_ptr<const TextLayout> layout;
    uint64_t lastUse = 0;
    size_t bytes = 0;
  };

  static size_t Cost(std::string_view text, const TextLayout* layout);
  // Drops the least recently used half of the entries, never the one just used.
  void Evict(uint64_t keep);

  size_t _capacity;
  size_t _maxBytes;
  size_t _bytes = 0;
  uint64_t _clock = 0;
  std::unordered_map<Key, Entry, Hash, Equal> _entries;
};

}  // namespace tw
