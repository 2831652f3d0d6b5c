#include "platform/host.hpp"

#include <cstdio>

#include "platform/store.hpp"

namespace tl {
namespace {

// Used until `set_host` names the real one, so that a stray call before start-up neither crashes
// nor hangs: pictures go nowhere and pauses pass at once.
class NoHost final : public Host {
  public:
    void present(const uint8_t*, const uint16_t*) override {}
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind != WaitKind::tick) {
            std::fputs("touchline: input requested before a host was set\n", stderr);
            throw HostExit{1};
        }
        sink.on_tick();
    }
    const char* disk_folder() const override { return "."; }
    bool mouse_present() const override { return false; }
};

class NoDisk final : public Store {
  public:
    void select_drive(int) override {}
    int selected_drive() const override { return 0; }
    bool begin_set() override { return false; }
    bool write_set(const void* const[3], const void*) override { return false; }
    SaveFailure failure() const override { return SaveFailure::not_writable; }
    bool set_present() override { return false; }
    SaveSetRead read_set(uint8_t* const[3], uint8_t*, SaveSetFound* found) override {
        *found = SaveSetFound{};
        return SaveSetRead::no_disk;
    }
};

// The host the program presents through and waits through, and the two stand-ins: the host used
// until one is set, and the store of the hosts that keep no games. Not the game's state: set_host
// fills it, and a reset of the program leaves it as it is.
struct HostSlot {
    NoHost no_host;
    NoDisk no_disk;
    Host* host = &no_host;

    HostSlot() = default;
    // It points into itself: never copied.
    HostSlot(const HostSlot&) = delete;
    HostSlot& operator=(const HostSlot&) = delete;
};
constinit HostSlot host_slot;

}  // namespace

Host& host() {
    return *host_slot.host;
}
void set_host(Host* h) {
    host_slot.host = h ? h : &host_slot.no_host;
}

Store& no_disk_store() {
    return host_slot.no_disk;
}

Store& Host::store() {
    return no_disk_store();
}

}  // namespace tl
