#pragma once
// Lists lent out for one walk and handed back after it, for work done every frame that must not go
// to the heap once warmed up. A walk that sets off another of the same kind (a hook that runs the
// same code again) is lent a list of its own, so neither disturbs the other.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tw {

template <class T>
class ScratchLists {
 public:
  // An empty list, kept until the lease ends; its capacity goes back with it.
  class Lease {
   public:
    explicit Lease(ScratchLists& from) : _from(from) {
      if (!from._spare.empty()) {
        _list = std::move(from._spare.back());
        from._spare.pop_back();
      }
    }
    ~Lease() {
      _list.clear();
      _from._spare.push_back(std::move(_list));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

   private:
    ScratchLists& _from;
    std::vector<T> _list;
  };

 private:
  std::vector<std::vector<T>> _spare;
};

// Room for `needed` elements and at least `slack` more (a long list still doubles): a list that
// follows the play then stays within what it was given instead of growing at each new high (a frame
// that reaches one goes to the heap).
template <class T>
void EnsureRoom(std::vector<T>& list, std::size_t needed, std::size_t slack) {
  if (list.capacity() < needed) list.reserve(std::max(needed + slack, 2 * list.capacity()));
}

// Sorts in place keeping equal elements in their order, without the buffer std::stable_sort asks
// the heap for. Insertion: for the short lists sorted every frame (canvases, a match's ranking).
template <class It, class Less>
void StableSortSmall(It first, It last, Less less) {
  if (first == last) return;
  for (It i = first + 1; i != last; ++i) {
    It at = std::upper_bound(first, i, *i, less);  // after every element it does not precede
    std::rotate(at, i, i + 1);
  }
}

}  // namespace tw
