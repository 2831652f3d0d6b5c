// Nothing may be allocated once the game is running: the whole game is played by the monkey with
// every heap allocation of the process counted from the first input wait to the end of the run.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/hosts/monkey_host.hpp"
#include "screens/main_menu.hpp"
#include "tests/support/fixture.hpp"

#ifndef TOUCHLINE_SANITIZED_BUILD

extern "C" {
// These are glibc's own entry points. The replacements below forward to them, because calling
// malloc from inside the replaced malloc would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

// The replacements serve the whole process, so any thread may read this flag or raise the total;
// hence both are atomic.
std::atomic<bool> counting{false};
std::atomic<unsigned long> allocations{0};

// A record has a fixed size, so that noting an allocation needs no memory of its own. Only the
// first depth entries of frames are filled.
struct Allocation {
    size_t size;
    void* caller;
    void* frames[24];
    int depth;
};
constexpr unsigned kKept = 6;
Allocation kept[kKept];
// backtrace() may itself allocate the first time; the guard keeps that out of the count.
thread_local bool inside = false;

// Every replacement passes through here before it allocates. A request made while inside is set,
// such as one by backtrace() on the same thread, returns at once, which also stops endless
// recursion.
void note(size_t size, void* caller) {
    if (!counting.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    // fetch_add gives the value before the increment, so each allocation gets its own slot: the
    // first takes 0, the sixth takes 5, and the seventh gets 6 and is counted without a record.
    unsigned long n = allocations.fetch_add(1);
    if (n < kKept) {
        kept[n].size = size;
        kept[n].caller = caller;
        kept[n].depth = backtrace(kept[n].frames, 24);
    }
    inside = false;
}

// The throwing forms of new may not return null, so a failed request becomes bad_alloc here.
void* checked(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

extern "C" {
void* malloc(size_t size) {
    // The return address is taken here and not in note(), where it would point back into this
    // function instead of at the code that asked for memory.
    note(size, __builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    // The product is only for the report, 21 bytes for calloc(3, 7); the two factors are passed on
    // separately.
    note(count * size, __builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    // A resize counts as one allocation even if the block could stay where it is.
    note(size, __builtin_return_address(0));
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    note(size, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    note(size, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
// Failure is told by the return value, without setting errno or throwing, and *out is then left as
// it was.
int posix_memalign(void** out, size_t alignment, size_t size) {
    note(size, __builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
// Releasing memory is not counted.
void free(void* p) {
    __libc_free(p);
}
}

void* operator new(size_t size) {
    note(size, __builtin_return_address(0));
    // Going straight to __libc_malloc, past the malloc above, keeps one new from being counted
    // twice.
    return checked(__libc_malloc(size));
}
void* operator new[](size_t size) {
    note(size, __builtin_return_address(0));
    return checked(__libc_malloc(size));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    note(size, __builtin_return_address(0));
    // The nothrow forms hand a null result to the caller, so checked() is left out.
    return __libc_malloc(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    note(size, __builtin_return_address(0));
    return __libc_malloc(size);
}
void* operator new(size_t size, std::align_val_t a) {
    note(size, __builtin_return_address(0));
    return checked(__libc_memalign(static_cast<size_t>(a), size));
}
void* operator new[](size_t size, std::align_val_t a) {
    note(size, __builtin_return_address(0));
    return checked(__libc_memalign(static_cast<size_t>(a), size));
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    note(size, __builtin_return_address(0));
    return __libc_memalign(static_cast<size_t>(a), size);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    note(size, __builtin_return_address(0));
    return __libc_memalign(static_cast<size_t>(a), size);
}
// All forms of new take their blocks from the __libc_ functions, so every form of delete can end
// in __libc_free, whatever size or alignment it is given.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}

#endif  // TOUCHLINE_SANITIZED_BUILD

namespace tl {
namespace {

#ifndef TOUCHLINE_SANITIZED_BUILD

namespace fs = std::filesystem;

void start_counting(void*, uint64_t) {
    counting.store(true);
}
void stop_counting(void*, uint64_t) {
    counting.store(false);
}

// With a total of 2 two records are printed, with 50 only the six kept. The bound also hides
// records left over from an earlier run.
void print_kept(unsigned long total) {
    unsigned shown = total < kKept ? static_cast<unsigned>(total) : kKept;
    for (unsigned i = 0; i < shown; ++i) {
        std::fprintf(stderr, "allocation %u: %zu bytes, called from %p\n", i + 1, kept[i].size,
                     kept[i].caller);
        // This variant writes straight to the descriptor, whereas backtrace_symbols() would return
        // a string array from malloc.
        backtrace_symbols_fd(kept[i].frames, kept[i].depth, STDERR_FILENO);
    }
}

#endif

// Without this the test below could pass with a counter that sees nothing.
TEST(NoAllocation, TheCounterSeesEveryKindOfAllocation) {
#ifdef TOUCHLINE_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizer owns malloc in this build; the counting replacement cannot run";
#else
    allocations.store(0);
    counting.store(true);
    void* p = std::malloc(10);
    p = std::realloc(p, 1000);
    void* q = std::calloc(3, 7);
    int* r = new int(4);
    auto* s = new std::string(100, 'x');  // the object and its characters
    // Counting ends before the checks, since the test framework may allocate too.
    counting.store(false);
    std::free(p);
    std::free(q);
    delete r;
    delete s;
    // One each for malloc, realloc, calloc and new int, and two for the string: 100 characters are
    // too long to be stored inside the object.
    EXPECT_EQ(allocations.load(), 6u);
    allocations.store(0);
#endif
}

TEST(NoAllocation, TheRunningGameAllocatesNothing) {
#ifdef TOUCHLINE_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizer owns malloc in this build; the counting replacement cannot run";
#else
    // The first backtrace loads its unwinder; do it before anything is counted.
    void* warm[4];
    backtrace(warm, 4);

    // One disk for all runs: the games the first runs save are there for the later ones to load.
    const fs::path disk =
        fs::temp_directory_path() / ("touchline-no-allocation" + std::to_string(getpid()));
    fs::remove_all(disk);
    fs::create_directories(disk);
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        MonkeyOptions options;
        options.watch = test::game_watch();
        options.seed = seed;
        options.inputs = 30000;
        options.script_path = "/dev/null";
        MonkeyHost h(disk.string().c_str(), options);
        h.on_first_input(start_counting, nullptr);
        h.on_exit(stop_counting, nullptr);

        // The start-up may allocate freely: the flag stays false until the first input wait calls
        // start_counting.
        allocations.store(0);
        const int status = test::run_game_on(h);
        // The exit hook normally did this already; repeating it keeps the checks below out of the
        // count even if the hook was not reached.
        counting.store(false);

        ASSERT_EQ(status, 0) << h.finding();
        // A run that stopped early would prove less, so the full 30000 inputs are required.
        EXPECT_EQ(h.inputs(), options.inputs);
        const unsigned long total = allocations.load();
        if (total != 0) print_kept(total);
        EXPECT_EQ(total, 0u) << "seed " << seed << ": " << total
                             << " allocations after start-up; the first ones are listed above";
    }
    fs::remove_all(disk);
#endif
}

}  // namespace
}  // namespace tl
