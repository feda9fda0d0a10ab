#pragma once
// Objects reused by a recursive operation, one per level of nesting. A lease lends the current
// level's object until the lease ends; `reset` runs on it then, so nothing is kept in between.

#include <cstddef>
#include <memory>
#include <vector>

namespace tk {

template <class T>
class TPerLevel {
 public:
  class TLease {
   public:
    TLease(TPerLevel& owner, void (*reset)(T&)) : FOwner(owner), FReset(reset) {
      if (FOwner.FItems.size() <= FOwner.FDepth) FOwner.FItems.push_back(std::make_unique<T>());
      FItem = FOwner.FItems[FOwner.FDepth++].get();
    }
    ~TLease() {
      FReset(*FItem);
      --FOwner.FDepth;
    }
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    T& operator*() const { return *FItem; }

   private:
    TPerLevel& FOwner;
    void (*FReset)(T&);
    T* FItem = nullptr;
  };

 private:
  std::vector<std::unique_ptr<T>> FItems;
  std::size_t FDepth = 0;
};

}  // namespace tk
