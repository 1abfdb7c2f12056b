/*
 * Tries the gate against its four flags; isFirstTime stays true while the steps run and drops only
 * after the last.
 */
#include "app/StartGate.h"

namespace app {

bool StartGate::start(StartSteps& steps) {
    if (!isAssetsLoaded || !isMapLoaded || !isLogoSeen || !isFirstTime) return false;
    steps.removeLogo();
    steps.setSoundVolumes();
    steps.installBackKey();
    steps.buildResourceBar();
    steps.fadeSpinnerThenOpenMenu();
    steps.loadHeadersAndIcons();
    isFirstTime = false;
    return true;
}

} // namespace app
