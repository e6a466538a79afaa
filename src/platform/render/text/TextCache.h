#pragma once
// Layouts kept until their text or style changes, so that asking for the same text every frame is one
// hash lookup. Entries laid out against an older atlas generation count as absent.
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
  explicit TextCache(size_t capacity = 1024) : _capacity(capacity < 2 ? 2 : capacity) {}

  // The cached layout, or null when there is none for this atlas generation.
  std::shared_ptr<const TextLayout> Find(std::string_view text, const TextStyle& style, uint64_t generation);
  void Put(std::string_view text, const TextStyle& style, std::shared_ptr<const TextLayout> layout);
  void Clear() { _entries.clear(); }
  size_t Size() const { return _entries.size(); }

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
  };

  void Evict();

  size_t _capacity;
  uint64_t _clock = 0;
  std::unordered_map<Key, Entry, Hash, Equal> _entries;
};

}  // namespace tw
