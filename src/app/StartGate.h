#pragma once

// The start gate: the main menu opens once, when both the GUI asset set and the first world map
// are ready and the logo has been up long enough to be seen (kLogoSeconds). It is tried when the GUI set completes (too early: the online start-up that leads to
// the map begins only then) and again by the first world-map build; whichever comes last runs
// it, and it never runs twice.
//
// The gate holds the three start-up flags and the order of the seven steps; what each step does
// is the game root's business (StartSteps), so the rule is testable without a display.

namespace app {

// The steps of the gate, called in this order.
class StartSteps {
public:
    virtual ~StartSteps() = default;
    virtual void removeLogo() = 0;
    // Effect and music volumes from the player record.
    virtual void setSoundVolumes() = 0;
    // Back key, pause and resume handlers.
    virtual void installBackKey() = 0;
    virtual void buildResourceBar() = 0;
    // The spinner fades out (0.5 s); when it has faded, the main menu opens.
    virtual void fadeSpinnerThenOpenMenu() = 0;
    // The current location's header bundle and the location icons, in the background.
    virtual void loadHeadersAndIcons() = 0;
};

class StartGate {
public:
    // How long the logo stays up at the least, however fast the start-up goes.
    static constexpr double kLogoSeconds = 1.5;

    bool isAssetsLoaded = false;
    bool isLogoSeen = false;
    bool isMapLoaded = false;
    // True until the gate has run; the world map tells its first build from later ones by it.
    bool isFirstTime = true;

    // Runs the steps when the flags allow it; returns whether it ran.
    bool start(StartSteps& steps);
};

} // namespace app
