#include "platform/render/text/TextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tw {

size_t TextCache::Hash::Of(std::string_view text, const TextStyle& style) {
  return std::hash<std::string_view>{}(text) ^ (style.Hash() * 0x100000001b3ULL);
}

size_t TextCache::Cost(std::string_view text, const TextLayout* layout) {
  size_t bytes = sizeof(Key) + sizeof(Entry) + 2 * text.size() + sizeof(TextLayout);  // key and its hash node
  if (layout != nullptr)
    bytes += layout->quads.capacity() * sizeof(GlyphQuad) + layout->lines.capacity() * sizeof(TextLine);
  return bytes;
}

std::shared_ptr<const TextLayout> TextCache::Find(std::string_view text, const TextStyle& style,
                                                  uint64_t generation) {
  auto it = _entries.find(KeyView{text, style});
  if (it == _entries.end()) return nullptr;
  if (it->second.layout == nullptr || it->second.layout->atlasGeneration != generation) {
    _bytes -= it->second.bytes;
    _entries.erase(it);
    return nullptr;
  }
  it->second.lastUse = ++_clock;
  return it->second.layout;
}

void TextCache::Put(std::string_view text, const TextStyle& style, std::shared_ptr<const TextLayout> layout) {
  auto it = _entries.find(KeyView{text, style});
  if (it == _entries.end()) {
    if (_entries.size() >= _capacity) Evict(0);
    it = _entries.emplace(Key{std::string(text), style}, Entry{}).first;
  }
  _bytes -= it->second.bytes;
  it->second.bytes = Cost(text, layout.get());
  it->second.layout = std::move(layout);
  it->second.lastUse = ++_clock;
  _bytes += it->second.bytes;
  // One entry larger than the whole budget stays alone: laying it out again every frame would cost
  // more than it holds.
  while (_bytes > _maxBytes && _entries.size() > 1) Evict(it->second.lastUse);
}

// Drops the least recently used half at once, so eviction costs O(1) per insertion on average.
void TextCache::Evict(uint64_t keep) {
  std::vector<uint64_t> uses;
  uses.reserve(_entries.size());
  for (const auto& [key, entry] : _entries) uses.push_back(entry.lastUse);
  auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
  std::nth_element(uses.begin(), middle, uses.end());
  const uint64_t cutoff = *middle;  // uses are distinct, so at least one entry is older
  std::erase_if(_entries, [this, cutoff, keep](const auto& item) {
    if (item.second.lastUse >= cutoff || item.second.lastUse == keep) return false;
    _bytes -= item.second.bytes;
    return true;
  });
}

}  // namespace tw
