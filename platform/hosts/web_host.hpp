// The browser host: a page's canvas, its mouse and keyboard, the browser's clock and IndexedDB.
//
// Built with emscripten only. The game runs as straight-line code: every wait sleeps through
// emscripten_sleep (ASYNCIFY), which hands the thread back to the browser until the next
// 50-per-second tick, so a waiting screen costs next to no CPU. Events arrive in callbacks while
// the game sleeps; they are queued and handed to the input layer at the game's waits with the
// window host's rules: a key or a button change alone (its release, queued behind it, comes at the
// next wait), pointer moves in a batch. Letters, digits and punctuation are what the keyboard's
// layout types (KeyboardEvent.key), the other keys count by their place (web_keys.hpp). The keys
// are the game's while its canvas (or nothing) has the focus; Tab is the page's, and moves the
// focus between the canvas and the page's buttons.
//
// The page must hold a <canvas id="canvas" width="320" height="200">. The picture is put onto it
// with the pointer laid over it, as the window host shows it. The saved games are in the page's
// IndexedDB, through the host's store (web_store.hpp); at its waits the host takes a set the page
// brings in and tells the page which set to download (web_host.cpp, "Sets in and out").
//
// For the page and its tests the host keeps `Module.touchlineStatus` up to date: `wait` (the kind
// of the wait the game is in: "tick", "pointer", "release" or "key"), `received` and `delivered`
// (input events taken from the page and handed to the game), `presents`, `firstFrameMs`
// (performance.now() at the first picture), `syncs` and `syncErrors` (the store's write-backs to
// IndexedDB), `pointer` ({x, y, visible}: the pointer as drawn on the canvas).
#pragma once

#include <cstdint>

#include "platform/host.hpp"
#include "platform/hosts/go_on_keys.hpp"
#include "platform/hosts/held_input.hpp"
#include "platform/hosts/web_store.hpp"

namespace tl {

class WebHost : public Host {
  public:
    // Mounts the disk folder and reads what the browser kept of it.
    explicit WebHost(const char* disk_folder);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void present(const uint8_t* pixels, const uint16_t* palette) override;
    void wait(const WaitRequest& request, InputSink& sink) override;
    const char* disk_folder() const override { return store_.folder(); }
    WebStore& store() override { return store_; }
    bool mouse_present() const override { return true; }

    // From the page's event callbacks.
    enum class EventKind : uint8_t { mouse, key, typed, help };
    struct Event {
        EventKind kind;
        uint8_t scan_code;   // key
        bool pressed;        // key
        bool shift;          // key: Shift was down with it
        uint32_t character;  // typed: what the keyboard's layout typed
        int16_t x, y;        // mouse, in game pixels
        uint8_t buttons;     // mouse: bit 0 left, bit 1 right
        bool move;           // mouse: the buttons stayed as they were (set by `queue`)
    };
    void queue(const Event& event);
    // Whether a key event (`place`: its set-1 code, 0 for a key the game never sees) is the
    // game's: every key while the game has the keyboard, and besides the release of a key whose
    // press it had, so that no key stays held when the focus moves to the page's buttons.
    bool game_takes_key(uint8_t place, bool down, bool game_has_keys);
    // Whether leaving the page now would lose progress (the page's leave warning asks).
    bool leaving_loses_progress() const;

  private:
    enum class Handled : uint8_t { motion, change };
    Handled deliver(const Event& e, InputSink& sink, const WaitRequest& request);
    void render(const PointerView& pointer);
    void follow_pointer(const InputSink& sink);
    void publish(WaitKind kind) const;
    void serve_page_sets();

    // More than a burst of moves and presses between two waits never piles up; when it does, the
    // oldest moves are what is lost (a change is never dropped while a move can go instead).
    static constexpr int kQueueSize = 256;

    WebStore store_;
    Event queue_[kQueueSize] = {};
    int head_ = 0;                // next event to hand over
    int count_ = 0;               // events waiting
    uint8_t queued_buttons_ = 0;  // the buttons as of the last mouse event queued
    WaitKind current_wait_ = WaitKind::tick;
    unsigned received_ = 0;
    unsigned delivered_ = 0;
    unsigned presents_ = 0;
    double next_tick_ms_ = 0;
    bool have_picture_ = false;
    PointerView drawn_;
    uint8_t pixels_[kScreenWidth * kScreenHeight] = {};
    uint16_t palette_[16] = {};
    uint32_t frame_[kScreenWidth * kScreenHeight] = {};
    bool keys_held_[128] = {};  // by set-1 code: pressed for the game and not let go yet
    // Return, Space and Escape at the game's waits for a click, as in the window (go_on_keys.hpp),
    // and the press they made; where the mouse really is; the sink of the game's waits.
    GoOnKeys keys_;
    HeldInput key_press_;
    int16_t mouse_x_ = 0, mouse_y_ = 0;
    uint8_t mouse_buttons_ = 0;
    InputSink* sink_ = nullptr;
};

}  // namespace tl
