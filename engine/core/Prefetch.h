#pragma once
#include <cstddef>

namespace engine {

// How many records ahead of its use a scattered record is fetched in the walks over many of them.
inline constexpr std::size_t kFetchAhead = 4;

// Asks for every cache line of `*p` ahead of its use. For loops over records scattered in memory (a large
// scene's volumes, objects, proxies), issued a few records ahead, so that the fetches overlap.
template <class T>
inline void PrefetchWhole(const T* p) {
    const auto* bytes = reinterpret_cast<const char*>(p);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) - 1);
}

// Asks for every cache line of the bytes from `first` to just before `end`: the part of a record that a
// walk reads.
inline void PrefetchSpan(const void* first, const void* end) {
    const auto* bytes = static_cast<const char*>(first);
    const auto* stop = static_cast<const char*>(end);
    for (; bytes < stop; bytes += 64)
        __builtin_prefetch(bytes);
    __builtin_prefetch(stop - 1);
}

}  // namespace engine
