// A disk that fails on demand, through the calls the folder store makes
// (platform/hosts/posix_store.hpp): a full disk, a rename the file system refuses, or a crash
// between two calls.
#pragma once

#include <climits>

namespace tl {
class PosixStore;
}

namespace tl::test {

enum class SaveCall { create, write, fsync, rename, link, unlink, mkdir };
constexpr int kSaveCallKinds = 7;

// Thrown in place of the call a crash is set for, before it is made: nothing of the save runs on,
// so the disk is left as a killed program leaves it.
struct SimulatedCrash {};

// Installs itself over the real calls of one store for its lifetime (one at a time). Every call
// is counted from 1 by kind; the calls a fault covers fail with its error instead of being made.
class SaveFaults {
  public:
    explicit SaveFaults(PosixStore& store);
    ~SaveFaults();
    SaveFaults(const SaveFaults&) = delete;
    SaveFaults& operator=(const SaveFaults&) = delete;

    // Calls `first` to `last` of `call` fail with `error`.
    void fail(SaveCall call, int first, int error, int last = INT_MAX);
    // Call `nth` of `call` throws SimulatedCrash.
    void crash_at(SaveCall call, int nth);
    // No faults, and the counts from 0 again.
    void clear();
    int count(SaveCall call) const;

  private:
    PosixStore& store_;
};

}  // namespace tl::test
