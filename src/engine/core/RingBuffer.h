#pragma once
// The newest `capacity` items of a stream, oldest first. Slots are made as the stream grows (or
// all at once with Prepare) and, once the ring is full, the oldest slot is handed back for the
// next item with whatever buffers it owns, so a steady stream of records allocates nothing.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RingBuffer {
 public:
  class Iterator {
   public:
    Iterator(const RingBuffer& ring, size_t index) : ring_(&ring), index_(index) {}
    const T& operator*() const { return (*ring_)[index_]; }
    const T* operator->() const { return &(*ring_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const RingBuffer* ring_;
    size_t index_;
  };

  explicit RingBuffer(size_t capacity) : capacity_(capacity) {}

  size_t capacity() const { return capacity_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // 0 is the oldest item.
  const T& operator[](size_t i) const { return slots_[(oldest_ + i) % slots_.size()]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size_}; }

  // The slot for a new newest item, holding whatever it held before (a fresh T while the ring
  // grows): the caller overwrites it. With no capacity, a scratch slot that is never kept.
  T& Next() {
    if (capacity_ == 0) {
      if (slots_.empty()) slots_.emplace_back();
      return slots_.front();
    }
    if (size_ < capacity_) {
      if (slots_.size() == size_) slots_.emplace_back();
      return slots_[size_++];
    }
    T& slot = slots_[oldest_];
    oldest_ = (oldest_ + 1) % capacity_;
    return slot;
  }

  // Makes every slot now, each passed once to `warm` so it can make room for a typical item.
  template <class Warm>
  void Prepare(Warm&& warm) {
    slots_.reserve(capacity_);
    while (slots_.size() < capacity_) warm(slots_.emplace_back());
  }

  // Forgets the items; their slots are kept for the next ones.
  void Clear() {
    size_ = 0;
    oldest_ = 0;
  }

 private:
  size_t capacity_;
  std::vector<T> slots_;
  size_t size_ = 0;
  size_t oldest_ = 0;  // where the oldest item sits once the ring is full
};

}  // namespace engine
