#include "platform/hosts/sdl_host.hpp"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/hosts/go_on_keys.hpp"
#include "platform/hosts/held_input.hpp"
#include "platform/hosts/png_writer.hpp"
#include "platform/hosts/replay_player.hpp"
#include "platform/hosts/window_frame.hpp"
#include "platform/hosts/window_icon.hpp"
#include "platform/input.hpp"

namespace tl {

namespace {

constexpr uint64_t kTickMs = 20;

volatile std::sig_atomic_t stop_requested = 0;

extern "C" void on_stop_signal(int) {
    stop_requested = 1;
}

// The set-1 make code of the key at an SDL position, 0 for keys the game never sees.
uint8_t set1_code(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<uint8_t>(0x02 + (s - SDL_SCANCODE_1));
    static const uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return letters[s - SDL_SCANCODE_A];
    switch (s) {
        case SDL_SCANCODE_0:
            return 0x0B;
        case SDL_SCANCODE_MINUS:
            return 0x0C;
        case SDL_SCANCODE_EQUALS:
            return 0x0D;
        case SDL_SCANCODE_BACKSPACE:
            return 0x0E;
        case SDL_SCANCODE_TAB:
            return 0x0F;
        case SDL_SCANCODE_LEFTBRACKET:
            return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 0x1B;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return 0x1C;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return 0x1D;
        case SDL_SCANCODE_SEMICOLON:
            return 0x27;
        case SDL_SCANCODE_APOSTROPHE:
            return 0x28;
        case SDL_SCANCODE_GRAVE:
            return 0x29;
        case SDL_SCANCODE_LSHIFT:
            return 0x2A;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:
            return 0x2B;
        case SDL_SCANCODE_COMMA:
            return 0x33;
        case SDL_SCANCODE_PERIOD:
            return 0x34;
        case SDL_SCANCODE_SLASH:
            return 0x35;
        case SDL_SCANCODE_RSHIFT:
            return 0x36;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return 0x38;
        case SDL_SCANCODE_SPACE:
            return 0x39;
        case SDL_SCANCODE_UP:
            return 0x48;
        case SDL_SCANCODE_KP_5:
            return 0x4C;
        case SDL_SCANCODE_LEFT:
            return 0x4B;
        case SDL_SCANCODE_RIGHT:
            return 0x4D;
        case SDL_SCANCODE_DOWN:
            return 0x50;
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_KP_0:
            return 0x52;
        case SDL_SCANCODE_ESCAPE:
            return 0x01;
        default:
            return 0;
    }
}

// The frame a window manager puts around the window, in pixels on each side.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const Borders&) const = default;
};

unsigned game_buttons(uint32_t sdl_state) {
    return ((sdl_state & SDL_BUTTON_LMASK) ? 1u : 0u) | ((sdl_state & SDL_BUTTON_RMASK) ? 2u : 0u);
}

bool make_folder(const std::string& path) {
    if (path.empty()) return false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// The desktop menu's icon, so the running game is recognised in the task bar. SDL copies the
// pixels, and a window without an icon still plays, so a failure here is not reported.
void set_window_icon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(window_icon_rgba), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

struct SdlHost::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool aspect = false;
    bool full = false;    // the window covers the display, without borders
    ScreenArea windowed;  // where the window stood before it went full screen
    Borders windowed_borders;
    WindowLayout layout;
    uint64_t start_ms = 0;
    uint64_t first_present_ms = 0;
    uint64_t next_tick_ms = 0;
    uint8_t pixels[kScreenWidth * kScreenHeight] = {};
    uint16_t palette[16] = {};
    uint32_t frame[kScreenWidth * kScreenHeight] = {};
    PointerView drawn;  // the pointer as last shown
    // The buttons as of the event being handled: SDL's own state already includes every event
    // pumped, so a press read from it would see a release queued behind it.
    uint32_t mouse_state = 0;
    bool have_picture = false;
    ReplayPlayer player;
    bool scripted = false;  // a replay still drives the input
    ReplayRecorder recorder;
    int screenshot_number = 1;
    std::string disk;
    // The settings file, what it holds as far as this run has changed it, and when a change made
    // since the last write is due to be written (0: none is).
    std::string settings_path;
    WindowSettings settings;
    WindowSettings written;  // what the file holds as far as this run knows
    int window_scale = 3;    // the scale the picture has in a window (not full screen)
    uint64_t settings_due_ms = 0;
    bool settings_failed = false;  // said once on stderr
    // The title says what a screenshot was written as until then (0: the title is the plain one).
    uint64_t title_until_ms = 0;
    // Return, Space and Escape at the game's waits for a click, the press they made (let go at the
    // next wait), the wait under way, and where the mouse really is, in window pixels.
    GoOnKeys keys;
    HeldInput key_press;
    const WaitRequest* current = nullptr;
    int mouse_wx = 0, mouse_wy = 0;

    ~Window() {
        write_settings();
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The layout follows what the window really has: the renderer's output size, which the size
    // events keep up to date, never the size the program asked for.
    void relayout() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        layout = fit_picture(w, h, aspect);
    }

    // A setting changed: it is written once the window has settled (a resize by hand passes
    // through many sizes), or at the end.
    void note_settings() {
        settings_due_ms = SDL_GetTicks64() + 500;
        if (settings_due_ms == 0) settings_due_ms = 1;
    }

    // A window resized (by hand, or by the window manager) keeps the scale it shows once it has
    // settled: the sizes it passes through on the way, and those reported late while it leaves full
    // screen, are not settings.
    void note_window_scale() {
        if (!full && layout.scale != window_scale) note_settings();
    }

    void write_settings() {
        if (settings_due_ms == 0) return;
        settings_due_ms = 0;
        if (!full && layout.scale != window_scale) {
            window_scale = layout.scale;
            settings.scale = window_scale;
        }
        if (settings_path.empty() || settings == written) return;
        if (write_settings_file(settings_path.c_str(), settings)) {
            written = settings;
            return;
        }
        if (!settings_failed)
            std::fprintf(stderr, "touchline: cannot write the settings to %s: %s\n",
                         settings_path.c_str(), std::strerror(errno));
        settings_failed = true;
    }

    // The settings and the title are looked after at every tick.
    void look_after(uint64_t now) {
        if (settings_due_ms != 0 && now >= settings_due_ms) write_settings();
        if (title_until_ms != 0 && now >= title_until_ms) {
            title_until_ms = 0;
            SDL_SetWindowTitle(window, "Touchline");
        }
    }

    void render(const PointerView& pointer) {
        compose_frame(pixels, palette, pointer, frame);
        SDL_UpdateTexture(texture, nullptr, frame, kScreenWidth * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};
        SDL_RenderCopy(renderer, texture, nullptr, &dest);
        SDL_RenderPresent(renderer);
        drawn = pointer;
    }

    // Full screen is a borderless window moved and sized over the whole display. Asked for that
    // way the X server gives the window its new size also where no window manager runs, and the
    // size events then tell the truth; SDL's desktop full screen there only assumes the new size
    // while the window keeps its old one, so the picture would be laid out for a size it lacks.
    // Positions are the inside's: SDL turns them into the frame's by the borders the window manager
    // last reported, so each move waits until the report for the new borders has come in, or the
    // window would land off by the old borders (above the screen going full, lower at each return).
    void toggle_fullscreen() {
        if (!full) {
            windowed = current_position();
            windowed_borders = borders();
            SDL_Rect display{};
            if (SDL_GetDisplayBounds(display_index(), &display) != 0) return;
            SDL_SetWindowBordered(window, SDL_FALSE);
            await_borders(windowed_borders, Borders{});
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            full = true;
        } else {
            const Borders frameless = borders();
            SDL_SetWindowBordered(window, SDL_TRUE);
            await_borders(frameless, windowed_borders);
            SDL_SetWindowSize(window, windowed.width, windowed.height);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
            full = false;
        }
        relayout();
        settings.fullscreen = full;
        note_settings();
    }

    // The frame around the window as the window manager last reported it; none without one.
    Borders borders() {
        Borders b;
        if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
        return b;
    }

    // Reads the window system's news until the borders are `wanted` or at least no longer `from`,
    // for half a second at most. The events read stay queued for the game.
    void await_borders(const Borders& from, const Borders& wanted) {
        const uint64_t until = SDL_GetTicks64() + 500;
        for (Borders now = borders(); !(now == wanted) && now == from; now = borders()) {
            if (SDL_GetTicks64() >= until) return;
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }

    int display_index() {
        const int index = SDL_GetWindowDisplayIndex(window);
        return index < 0 ? 0 : index;
    }

    // F10: in a window the window changes shape to keep the picture's scale, as long as the
    // screen has room for it; full screen (or without room) the picture takes the largest whole
    // scale that fits.
    void toggle_aspect() {
        const int scale = layout.scale;
        aspect = !aspect;
        set_minimum_size();
        if (!full) fit_window_to(scale);
        relayout();
        settings.aspect = aspect;
        note_settings();
    }

    // The window manager is told the smallest window that shows the whole picture at scale 1, so
    // that a resize by hand cannot cut it.
    void set_minimum_size() {
        SDL_SetWindowMinimumSize(window, kScreenWidth, aspect ? 240 : kScreenHeight);
    }

    void fit_window_to(int scale) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display_index(), &usable) != 0) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        const WindowPlace place = place_window_for_scale(
            scale, aspect, current_position(),
            {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom});
        if (!place.fits) return;
        SDL_SetWindowSize(window, place.width, place.height);
        SDL_SetWindowPosition(window, place.x, place.y);
    }

    ScreenArea current_position() {
        ScreenArea a;
        SDL_GetWindowPosition(window, &a.x, &a.y);
        SDL_GetWindowSize(window, &a.width, &a.height);
        return a;
    }

    // F12: never overwrites; a number already taken (by an earlier run, too) is skipped. With
    // Shift the picture is written at the size the window shows it. The title says which file it
    // became for a second.
    void screenshot(bool window_size) {
        std::string folder = disk + "/screenshots";
        if (!make_folder(folder)) {
            std::fprintf(stderr, "screenshot: cannot create %s: %s\n", folder.c_str(),
                         std::strerror(errno));
            show_title("Touchline: no screenshot (the folder cannot be made)");
            return;
        }
        std::string temporary = folder + "/.touchline-shot.png";
        const bool written = window_size ? write_scaled_png(temporary.c_str(), pixels, palette,
                                                            layout.width, layout.height)
                                         : write_png(temporary.c_str(), pixels, palette);
        if (!written) {
            std::fprintf(stderr, "screenshot: cannot write into %s\n", folder.c_str());
            show_title("Touchline: no screenshot (it cannot be written)");
            return;
        }
        char title[64] = "Touchline: no screenshot (all numbers taken)";
        for (; screenshot_number <= 9999; ++screenshot_number) {
            char name[32];
            std::snprintf(name, sizeof name, "/touchline-%04d.png", screenshot_number);
            std::string path = folder + name;
            if (link(temporary.c_str(), path.c_str()) == 0) {
                std::snprintf(title, sizeof title, "Touchline: screenshots%s", name);
                ++screenshot_number;
                break;
            }
            if (errno != EEXIST) {
                std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(),
                             std::strerror(errno));
                std::snprintf(title, sizeof title, "Touchline: no screenshot");
                break;
            }
        }
        unlink(temporary.c_str());
        show_title(title);
    }

    void show_title(const char* title) {
        SDL_SetWindowTitle(window, title);
        title_until_ms = SDL_GetTicks64() + 1000;
    }

    enum class Handled : uint8_t {
        nothing,  // nothing reached the game
        motion,   // the pointer moved
        change,   // a key or a button went down or up
    };

    Handled handle(const SDL_Event& e, InputSink& sink) {
        switch (e.type) {
            case SDL_QUIT:
                // A replay's game cannot answer a question it never asked: the window just goes.
                if (scripted) throw HostExit{0};
                sink.on_request(HostRequest::quit);
                return Handled::change;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    relayout();
                    note_window_scale();
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    render(drawn);
                return Handled::nothing;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Scancode s = e.key.keysym.scancode;
                bool down = e.type == SDL_KEYDOWN;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Any key of the person's but those that go on, and the modifiers, stops going on
                // by itself.
                if (down && !e.key.repeat && !is_modifier(s) && s != SDL_SCANCODE_RETURN &&
                    s != SDL_SCANCODE_KP_ENTER && s != SDL_SCANCODE_SPACE &&
                    s != SDL_SCANCODE_ESCAPE)
                    keys.interrupt();
                if (s == SDL_SCANCODE_F10 || s == SDL_SCANCODE_F11 || s == SDL_SCANCODE_F12 ||
                    ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) && alt)) {
                    if (down && !e.key.repeat) {
                        if (s == SDL_SCANCODE_F10) {
                            toggle_aspect();
                            render(drawn);
                        } else if (s == SDL_SCANCODE_F12) {
                            screenshot((e.key.keysym.mod & KMOD_SHIFT) != 0);
                        } else {
                            toggle_fullscreen();
                            render(drawn);
                        }
                    }
                    return Handled::nothing;
                }
                const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                if (s == SDL_SCANCODE_F1 || (s == SDL_SCANCODE_Q && ctrl)) {
                    if (!down || e.key.repeat) return Handled::nothing;
                    if (s == SDL_SCANCODE_Q && scripted) throw HostExit{0};
                    if (scripted) return Handled::nothing;
                    sink.on_request(s == SDL_SCANCODE_F1 ? HostRequest::help : HostRequest::quit);
                    return Handled::change;
                }
                if (scripted) return Handled::nothing;
                if (const KeyUse use = go_on_key(e); use != KeyUse::game)
                    return use == KeyUse::taken ? Handled::change : Handled::nothing;
                // A key that types a letter, a digit or a punctuation mark gives its character
                // through the text input that follows its press, as the keyboard's layout has it;
                // every key's release is handed over, so that what it typed ends with it.
                uint8_t code = set1_code(s);
                if (down && (code == 0 || types_by_layout(code))) return Handled::nothing;
                sink.on_key(code, down);
                return Handled::change;
            }
            case SDL_TEXTINPUT: {
                if (scripted) return Handled::nothing;
                const uint32_t c = single_character(e.text.text);
                if (c == 0) return Handled::nothing;
                sink.on_typed(c);
                return Handled::change;
            }
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int wx = 0, wy = 0;
                if (e.type == SDL_MOUSEMOTION) {
                    wx = e.motion.x;
                    wy = e.motion.y;
                    mouse_state = e.motion.state;
                } else {
                    wx = e.button.x;
                    wy = e.button.y;
                    if (e.type == SDL_MOUSEBUTTONDOWN) keys.interrupt();
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        mouse_state |= SDL_BUTTON(e.button.button);
                    else
                        mouse_state &= ~SDL_BUTTON(e.button.button);
                }
                mouse_wx = wx;
                mouse_wy = wy;
                if (scripted) return Handled::nothing;
                int gx = 0, gy = 0;
                window_to_game(layout, wx, wy, &gx, &gy);
                sink.on_mouse(gx, gy, game_buttons(mouse_state));
                return e.type == SDL_MOUSEMOTION ? Handled::motion : Handled::change;
            }
            default:
                return Handled::nothing;
        }
    }

    // Return (or the keypad's Enter) and Space go on, Escape leaves, at the game's waits for a
    // click (go_on_keys.hpp); Shift+Return goes on by itself. Every other key stays the game's, as
    // these do while it waits for a key.
    enum class KeyUse : uint8_t { game, taken, ignored };
    KeyUse go_on_key(const SDL_Event& e) {
        const SDL_Scancode s = e.key.keysym.scancode;
        const bool down = e.type == SDL_KEYDOWN;
        const bool go =
            s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_SPACE;
        const bool leave = s == SDL_SCANCODE_ESCAPE;
        if (!go && !leave) return KeyUse::game;
        const GoOnKeys::Key key = go ? GoOnKeys::Key::go_on : GoOnKeys::Key::leave;
        const bool typing = current != nullptr && current->kind == WaitKind::key;
        if (!down) {
            keys.up(key);
            return KeyUse::game;  // the release ends what the key typed, if it typed
        }
        // The keyboard's own repeats: typing takes them as it always did; here the keys keep
        // their own rate.
        if (e.key.repeat) return typing ? KeyUse::game : KeyUse::ignored;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        static const WaitRequest kNoWait;
        return keys.down(key, shift && s != SDL_SCANCODE_SPACE, current ? *current : kNoWait)
                   ? KeyUse::taken
                   : KeyUse::game;
    }

    static bool is_modifier(SDL_Scancode s) {
        return s == SDL_SCANCODE_LSHIFT || s == SDL_SCANCODE_RSHIFT || s == SDL_SCANCODE_LCTRL ||
               s == SDL_SCANCODE_RCTRL || s == SDL_SCANCODE_LALT || s == SDL_SCANCODE_RALT ||
               s == SDL_SCANCODE_LGUI || s == SDL_SCANCODE_RGUI;
    }

    // After a press the keys made: the pointer goes back to where the mouse is.
    void pointer_back_to_mouse(InputSink& sink) {
        int gx = 0, gy = 0;
        window_to_game(layout, mouse_wx, mouse_wy, &gx, &gy);
        sink.on_mouse(gx, gy, game_buttons(mouse_state));
    }

    void check_stop() {
        if (stop_requested) throw HostExit{0};
    }

    // Re-presents when the pointer moved or was shown or hidden since the last frame.
    void follow_pointer(const InputSink& sink) {
        if (!have_picture) return;
        PointerView p = sink.pointer();
        if (p.visible != drawn.visible || (p.visible && (p.x != drawn.x || p.y != drawn.y)))
            render(p);
    }

    // Sleeps in the OS until the next tick deadline, handling what arrives meanwhile; returns after
    // the tick or (when `input_ends_wait`) after the input that arrived. Pointer moves are taken in
    // a batch, but a key or button change is handed over alone: its release, handled in the same
    // breath, would undo it before the game had looked.
    void run_until_tick_or_input(InputSink& sink, bool input_ends_wait) {
        for (;;) {
            check_stop();
            uint64_t now = SDL_GetTicks64();
            if (now >= next_tick_ms) {
                look_after(now);
                // After a long stall the schedule restarts rather than firing a burst of ticks.
                next_tick_ms =
                    (now - next_tick_ms > 10 * kTickMs) ? now + kTickMs : next_tick_ms + kTickMs;
                // At an input wait what is queued stays queued, to be handed over as above.
                if (!input_ends_wait) drain(sink);
                keys.tick();
                sink.on_tick();
                return;
            }
            SDL_Event e;
            int timeout = static_cast<int>(next_tick_ms - now);
            bool input = false;
            for (bool more = SDL_WaitEventTimeout(&e, timeout) != 0; more;
                 more = SDL_PollEvent(&e) != 0) {
                Handled h = handle(e, sink);
                input = input || h != Handled::nothing;
                if (h == Handled::change && input_ends_wait) break;
            }
            if (input && input_ends_wait) return;
        }
    }

    void drain(InputSink& sink) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, sink);
    }
};

SdlHost::SdlHost(std::string disk_folder, const SdlHostOptions& options)
    : disk_folder_(std::move(disk_folder)),
      store_(disk_folder_),
      window_(std::make_unique<Window>()) {
    Window& w = *window_;
    w.disk = disk_folder_;
    // Our own handlers: SDL's would turn SIGINT into a quit event only while events are read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fputs("Requires EGA or VGA\n", stdout);
        std::fflush(stdout);
        std::fprintf(stderr, "touchline: %s\n", SDL_GetError());
        throw HostExit{100};
    }
    w.start_ms = SDL_GetTicks64();
    // SDL falls back to drivers that show nothing; a player gets no picture from those, so they
    // count as no display unless asked for by name (as tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(wanted && std::strcmp(wanted, driver) == 0)) {
        std::fputs("Requires EGA or VGA\n", stdout);
        std::fflush(stdout);
        std::fprintf(stderr,
                     "touchline: no display to open a window on (only the %s video driver)\n",
                     driver);
        throw HostExit{100};
    }
    int scale = options.scale < 1 ? 1 : (options.scale > 10 ? 10 : options.scale);
    w.aspect = options.aspect;
    w.window_scale = scale;
    w.settings_path = options.settings_file;
    w.settings = options.stored;
    w.written = options.stored;
    if (options.stored_unreadable) w.written.scale = 0;  // matches no settings
    const uint32_t flags = SDL_WINDOW_RESIZABLE;
    w.window =
        SDL_CreateWindow("Touchline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kScreenWidth * scale, (w.aspect ? 240 : kScreenHeight) * scale, flags);
    if (w.window) {
        set_window_icon(w.window);
        w.renderer = SDL_CreateRenderer(w.window, -1, 0);
        if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        // Only now: a renderer that needs another kind of window makes SDL create the window
        // again, and the new one would not carry a minimum set before into its size hints.
        if (w.renderer) w.set_minimum_size();
    }
    if (w.renderer)
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_XRGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (!w.texture) {
        std::fputs("Requires EGA or VGA\n", stdout);
        std::fflush(stdout);
        std::fprintf(stderr, "touchline: %s\n", SDL_GetError());
        window_.reset();
        throw HostExit{100};
    }
    // Letters, digits and punctuation come as the text the keyboard types.
    SDL_StartTextInput();
    w.relayout();
    if (options.fullscreen) {
        w.toggle_fullscreen();
        // Where the window starts is not a change.
        w.settings.fullscreen = options.stored.fullscreen;
        w.settings_due_ms = 0;
    }
    w.player.set_picture(w.pixels, w.palette);
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    w.next_tick_ms = SDL_GetTicks64() + kTickMs;
    w.render(w.drawn);
}

SdlHost::~SdlHost() = default;

void SdlHost::set_commands(std::vector<ReplayCommand> commands) {
    window_->scripted = !commands.empty();
    window_->player.set_commands(std::move(commands));
}

bool SdlHost::record_to(const char* path, std::string* error) {
    return window_->recorder.open(path, error);
}

uint64_t SdlHost::first_present_ms() const {
    return window_->first_present_ms;
}

int SdlHost::current_scale() const {
    return window_->layout.scale;
}

const WindowSettings& SdlHost::settings() const {
    return window_->settings;
}

void SdlHost::present(const uint8_t* pixels, const uint16_t* palette) {
    Window& w = *window_;
    std::memcpy(w.pixels, pixels, sizeof w.pixels);
    std::memcpy(w.palette, palette, sizeof w.palette);
    w.have_picture = true;
    w.render(w.drawn);
    if (w.first_present_ms == 0) w.first_present_ms = SDL_GetTicks64() - w.start_ms + 1;
}

void SdlHost::wait(const WaitRequest& request, InputSink& sink) {
    Window& w = *window_;
    if (w.scripted) {
        ReplayPlayer::Step step = w.player.step(request, sink);
        if (step == ReplayPlayer::Step::used_up || w.player.finished()) w.scripted = false;
        if (step == ReplayPlayer::Step::delivered) {
            w.check_stop();
            w.drain(sink);
            w.follow_pointer(sink);
            return;
        }
        if (step == ReplayPlayer::Step::tick) {
            w.run_until_tick_or_input(sink, false);
            w.follow_pointer(sink);
            return;
        }
    }
    w.current = &request;
    struct Done {
        Window& w;
        ~Done() { w.current = nullptr; }
    } done{w};
    // What the keys pressed is let go first, at its wait; then what they have due.
    if (w.key_press.release(request, sink)) {
        w.pointer_back_to_mouse(sink);
        w.follow_pointer(sink);
        return;
    }
    if (!w.keys.at_wait(request, w.key_press, sink))
        w.run_until_tick_or_input(sink, request.kind != WaitKind::tick);
    w.follow_pointer(sink);
}

void SdlHost::consumed_click(int x, int y) {
    window_->recorder.click(x, y);
}

void SdlHost::consumed_key(uint8_t character) {
    window_->recorder.key(character);
}

}  // namespace tl
