/*
 * Stands between a store and its real file calls: each lambda in the table asks `faulty` first,
 * which counts the call and then throws, reports a failure or lets the real call through. The
 * lambdas capture nothing, so rules and counts are globals shared by every SaveFaults;
 * constructing a second one clears the faults of the first.
 */
#include "tests/support/save_faults.hpp"

#include <cerrno>

#include "platform/hosts/posix_store.hpp"

namespace tl::test {
namespace {

// The zeros mean no fault: `error` 0 switches the range off, and `crash` 0 never matches because
// calls count from 1.
struct Rule {
    int first = 0, last = 0, error = 0;
    int crash = 0;
};

Rule rules[kSaveCallKinds];
int counts[kSaveCallKinds];

// Counts the call; true when it is to fail (errno set) instead of being made.
bool faulty(SaveCall call) {
    const int k = static_cast<int>(call);
    // Failed calls count too: with fail(write, 2, ENOSPC, 3) write 1 is made, 2 and 3 fail, and 4
    // is made again.
    const int n = ++counts[k];
    // Tested before the error range, so a crash wins when both cover the same call.
    if (n == rules[k].crash) throw SimulatedCrash{};
    if (rules[k].error != 0 && n >= rules[k].first && n <= rules[k].last) {
        errno = rules[k].error;
        return true;
    }
    return false;
}

const SaveFileCalls& real() {
    return system_save_file_calls();
}

const SaveFileCalls kFaultyCalls = {
    [](const char* path, int flags, unsigned mode) {
        return faulty(SaveCall::create) ? -1 : real().create(path, flags, mode);
    },
    [](int fd, const void* data, size_t size) -> ssize_t {
        return faulty(SaveCall::write) ? -1 : real().write(fd, data, size);
    },
    [](int fd) { return faulty(SaveCall::fsync) ? -1 : real().fsync(fd); },
    [](const char* from, const char* to) {
        return faulty(SaveCall::rename) ? -1 : real().rename(from, to);
    },
    [](const char* from, const char* to) {
        return faulty(SaveCall::link) ? -1 : real().link(from, to);
    },
    [](const char* path) { return faulty(SaveCall::unlink) ? -1 : real().unlink(path); },
    [](const char* path, unsigned mode) {
        return faulty(SaveCall::mkdir) ? -1 : real().mkdir(path, mode);
    },
};

}  // namespace

// Cleared before the table goes in, so that rules left by an earlier test cannot hit this store.
// The store must outlive this object, whose destructor uses it again.
SaveFaults::SaveFaults(PosixStore& store) : store_(store) {
    clear();
    store_.set_calls(kFaultyCalls);
}

SaveFaults::~SaveFaults() {
    store_.set_calls(system_save_file_calls());
}

// Replaces the earlier range of this kind but keeps its crash. The count runs on, so `first` is
// measured from the last clear().
void SaveFaults::fail(SaveCall call, int first, int error, int last) {
    Rule& r = rules[static_cast<int>(call)];
    r.first = first;
    r.last = last;
    r.error = error;
}

void SaveFaults::crash_at(SaveCall call, int nth) {
    rules[static_cast<int>(call)].crash = nth;
}

void SaveFaults::clear() {
    for (int k = 0; k < kSaveCallKinds; ++k) {
        rules[k] = Rule{};
        counts[k] = 0;
    }
}

int SaveFaults::count(SaveCall call) const {
    return counts[static_cast<int>(call)];
}

}  // namespace tl::test
