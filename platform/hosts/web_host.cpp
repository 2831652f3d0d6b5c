#include "platform/hosts/web_host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/hosts/web_keys.hpp"
#include "platform/hosts/window_frame.hpp"

namespace tl {

// The page does without libpng, so the screenshot writer is not part of it; the levels must still
// be the ones the screenshots use, or a picture in the browser would not be the picture on disk.
uint8_t gun_level(unsigned v) {
    return static_cast<uint8_t>((255u * 4u * (v & 15u) + 31u) / 63u);
}

namespace {

constexpr double kTickMs = 20.0;

// The page's half: the canvas, the mapping of page coordinates to game pixels, and the status for
// the page's own script and tests.
// clang-format off
EM_JS(void, web_put_frame, (const uint8_t* rgba), {
    var canvas = document.getElementById('canvas');
    if (!Module.touchlineImage) {
        Module.touchlineContext = canvas.getContext('2d', { alpha: false });
        Module.touchlineImage = Module.touchlineContext.createImageData(320, 200);
    }
    Module.touchlineImage.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    Module.touchlineContext.putImageData(Module.touchlineImage, 0, 0);
    var s = Module.touchlineStatus || (Module.touchlineStatus = {});
    if (s.firstFrameMs === undefined) s.firstFrameMs = performance.now();
});

// The game pixel under a page position, as x * 65536 + y, clamped to the picture.
EM_JS(int, web_game_position, (double client_x, double client_y), {
    var canvas = document.getElementById('canvas');
    var r = canvas.getBoundingClientRect();
    var x = r.width > 0 ? Math.floor((client_x - r.left) * 320 / r.width) : 0;
    var y = r.height > 0 ? Math.floor((client_y - r.top) * 200 / r.height) : 0;
    x = Math.min(319, Math.max(0, x));
    y = Math.min(199, Math.max(0, y));
    return x * 65536 + y;
});

EM_JS(void, web_publish, (int kind, unsigned received, unsigned delivered, unsigned presents,
                          unsigned syncs, unsigned sync_errors, int pointer_x, int pointer_y,
                          int pointer_shown), {
    var s = Module.touchlineStatus || (Module.touchlineStatus = {});
    s.wait = ['tick', 'pointer', 'release', 'key'][kind];
    s.received = received;
    s.delivered = delivered;
    s.presents = presents;
    s.syncs = syncs;
    s.syncErrors = sync_errors;
    s.pointer = { x: pointer_x, y: pointer_y, visible: pointer_shown !== 0 };
});

// Whether the game has the keyboard: its canvas has the focus, or nothing on the page has. With
// one of the page's buttons focused, the keys are the button's (Enter and Space press it).
EM_JS(int, web_game_has_keys, (), {
    var a = document.activeElement;
    return (!a || a === document.body || a.id === 'canvas') ? 1 : 0;
});

// --- Sets in and out of the page ---
// The page asks through `Module.touchlineSetRequest()` (0 for nothing, 1 to open the set it put
// in the intake folder, 2 for the set to download), and hears the answer at
// `Module.touchlineSetAnswer(request, result)`: a WebStore::Intake or WebStore::Loadable.
// `Module.touchlineSets` names the folders.
EM_JS(void, web_offer_sets, (const char* disk, const char* intake), {
    Module.touchlineSets = { disk: UTF8ToString(disk), intake: UTF8ToString(intake) };
});

EM_JS(int, web_set_request, (), {
    return Module.touchlineSetRequest ? Module.touchlineSetRequest() : 0;
});

EM_JS(void, web_set_answer, (int request, int result), {
    if (Module.touchlineSetAnswer) Module.touchlineSetAnswer(request, result);
});

// clang-format on

// Where the page puts a set it brings in, outside the disk folder.
constexpr const char* kIntakeFolder = "/intake";
enum SetRequest { kNoRequest = 0, kOpenSet = 1, kDownloadSet = 2 };

WebHost* the_host = nullptr;

uint8_t dom_buttons(unsigned short buttons) {
    return static_cast<uint8_t>(((buttons & 1u) ? 1u : 0u) | ((buttons & 2u) ? 2u : 0u));
}

EM_BOOL on_mouse_event(int type, const EmscriptenMouseEvent* e, void*) {
    if (!the_host) return EM_FALSE;
    int position =
        web_game_position(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    WebHost::Event event{};
    event.kind = WebHost::EventKind::mouse;
    event.x = static_cast<int16_t>(position >> 16);
    event.y = static_cast<int16_t>(position & 0xFFFF);
    event.buttons = dom_buttons(e->buttons);
    the_host->queue(event);
    // A press on the picture is the game's, not the page's (no text selection, no focus moves).
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// clang-format off
EM_JS(int, web_in_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
// clang-format on

EM_BOOL on_key_event(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (!the_host) return EM_FALSE;
    // Tab moves between the picture and the page's buttons; the game has no use for it.
    if (std::strcmp(e->code, "Tab") == 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // F1 is the game's help, not the browser's, while the game has the keyboard. In the
    // browser's full screen Escape is the browser's: it leaves full screen.
    if (std::strcmp(e->code, "F1") == 0) {
        if (web_game_has_keys() == 0) return EM_FALSE;
        if (down && !e->repeat) {
            WebHost::Event help{};
            help.kind = WebHost::EventKind::help;
            the_host->queue(help);
        }
        return EM_TRUE;
    }
    if (std::strcmp(e->code, "Escape") == 0 && web_in_full_screen()) return EM_FALSE;
    if (!the_host->game_takes_key(set1_code_for_dom(e->code), down, web_game_has_keys() != 0))
        return EM_FALSE;
    const DomKeyInput in =
        dom_key_input({e->code, e->key, down, e->ctrlKey != 0, e->altKey != 0, e->metaKey != 0});
    WebHost::Event event{};
    event.pressed = down;
    event.shift = e->shiftKey != 0;
    // The keyboard's own repeats of the keys that go on and leave: these keep their own rate.
    if (e->repeat && down && (in.scan == 0x1C || in.scan == 0x39 || in.scan == 0x01))
        return EM_TRUE;
    if (in.by_place) {
        event.kind = WebHost::EventKind::key;
        event.scan_code = in.scan;
        the_host->queue(event);
    }
    if (in.character != 0) {
        event.kind = WebHost::EventKind::typed;
        event.character = in.character;
        the_host->queue(event);
    }
    return in.taken() ? EM_TRUE : EM_FALSE;
}

// The page's leave warning: asked for only when leaving would lose progress.
const char* on_before_unload(int, const void*, void*) {
    return the_host && the_host->leaving_loses_progress() ? "The game has not been saved."
                                                          : nullptr;
}

}  // namespace

WebHost::WebHost(const char* disk_folder) : store_(disk_folder) {
    the_host = this;
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, on_mouse_event);
    // Moves and releases off the picture still count: a press dragged out must be let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                      on_mouse_event);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                    on_mouse_event);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                    on_key_event);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_key_event);
    web_offer_sets(store_.folder(), kIntakeFolder);
    emscripten_set_beforeunload_callback(nullptr, on_before_unload);
    next_tick_ms_ = emscripten_get_now() + kTickMs;
    publish(WaitKind::tick);
}

bool WebHost::game_takes_key(uint8_t place, bool down, bool game_has_keys) {
    bool& held = keys_held_[place & 127u];
    // A key pressed while the game had the keyboard is let go to it wherever the focus went since.
    if (!game_has_keys && (down || !held || place == 0)) return false;
    if (place != 0) held = down;
    return true;
}

// At a wait the game is between two steps, never inside a save or a load: a set can come in or
// go out then.
void WebHost::serve_page_sets() {
    switch (web_set_request()) {
        case kOpenSet:
            web_set_answer(kOpenSet, static_cast<int>(store_.take_set(kIntakeFolder)));
            break;
        case kDownloadSet:
            web_set_answer(kDownloadSet, static_cast<int>(store_.loadable_set()));
            break;
        default:
            break;
    }
}

void WebHost::queue(const Event& event) {
    ++received_;
    // At once: the page's script must never see its own input as taken before the game had it.
    publish(current_wait_);
    Event e = event;
    if (e.kind == EventKind::mouse) {
        e.move = e.buttons == queued_buttons_;
        queued_buttons_ = e.buttons;
        // A move right behind a move replaces it: only where the pointer is now matters.
        if (e.move && count_ > 0) {
            Event& last = queue_[(head_ + count_ - 1) % kQueueSize];
            if (last.kind == EventKind::mouse && last.move) {
                last = e;
                ++delivered_;
                return;
            }
        }
    }
    if (count_ == kQueueSize) {
        // Nobody clicks 256 times between two ticks; should it happen, the newest input is lost
        // rather than an older press whose release may already be waiting behind it.
        ++delivered_;
        return;
    }
    queue_[(head_ + count_) % kQueueSize] = e;
    ++count_;
}

bool WebHost::leaving_loses_progress() const {
    return sink_ != nullptr && sink_->quit_needs_asking();
}

WebHost::Handled WebHost::deliver(const Event& e, InputSink& sink, const WaitRequest& request) {
    ++delivered_;
    if (e.kind == EventKind::help) {
        keys_.interrupt();
        sink.on_request(HostRequest::help);
        return Handled::change;
    }
    if (e.kind == EventKind::key) {
        // Enter and Space go on, Escape leaves, at a wait for a click; Shift+Enter goes on by
        // itself. Every other key stops that.
        const bool go = e.scan_code == 0x1C || e.scan_code == 0x39;
        const bool leave = e.scan_code == 0x01;
        if (go || leave) {
            const GoOnKeys::Key key = go ? GoOnKeys::Key::go_on : GoOnKeys::Key::leave;
            if (!e.pressed) {
                keys_.up(key);
            } else if (keys_.down(key, e.shift && e.scan_code == 0x1C, request)) {
                return Handled::change;
            }
        } else if (e.pressed && e.scan_code != 0x2A && e.scan_code != 0x36 && e.scan_code != 0x1D &&
                   e.scan_code != 0x38) {
            keys_.interrupt();
        }
        sink.on_key(e.scan_code, e.pressed);
        return Handled::change;
    }
    if (e.kind == EventKind::typed) {
        if (e.character != ' ') keys_.interrupt();
        sink.on_typed(e.character);
        return Handled::change;
    }
    if (e.buttons != 0 && !e.move) keys_.interrupt();
    mouse_x_ = e.x;
    mouse_y_ = e.y;
    mouse_buttons_ = e.buttons;
    sink.on_mouse(e.x, e.y, e.buttons);
    return e.move ? Handled::motion : Handled::change;
}

void WebHost::render(const PointerView& pointer) {
    compose_frame(pixels_, palette_, pointer, frame_);
    // XRGB words to the canvas's R, G, B, A bytes, in place.
    for (uint32_t& p : frame_)
        p = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    web_put_frame(reinterpret_cast<const uint8_t*>(frame_));
    drawn_ = pointer;
}

void WebHost::present(const uint8_t* pixels, const uint16_t* palette) {
    std::memcpy(pixels_, pixels, sizeof pixels_);
    std::memcpy(palette_, palette, sizeof palette_);
    have_picture_ = true;
    ++presents_;
    render(drawn_);
}

void WebHost::follow_pointer(const InputSink& sink) {
    if (!have_picture_) return;
    PointerView p = sink.pointer();
    if (p.visible != drawn_.visible || (p.visible && (p.x != drawn_.x || p.y != drawn_.y)))
        render(p);
}

void WebHost::publish(WaitKind kind) const {
    web_publish(static_cast<int>(kind), received_, delivered_, presents_, store_.syncs(),
                store_.sync_errors(), drawn_.x, drawn_.y, drawn_.visible ? 1 : 0);
}

void WebHost::wait(const WaitRequest& request, InputSink& sink) {
    current_wait_ = request.kind;
    sink_ = &sink;
    // What the keys pressed is let go first, the pointer going back to where the mouse is; then
    // what they have due.
    if (key_press_.release(request, sink)) {
        sink.on_mouse(mouse_x_, mouse_y_, mouse_buttons_);
        follow_pointer(sink);
        publish(request.kind);
        return;
    }
    if (keys_.at_wait(request, key_press_, sink)) {
        follow_pointer(sink);
        publish(request.kind);
        return;
    }
    const bool input_ends_wait = request.kind != WaitKind::tick;
    for (;;) {
        serve_page_sets();
        bool input = false;
        while (count_ > 0) {
            Event e = queue_[head_];
            head_ = (head_ + 1) % kQueueSize;
            --count_;
            Handled h = deliver(e, sink, request);
            input = true;
            // Its release, queued behind it, would undo a press before the game had looked.
            if (h == Handled::change && input_ends_wait) break;
        }
        if (input && input_ends_wait) break;
        double now = emscripten_get_now();
        if (now >= next_tick_ms_) {
            // After a long stall (a hidden tab) the schedule restarts rather than firing a burst.
            next_tick_ms_ =
                (now - next_tick_ms_ > 10 * kTickMs) ? now + kTickMs : next_tick_ms_ + kTickMs;
            keys_.tick();
            sink.on_tick();
            break;
        }
        publish(request.kind);
        emscripten_sleep(static_cast<unsigned>(next_tick_ms_ - now) + 1u);
    }
    follow_pointer(sink);
    publish(request.kind);
}

}  // namespace tl
