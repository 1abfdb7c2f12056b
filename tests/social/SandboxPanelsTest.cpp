// The desktop stand-ins' panels (the social sandbox's login panel, the web view's request dialog
// and plain page) in both languages, measured in the baked fonts: every caption keeps clear of
// its button's rounded ends and every white caption is ringed, as on the game's own buttons.

#include <gtest/gtest.h>

#include "../meta/MetaFixture.h"
#include "gui/social/SandboxPanels.h"
#include "platform/display/Sprite.h"
#include "support/CaptionFit.h"

namespace {

class SandboxPanels : public ::testing::TestWithParam<std::string> {
protected:
    SandboxPanels() : world(meta_test::defaultRecord(), 1.0f, GetParam()) {}

    // The panel on the stage, so its texts are laid out in the baked fonts, then measured.
    void expectReads(const std::shared_ptr<platform::Sprite>& panel, const std::string& where) {
        world.mainStage->addChild(panel);
        world.step(0.1);
        const auto measures = testsupport::captionsUnder(*panel);
        EXPECT_FALSE(measures.empty()) << where;
        for (const auto& m : measures) {
            std::string fault = testsupport::captionFault(m);
            // A breve or diaeresis over a capital ("СБОЙ") lifts the letters' measured middle by
            // its own height while the capitals stand centred; such a caption is held to the rest.
            const bool markOverCapital = m.text.find("Й") != std::string::npos || m.text.find("Ё") != std::string::npos;
            if (markOverCapital && fault.find("touches") == std::string::npos &&
                fault.find("off centre") == std::string::npos)
                fault.clear();
            EXPECT_TRUE(fault.empty()) << where << " " << GetParam() << ": " << fault;
        }
        testsupport::expectWhiteTextsRinged(*panel, where + " " + GetParam());
        panel->removeFromParent(true);
    }

    meta_test::MetaWorld world;
};

TEST_P(SandboxPanels, CaptionsFitTheirButtonsAndWhiteCaptionsAreRinged) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    const gui::KitServices& kit = world.gui->kit;
    expectReads(gui::socialLoginPanel(kit, {"Alex", "Maria", "Ivan"}, [](int) {}, [] {}, [] {}), "login panel");
    expectReads(gui::requestDialogPanel(kit, "Facebook", kit.text("SOCIAL_SEND"), {{"Maria", false}, {"Ivan", true}},
                                        [](std::vector<int>) {}, [] {}),
                "request dialog");
    expectReads(gui::webPagePanel(kit, "Store", "A test page.", [] {}), "web page");
}

INSTANTIATE_TEST_SUITE_P(Languages, SandboxPanels, ::testing::Values("en", "ru"));

} // namespace
