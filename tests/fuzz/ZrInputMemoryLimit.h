#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// The sanitizer allocator's hooks; weak, so that a build without a
// sanitizer runtime links and counts nothing.
extern "C" {
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void *, size_t), void (*free_hook)(const volatile void *));
__attribute__((weak)) size_t __sanitizer_get_allocated_size(const volatile void *p);
}

/// Stops the run when the heap grows by more than `fixedBytes` plus
/// `bytesPerInputByte` times the input's size while one input is handled:
/// a reader that allocates from a size read from its input, unchecked,
/// fails here instead of after gigabytes. Frees of memory allocated
/// before the input count against the growth, so the limit only errs on
/// the generous side.
class ZrInputMemoryLimit
{
public:
    ZrInputMemoryLimit(size_t inputBytes, size_t fixedBytes, size_t bytesPerInputByte)
    {
        install();
        grown = 0;
        limit = (long long)(fixedBytes + bytesPerInputByte * inputBytes);
        counting = true;
    }
    ~ZrInputMemoryLimit() { counting = false; }
    ZrInputMemoryLimit(const ZrInputMemoryLimit &) = delete;
    ZrInputMemoryLimit &operator=(const ZrInputMemoryLimit &) = delete;

private:
    static void install()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks
            && __sanitizer_get_allocated_size
            && __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree);
        (void)installed;
    }
    static void onMalloc(const volatile void *, size_t size)
    {
        if (!counting)
            return;
        const long long now = grown += (long long)size;
        if (now > limit) {
            counting = false;
            std::fprintf(stderr, "input memory limit: the heap grew by %lld bytes (limit %lld)\n",
                now, limit.load());
            std::abort();
        }
    }
    static void onFree(const volatile void *pointer)
    {
        if (counting && pointer)
            grown -= (long long)__sanitizer_get_allocated_size(pointer);
    }

    static inline std::atomic<bool> counting {false};
    static inline std::atomic<long long> grown {0};
    static inline std::atomic<long long> limit {0};
};
