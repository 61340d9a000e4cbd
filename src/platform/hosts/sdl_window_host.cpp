/*
 * Shows a game in a resizable window: events become touches and activity changes, elapsed real
 * time is paid off in fixed steps of 1/60 s, and the back buffer is copied to the screen.
 * ComputeLetterbox serves both directions, in window coordinates to map input back to buffer
 * pixels and in renderer output pixels to place the picture. The two sizes can differ on a
 * high-density display, so they are queried separately.
 */
#include "platform/hosts/sdl_window_host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/texture2d.h"
#include "framework/touch_panel.h"

namespace platform {

using framework::TouchPanel;
using framework::Vector2;

namespace {
// The mouse is one finger; SDL finger ids are kept apart from it by taking the mouse's id
// from a corner of the range that SDL does not hand out.
constexpr std::int64_t MouseFinger = std::numeric_limits<std::int64_t>::min();

std::string SdlFailure(const std::string& what) { return what + ": " + SDL_GetError(); }
}  // namespace

// The smaller of the two scales makes the whole picture fit, and the rest is split into equal
// bars. A 1024 x 768 buffer in a 1920 x 1080 window has scales 1.875 and 1.40625, so the box is
// 1440 x 1080 at X 240, Y 0.
Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || bufferWidth <= 0 || bufferHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(windowWidth) / bufferWidth,
                                  static_cast<double>(windowHeight) / bufferHeight);
    Letterbox box;
    // A very thin side could round to 0, which MapToBuffer would take for an empty box.
    box.Width = std::max(1, static_cast<int>(std::lround(bufferWidth * scale)));
    box.Height = std::max(1, static_cast<int>(std::lround(bufferHeight * scale)));
    box.X = (windowWidth - box.Width) / 2;
    box.Y = (windowHeight - box.Height) / 2;
    return box;
}

SdlEventTranslator::SdlEventTranslator(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight)
    : windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      bufferWidth_(bufferWidth),
      bufferHeight_(bufferHeight),
      box_(ComputeLetterbox(windowWidth, windowHeight, bufferWidth, bufferHeight)) {}

// Takes off the bar, then undoes the scale. With a box of 1440 x 1080 at (240, 0) for a 1024 x 768
// buffer, window point (960, 540) becomes (512, 384). Points on the bars are not clamped: window x
// 0 becomes about -170.7.
void SdlEventTranslator::MapToBuffer(float windowX, float windowY, float& bufferX, float& bufferY) const {
    if (box_.Width <= 0 || box_.Height <= 0) {
        bufferX = bufferY = 0;
        return;
    }
    bufferX = (windowX - static_cast<float>(box_.X)) * static_cast<float>(bufferWidth_) / static_cast<float>(box_.Width);
    bufferY = (windowY - static_cast<float>(box_.Y)) * static_cast<float>(bufferHeight_) / static_cast<float>(box_.Height);
}

// Returns true when the run should end: quit, Escape or a closed window. With a null game the
// focus events change nothing, while touches still reach the static TouchPanel.
bool SdlEventTranslator::Handle(const SDL_Event& event, framework::Game* game) {
    float x = 0, y = 0;
    switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_KEYDOWN: return event.key.keysym.sym == SDLK_ESCAPE;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // These are window coordinates, the same as those of the mouse, so box_ must
                    // be computed from them and not from the renderer's output size.
                    windowWidth_ = event.window.data1;
                    windowHeight_ = event.window.data2;
                    box_ = ComputeLetterbox(windowWidth_, windowHeight_, bufferWidth_, bufferHeight_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (game != nullptr) game->SetIsActive(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (game != nullptr) game->SetIsActive(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE: return true;
                default: break;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from fingers would count each finger twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            MapToBuffer(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
            mouseDown_ = true;
            TouchPanel::HostFingerDown(MouseFinger, Vector2(x, y));
            return false;
        case SDL_MOUSEMOTION:
            // Motion counts as a touch only between a press and a release of the left button;
            // mouseDown_ holds that state.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            MapToBuffer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
            TouchPanel::HostFingerMove(MouseFinger, Vector2(x, y));
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return false;
            MapToBuffer(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
            mouseDown_ = false;
            TouchPanel::HostFingerUp(MouseFinger, Vector2(x, y));
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            MapToBuffer(event.tfinger.x * static_cast<float>(windowWidth_), event.tfinger.y * static_cast<float>(windowHeight_),
                        x, y);
            // A finger with the mouse's own id is moved to the next value. Down, motion and up all
            // pass through here, so it keeps one id throughout.
            const std::int64_t finger = event.tfinger.fingerId == MouseFinger ? MouseFinger + 1 : event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) TouchPanel::HostFingerDown(finger, Vector2(x, y));
            else if (event.type == SDL_FINGERMOTION) TouchPanel::HostFingerMove(finger, Vector2(x, y));
            else TouchPanel::HostFingerUp(finger, Vector2(x, y));
            return false;
        }
        default: return false;
    }
}

bool SdlWindowHost::DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    // Probing for a desktop that is not there only prints noise.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    // SDL counts the starts of a subsystem, so the quit below undoes this one and leaves video
    // running if it was already in use.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool available = SDL_GetNumVideoDisplays() > 0;
    // Without a display SDL falls back to drivers that show nothing; those count only when
    // asked for by name (as the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strcmp(asked, driver) != 0))
        available = false;
    // Comes after the last use of driver, since there is no current video driver once the
    // subsystem is shut down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

void SdlWindowHost::RunGame(framework::Game& game) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SdlFailure("window host: video"));
    // Declared before the window, renderer and texture, so it is destroyed after them, also when
    // an exception leaves the function. They go in reverse order: texture, renderer, window.
    struct VideoGuard {
        ~VideoGuard() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoGuard;
    game.StartUp();
    framework::GraphicsDevice* device = game.GetGraphicsDevice();
    if (device == nullptr) throw std::runtime_error("window host: the game has no graphics device");
    // Read once after StartUp and used for the window, the texture and the mapping of input, so
    // the back buffer has to keep this size for the whole run.
    const int width = device->BackBuffer().Width();
    const int height = device->BackBuffer().Height();

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("ipelmar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        SDL_DestroyWindow);
    if (!window) throw std::runtime_error(SdlFailure("window host: window"));
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC), SDL_DestroyRenderer);
    // The first attempt asks for vertical sync; if no such renderer can be made, software drawing
    // is tried before giving up.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) throw std::runtime_error(SdlFailure("window host: renderer"));
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> frame(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height),
        SDL_DestroyTexture);
    if (!frame) throw std::runtime_error(SdlFailure("window host: frame texture"));

    int outW = width, outH = height;
    SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
    int winW = width, winH = height;
    SDL_GetWindowSize(window.get(), &winW, &winH);
    SdlEventTranslator translator(winW, winH, width, height);

    const double step = 1.0 / 60.0;
    constexpr int MaxCatchUp = 5;  // past this the game slows down rather than spiralling
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    double owed = step;  // the first frame runs at once
    int framesRun = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (translator.Handle(event, &game)) running = false;
        if (!running) break;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // Time owed carries over between passes. At 144 passes a second each adds about 0.0069 s,
        // so a tick comes every second or third pass; at 30 a second each pass runs about two.
        owed += static_cast<double>(now - last) / frequency;
        last = now;
        // After a reset at most one step stays owed, so the time that passed before it is not made
        // up in a burst of ticks.
        if (game.ConsumeElapsedTimeReset()) owed = std::min(owed, step);
        int ticks = 0;
        while (owed >= step && ticks < MaxCatchUp && running) {
            // framesRun is raised only after the screenshots, so the touches, the tick and the
            // pictures of one frame share its number.
            script_.FeedTouches(framesRun);
            TouchPanel::HostBeginFrame();
            game.Tick();
            script_.TakeScreenshots(framesRun, game);
            owed -= step;
            ++ticks;
            ++framesRun;
            if (game.ExitRequested() || (frames_ && framesRun >= *frames_)) running = false;
        }
        // Drops the debt left at the cap: after a stall of 0.5 s about 30 steps are owed, 5 run
        // and the rest are forgotten.
        if (ticks == MaxCatchUp) owed = 0;
        if (ticks > 0) {
            // The last argument is the length of a row in bytes, at 4 bytes a pixel. Only the last
            // of several ticks in a pass is shown.
            SDL_UpdateTexture(frame.get(), nullptr, device->BackBuffer().Pixels(), width * 4);
            // Asked again for each picture because the window may have been resized since the last
            // one.
            SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
            const Letterbox box = ComputeLetterbox(outW, outH, width, height);
            const SDL_Rect target{box.X, box.Y, box.Width, box.Height};
            SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
            // Paints the whole output black first, which is what fills the bars around the
            // picture.
            SDL_RenderClear(renderer.get());
            SDL_RenderCopy(renderer.get(), frame.get(), nullptr, &target);
            SDL_RenderPresent(renderer.get());
        } else {
            // No tick was due and nothing was presented, so a short sleep keeps the loop from
            // spinning.
            SDL_Delay(1);
        }
    }
}

}  // namespace platform
