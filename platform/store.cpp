/*
 * Supplies a fallback store that refuses every save and reports no disk on every read, and makes
 * it what the base Host::store() returns.
 */
#include "platform/store.hpp"

#include "platform/host.hpp"

namespace tl {
namespace {

class NoDisk final : public Store {
  public:
    bool begin_set() override { return false; }
    bool write_set(const void* const[3], const void*) override { return false; }
    SaveFailure failure() const override { return SaveFailure::not_writable; }
    bool set_present() override { return false; }
    SaveSetRead read_set(uint8_t* const[3], uint8_t*, SaveSetFound* found) override {
        *found = SaveSetFound{};
        return SaveSetRead::no_disk;
    }
};

}  // namespace

Store& no_disk_store() {
    // Built on the first call; later calls share this object.
    static NoDisk store;
    return store;
}

Store& Host::store() {
    return no_disk_store();
}

}  // namespace tl
