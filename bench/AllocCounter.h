#pragma once
// Counts heap allocations made through operator new, for benchmarks that report allocations per
// frame. It replaces the global operator new/delete, so include it in exactly ONE source file of
// a benchmark executable (each bench/*.cpp is its own executable). Read it around the measured
// work:
//   bench::ResetAllocations();  ... work ...  size_t n = bench::Allocations();
// To find where they come from, run the benchmark with RW_ALLOC_TRACE=1 in the environment: every
// allocation counted between TraceAllocations(true) and TraceAllocations(false) prints its size
// and call stack to stderr (names the stack with addr2line -f -C -i -e <benchmark> <offset>).

#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::size_t> allocationCount{0};
inline std::atomic<bool> tracing{false};

inline void ResetAllocations() { allocationCount.store(0, std::memory_order_relaxed); }
inline std::size_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }

inline void TraceAllocations(bool on) {
  static const bool wanted = std::getenv("RW_ALLOC_TRACE") != nullptr;
  if (on && wanted) {
    void* warm[1];
    backtrace(warm, 1);  // the first call loads the unwinder, which allocates: not while tracing
  }
  tracing.store(on && wanted, std::memory_order_relaxed);
}

// A line among the traced stacks (only when tracing is wanted), so a reader can tell which
// allocations belong to what, such as the frames a benchmark counted and those it did not.
inline void TraceNote(const char* note) {
  static const bool wanted = std::getenv("RW_ALLOC_TRACE") != nullptr;
  if (wanted) std::fprintf(stderr, "=== %s\n", note);
}

inline void TraceAllocation(std::size_t size) {
  thread_local bool inside = false;  // the unwinder may allocate on its own
  if (!tracing.load(std::memory_order_relaxed) || inside) return;
  inside = true;
  void* frames[48];
  const int depth = backtrace(frames, 48);
  std::fprintf(stderr, "=== allocation of %zu bytes\n", size);
  std::fflush(stderr);
  backtrace_symbols_fd(frames, depth, 2);
  inside = false;
}

inline void* CountedAllocate(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t align) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation(size);
  const std::size_t a = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench::CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return bench::CountedAllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::CountedAllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
