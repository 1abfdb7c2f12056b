/*
 * The start sequence runs once, when the GUI set is loaded, the map is built and the logo has been
 * seen, whichever of these comes last. Callers set the flags and call start after each change. A
 * call that comes too early returns false, runs no step and leaves the gate ready for another try.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartGate.h"

namespace {

class RecordingSteps : public app::StartSteps {
public:
    std::vector<std::string> calls;
    void removeLogo() override { calls.push_back("logo"); }
    void setSoundVolumes() override { calls.push_back("volumes"); }
    void installBackKey() override { calls.push_back("back key"); }
    void buildResourceBar() override { calls.push_back("resource bar"); }
    void fadeSpinnerThenOpenMenu() override { calls.push_back("spinner, menu"); }
    void loadHeadersAndIcons() override { calls.push_back("headers, icons"); }
};

// The comparison covers the order as well as the content, so moving, dropping or repeating a step
// in the gate fails the tests.
const std::vector<std::string> kAllSteps{"logo", "volumes", "back key", "resource bar", "spinner, menu",
                                         "headers, icons"};

TEST(StartGate, TriedWhenTheGuiSetLoadsItWaitsForTheMapAndRunsFromTheFirstMapBuild) {
    app::StartGate gate;
    gate.isLogoSeen = true;
    RecordingSteps steps;

    gate.isAssetsLoaded = true;
    EXPECT_FALSE(gate.start(steps));
    EXPECT_TRUE(steps.calls.empty());
    // The refused try must not use up the single run, or the call after the map build would do
    // nothing.
    EXPECT_TRUE(gate.isFirstTime);

    gate.isMapLoaded = true;
    EXPECT_TRUE(gate.start(steps));
    EXPECT_EQ(steps.calls, kAllSteps);
    EXPECT_FALSE(gate.isFirstTime);
}

TEST(StartGate, RunsOnlyOnce) {
    app::StartGate gate;
    gate.isAssetsLoaded = gate.isMapLoaded = gate.isLogoSeen = true;
    RecordingSteps steps;
    ASSERT_TRUE(gate.start(steps));
    // A later map rebuild or another caller changes nothing.
    EXPECT_FALSE(gate.start(steps));
    // The recorder was not cleared between the two calls, so a second run would show as twelve
    // entries instead of six.
    EXPECT_EQ(steps.calls, kAllSteps);
}

TEST(StartGate, AMapWithoutTheGuiSetDoesNotOpenTheMenu) {
    app::StartGate gate;
    gate.isMapLoaded = gate.isLogoSeen = true;
    RecordingSteps steps;
    EXPECT_FALSE(gate.start(steps));
    EXPECT_TRUE(steps.calls.empty());
    // The flags arrive in the reverse order of the first test, and the gate opens all the same.
    gate.isAssetsLoaded = true;
    EXPECT_TRUE(gate.start(steps));
}

TEST(StartGate, AFastStartWaitsForTheLogoToHaveBeenSeen) {
    app::StartGate gate;
    gate.isAssetsLoaded = gate.isMapLoaded = true;
    RecordingSteps steps;
    EXPECT_FALSE(gate.start(steps));
    EXPECT_TRUE(steps.calls.empty());
    gate.isLogoSeen = true;
    EXPECT_TRUE(gate.start(steps));
    EXPECT_EQ(steps.calls, kAllSteps);
}

} // namespace
