#include "platform/shell/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/LazyAudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/runtime/Storage.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/sdl/DisplayOutput.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/shell/FrameLog.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/FrameStepper.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/LaunchChoices.h"
#include "platform/shell/ScriptParser.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/shell/ScriptTarget.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/shell/TouchStream.h"
#include "platform/shell/WindowEventHandler.h"

namespace platform {

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kScriptedAnswerLimitMillis = 5000;

double steadySeconds() { return std::chrono::duration<double>(Steady::now().time_since_epoch()).count(); }

// Headless when asked, or when SDL is told to use its dummy video driver anyway.
bool wantsHeadless(const LaunchOptions& options) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return options.headless || (driver && std::strcmp(driver, "dummy") == 0);
}

// The settings of this run. A file named by --settings must be there: without its local file key
// every signed file in the storage folder would read as damaged. Only the default file in the
// storage folder may be absent (a start with no backend).
Settings settingsOf(const LaunchOptions& options, const std::filesystem::path& privateFolder, Log& log) {
    const std::filesystem::path file = settingsFileFor(options, privateFolder);
    std::error_code ec;
    if (!options.settingsFile.empty() && !std::filesystem::exists(file, ec))
        throw SettingsError("settings " + file.string() + ": not found");
    return Settings::load(file, log);
}

// SDL from start to end of the program: the first member to come, the last to go.
class SdlSession {
public:
    explicit SdlSession(bool headless) {
        prepareSdlEvents();
        // Headless runs never open a window, whatever display the machine has, nor the sound
        // device unless the environment names a driver: they are scripted or measuring runs.
        if (headless) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            const char* audio = std::getenv("SDL_AUDIODRIVER");
            if (!audio || *audio == '\0') SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

int64_t systemNowMillis() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

uint64_t entropy() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::unique_ptr<DisplayOutput> openOutput(const LaunchOptions& options, bool headless, Log& log) {
    return headless ? openHeadlessOutput(options.size) : openWindowOutput(options.size, log);
}

// Input the script queues for the next frame.
struct QueuedTouch {
    TouchPhase phase;
    Point position;
};
struct QueuedBack {};
struct QueuedFocus {
    bool active;
};
// Typed text, or (with `confirm`) the keyboard's confirm key.
struct QueuedText {
    std::string utf8;
    bool confirm = false;
};
using QueuedInput = std::variant<QueuedTouch, QueuedBack, QueuedFocus, QueuedText>;

} // namespace

struct Application::Impl : public ShellEvents, public ScriptTarget {
    Impl(LaunchOptions launch, GameHooks* launching)
        : options(std::move(launch)),
          headless(wantsHeadless(options)),
          sdl(headless),
          clock(clockFor(options, systemNowMillis())),
          timers(clock),
          juggler(std::make_shared<Juggler>()),
          device(Device::detect()),
          storage(Storage::locate(options.storageFolder, options.assetsFolder)),
          settings(settingsOf(options, storage.privateFolder().root(), quietUnlessVerbose())),
          http(log),
          sound(makeAudio(), log),
          seed(seedFor(options, entropy())),
          random(seed),
          output(launchThenOpenOutput(launching)),
          stage(makeStage()),
          stepper(clock, timers, *juggler, *stage),
          touches([this](TouchPhase phase, Point position) { stage->injectTouch(phase, position.x, position.y); }) {
        stepper.setPoll([this] { pollNetwork(); });
        lastFrameStart = steadySeconds();
    }

    // The sound device opens after the first frame (openSoundAfterFirstFrame), or earlier when
    // the game sounds before it: the first frame does not wait for the mixer.
    std::unique_ptr<AudioOutput> makeAudio() {
        auto lazy = std::make_unique<LazyAudioOutput>([this] { return openAudioOutput(log); }, loadAudioLibrary);
        audio = lazy.get();
        return lazy;
    }

    // From the second frame the mixer library loads on a worker, and the device opens at the
    // start of the first frame after it has loaded: no frame waits for the library (loading
    // and linking it takes about as long as a frame). On virtual time the second frame waits
    // for it, so a scripted run opens the device at the same frame on any machine.
    void openSoundAfterFirstFrame() {
        if (stepper.frameCount() == 0 || audio->isOpen()) return;
        audio->prepareAhead();
        if (clock.isVirtual() || audio->isPrepared()) audio->open();
    }

    // The game hears of the launch first, so what it reads for its first frame is read while the
    // window opens.
    std::unique_ptr<DisplayOutput> launchThenOpenOutput(GameHooks* launching) {
        if (launching) launching->onLaunch(options, storage.package());
        return openOutput(options, headless, log);
    }

    // The terminal stays quiet while nothing is wrong: warnings and errors only, unless
    // --verbose. Set before the first component that logs is made.
    Log& quietUnlessVerbose() {
        log.setMinimumLevel(options.verbose ? LogLevel::Debug : LogLevel::Warn);
        return log;
    }

    std::shared_ptr<Stage> makeStage() {
        int width = 0, height = 0;
        output->outputSize(width, height);
        device.setScreenSize(width, height);
        return std::make_shared<Stage>(static_cast<float>(width), static_cast<float>(height));
    }

    // --- the frame ---

    // A scripted run races through virtual time, while transfers take real time. Each scripted
    // frame waits for the answers to the requests made before it, so every answer reaches the
    // game at the same frame however busy the machine or slow the server: the run is the same
    // every time. A request that is not answered within the limit (a server that hangs) is left
    // to later frames, which then go on without waiting for it.
    void pollNetwork() {
        if (options.scripted())
            http.pollUntilAnswered(kScriptedAnswerLimitMillis);
        else
            http.poll(0);
    }

    bool frame() {
        if (quit) return false;
        const std::int64_t start = measuring() ? FrameLog::systemMicros() : 0;
        const std::int64_t cpuStart = measuring() ? FrameLog::threadCpuMicros() : 0;
        openSoundAfterFirstFrame();
        syncTextInput();
        pumpSdlEvents(*this, textInputOn);
        drainQueuedInput();
        touches.endFrame(reportStationary);
        stepper.step(virtualStep());
        draw();
        if (measuring()) measure(start, cpuStart);
        return !quit;
    }

    bool measuring() const { return !options.frameLogFile.empty() || !options.exitAtScreen.empty(); }

    void measure(std::int64_t start, std::int64_t cpuStart) {
        const std::string screen = game ? game->currentScreenName() : std::string();
        frameLog.add({start, FrameLog::systemMicros() - start, FrameLog::threadCpuMicros() - cpuStart,
                      FrameLog::residentKiB(), output->showsFrames(), screen});
        if (!options.exitAtScreen.empty() && screen == options.exitAtScreen) quit = true;
    }

    void writeFrameLog() {
        if (!options.frameLogFile.empty() && !frameLog.write(options.frameLogFile))
            log.warn("frame log: cannot write " + options.frameLogFile);
    }

    // Scripted frames are exactly 1/60 s; a paced run on virtual time (--now) moves by the
    // real time that passed, so it plays at normal speed from its given start.
    double virtualStep() {
        const double now = steadySeconds();
        const double passed = now - lastFrameStart;
        lastFrameStart = now;
        return options.scripted() ? FrameStepper::kVirtualFrame : passed;
    }

    void draw() {
        if (!output->showsFrames()) return; // offscreen frames are drawn when saved
        stage->drawFrame(output->painter());
        output->present();
    }

    // The keyboard is on while a text input on the stage has the focus.
    void syncTextInput() {
        const bool wanted = stage->wantsText();
        if (textInputKnown && wanted == textInputOn) return;
        setSdlTextInput(wanted);
        textInputOn = wanted;
        textInputKnown = true;
    }

    void pace() {
        const double delay = pacer.delayBeforeNextFrame(steadySeconds());
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }

    void drainQueuedInput() {
        std::vector<QueuedInput> inputs;
        inputs.swap(queued);
        for (const QueuedInput& input : inputs) {
            if (const auto* touch = std::get_if<QueuedTouch>(&input)) {
                feedTouch(touch->phase, touch->position);
            } else if (const auto* focus = std::get_if<QueuedFocus>(&input)) {
                windowEvents.focusChanged(focus->active);
            } else if (const auto* text = std::get_if<QueuedText>(&input)) {
                text->confirm ? stage->confirmText() : stage->typeText(text->utf8);
            } else {
                backKeyPressed();
            }
        }
    }

    void feedTouch(TouchPhase phase, Point position) {
        switch (phase) {
        case TouchPhase::Began: touches.buttonDown(position); break;
        case TouchPhase::Moved: touches.motion(position, true); break;
        case TouchPhase::Ended: touches.buttonUp(position); break;
        case TouchPhase::Hover: touches.motion(position, false); break;
        case TouchPhase::Stationary: break; // the stream reports it itself
        }
    }

    void backKeyPressed() {
        if (game) game->onBack();
    }

    // --- ShellEvents: what SDL reports. A scripted run takes no input but its script's. ---

    void mouseButton(bool down, Point window) override {
        if (options.scripted()) return;
        const Point position = output->windowToOutput(window);
        down ? touches.buttonDown(position) : touches.buttonUp(position);
    }
    void mouseMotion(Point window, bool buttonHeld) override {
        if (!options.scripted()) touches.motion(output->windowToOutput(window), buttonHeld);
    }
    void backKey() override {
        if (!options.scripted()) backKeyPressed();
    }
    void focusChanged(bool gained) override {
        if (!options.scripted()) windowEvents.focusChanged(gained);
    }
    void resized() override {
        int width = 0, height = 0;
        output->outputSize(width, height);
        windowEvents.resized(width, height);
    }
    void quitRequested() override { quit = true; }
    void textTyped(const std::string& utf8) override {
        if (!options.scripted()) stage->typeText(utf8);
    }
    void textErased() override {
        if (!options.scripted()) stage->eraseText();
    }
    void textConfirmed() override {
        if (!options.scripted()) stage->confirmText();
    }

    // --- ScriptTarget: the scripted driver ---

    // Each input is made in its place in the queue: moving in a variant made beforehand has GCC
    // read the storage of the alternatives it does not hold as uninitialized.
    template <typename Input, typename... Args>
    void queue(Args&&... args) {
        queued.emplace_back(std::in_place_type<Input>, Input{std::forward<Args>(args)...});
    }
    void queueTouch(TouchPhase phase, Point stagePosition) override { queue<QueuedTouch>(phase, stagePosition); }
    void queueBack() override { queue<QueuedBack>(); }
    void queueFocus(bool active) override { queue<QueuedFocus>(active); }
    void queueText(const std::string& utf8) override { queue<QueuedText>(utf8, false); }
    void queueTextConfirm() override { queue<QueuedText>(std::string(), true); }
    bool runFrame() override { return frame(); }
    void saveFrame(const std::string& path) override {
        stage->drawFrame(output->painter());
        output->savePng(path);
        if (output->showsFrames()) output->present();
    }
    std::string currentScreenName() override { return game ? game->currentScreenName() : std::string(); }
    std::string chooseSandbox(const std::string& service, const std::string& choice) override {
        return game ? game->chooseSandbox(service, choice) : "no game runs";
    }
    Point layoutToStage(Point layout) override { return game ? game->layoutToStage(layout) : layout; }
    std::optional<ShotReport> checkShot() override {
        if (!shotChecks) return std::nullopt;
        return shotChecks->check(game ? game->shotLayout() : ShotLayout{});
    }

    // Declaration order is construction order: SDL first, the output before the stage that
    // is sized from it; destruction runs the other way round.
    LaunchOptions options;
    bool headless;
    SdlSession sdl;
    Log log;
    Clock clock;
    TimerQueue timers;
    std::shared_ptr<Juggler> juggler;
    Device device;
    Storage storage;
    Settings settings;
    Http http;
    LazyAudioOutput* audio = nullptr; // owned by `sound`
    SoundPlayer sound;
    uint64_t seed;
    Random random;
    std::unique_ptr<DisplayOutput> output;
    std::shared_ptr<Stage> stage;
    FrameStepper stepper;
    TouchStream touches;
    FramePacer pacer{WindowEventHandler::kActiveFrameRate};
    WindowEventHandler windowEvents{*stage, device, pacer, touches};
    std::vector<QueuedInput> queued;
    GameHooks* game = nullptr;
    double lastFrameStart = 0;
    bool quit = false;
    bool reportStationary = false;
    FrameLog frameLog;
    bool textInputOn = false;
    bool textInputKnown = false; // SDL's own start state differs between platforms
    // Under --check-shots: listens to the log from the start, so no missing picture goes unseen.
    std::unique_ptr<ShotChecks> shotChecks = options.checkShots ? std::make_unique<ShotChecks>(log) : nullptr;
};

Application::Application(LaunchOptions options, GameHooks* launching)
    : impl_(std::make_unique<Impl>(std::move(options), launching)) {}

Application::~Application() = default;

int Application::run(GameHooks& game) {
    std::vector<ScriptCommand> script;
    // The whole script is read before the game starts, so a bad one fails at once.
    if (impl_->options.scripted()) script = loadScript(impl_->options.scriptFile);
    impl_->game = &game;
    impl_->windowEvents.setGame(&game);
    // The game holds the application's services: whatever ends the run, a failed script command
    // or an exception from a frame, the game lets go of them before the application goes.
    const auto stop = [this, &game] {
        impl_->writeFrameLog();
        impl_->windowEvents.setGame(nullptr);
        impl_->game = nullptr;
        game.onStop();
    };
    try {
        game.onStart(*this);
        if (impl_->options.scripted()) {
            ScriptRunner(*impl_, impl_->options.scriptFile).run(script);
        } else {
            while (impl_->frame()) impl_->pace();
        }
    } catch (...) {
        stop();
        throw;
    }
    stop();
    return 0;
}

bool Application::runFrame() { return impl_->frame(); }
uint64_t Application::frameCount() const { return impl_->stepper.frameCount(); }
void Application::quit() { impl_->quit = true; }
bool Application::hasQuit() const { return impl_->quit; }
void Application::setFrameRate(int framesPerSecond) { impl_->pacer.setFrameRate(framesPerSecond); }
int Application::frameRate() const { return impl_->pacer.frameRate(); }
bool Application::isActive() const { return impl_->windowEvents.isActive(); }
void Application::setReportsStationaryTouches(bool report) { impl_->reportStationary = report; }
void Application::saveFrame(const std::string& path) { impl_->saveFrame(path); }
void Application::prepareTexture(const TexturePixels& pixels) { impl_->output->painter().prepare(pixels); }

void Application::evictTexture(const TexturePixels& pixels) { impl_->output->painter().evict(pixels); }

const LaunchOptions& Application::options() const { return impl_->options; }
Clock& Application::clock() { return impl_->clock; }
TimerQueue& Application::timers() { return impl_->timers; }
Juggler& Application::juggler() { return *impl_->juggler; }
const std::shared_ptr<Juggler>& Application::frameJuggler() const { return impl_->juggler; }
Stage& Application::stage() { return *impl_->stage; }
const std::shared_ptr<Stage>& Application::stagePointer() const { return impl_->stage; }
Device& Application::device() { return impl_->device; }
Log& Application::log() { return impl_->log; }
Storage& Application::storage() { return impl_->storage; }
const Settings& Application::settings() const { return impl_->settings; }
Http& Application::http() { return impl_->http; }
SoundPlayer& Application::sound() { return impl_->sound; }
bool Application::isSoundOpen() const { return impl_->audio->isOpen(); }
Random& Application::random() { return impl_->random; }
uint64_t Application::randomSeed() const { return impl_->seed; }

} // namespace platform
