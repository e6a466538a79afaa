#include "platform/render/text/TextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tw {

size_t TextCache::Hash::Of(std::string_view text, const TextStyle& style) {
  return std::hash<std::string_view>{}(text) ^ (style.Hash() * 0x100000001b3ULL);
}

std::shared_ptr<const TextLayout> TextCache::Find(std::string_view text, const TextStyle& style,
                                                  uint64_t generation) {
  auto it = _entries.find(KeyView{text, style});
  if (it == _entries.end()) return nullptr;
  if (it->second.layout == nullptr || it->second.layout->atlasGeneration != generation) {
    _entries.erase(it);
    return nullptr;
  }
  it->second.lastUse = ++_clock;
  return it->second.layout;
}

void TextCache::Put(std::string_view text, const TextStyle& style, std::shared_ptr<const TextLayout> layout) {
  auto it = _entries.find(KeyView{text, style});
  if (it == _entries.end()) {
    if (_entries.size() >= _capacity) Evict();
    it = _entries.emplace(Key{std::string(text), style}, Entry{}).first;
  }
  it->second.layout = std::move(layout);
  it->second.lastUse = ++_clock;
}

// Drops the least recently used half at once, so eviction costs O(1) per insertion on average.
void TextCache::Evict() {
  std::vector<uint64_t> uses;
  uses.reserve(_entries.size());
  for (const auto& [key, entry] : _entries) uses.push_back(entry.lastUse);
  auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
  std::nth_element(uses.begin(), middle, uses.end());
  const uint64_t cutoff = *middle;
  std::erase_if(_entries, [cutoff](const auto& item) { return item.second.lastUse < cutoff; });
}

}  // namespace tw
