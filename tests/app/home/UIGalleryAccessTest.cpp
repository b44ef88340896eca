/*
 * Creates a new gallery button for each combination of saved picture and owned masks, and checks
 * which of the two access events it raises on being shown. The pictures are real files in a
 * temporary folder that the simulated phone serves as its gallery, while the masks come from the
 * fixture's save.
 */
#include "app/home/UIGalleryAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ConditionsFixture.h"
#include "platform/phone/SimulatedPhone.h"

namespace conditions_test {
namespace {

using TovixApp::UIGalleryAccess;

class UIGalleryAccessTest : public ConditionsTest {
protected:
    // Shows a new gallery button and returns what it raised.
    Lines Show() {
        auto& object = engine.CreateObject("GalleryButton");
        // The choice is made on activation, so the handlers have to be connected first.
        object.SetActive(false);
        auto& access = object.AddComponent<UIGalleryAccess>();
        Hear(access.OnGalleryAccess, "access");
        Hear(access.OnGalleryNoAccess, "no access");
        object.SetActive(true);
        engine.Destroy(object);
        engine.Tick(0.1f);
        return Take();
    }

    void Picture(const std::string& name) {
        std::filesystem::create_directories(gallery);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the button looks. All pictures hold the same text, leaving the name as the only
        // difference.
        std::ofstream(gallery / name) << "picture";
    }

    std::filesystem::path gallery = folder.Path() / "Gallery";
};

TEST_F(UIGalleryAccessTest, AccessWithAPictureOfTheAppOrAnOwnedMask) {
    platform::SimulatedPhone phone{engine};
    phone.UseGalleryFolder(gallery);
    struct Case {
        const char* picture; // none: the gallery is empty
        bool levelMask;
        bool shopMask;
        const char* raised;
    };
    // Each source of access is enough alone, and a picture with another name does not count.
    const Case cases[] = {
        {nullptr, false, false, "no access"},
        {"Holiday_1.png", false, false, "no access"},
        {nullptr, true, false, "access"},
        {nullptr, false, true, "access"},
        {"Tovix_12345.png", false, false, "access"},
    };
    Hold(Held::Local);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture != nullptr ? c.picture : "no picture") +
                     (c.levelMask ? " world mask" : "") + (c.shopMask ? " shop mask" : ""));
        // Clears the previous case's picture, which would otherwise grant access here.
        std::filesystem::remove_all(gallery);
        if (c.picture != nullptr) {
            Picture(c.picture);
        }
        Save(0, c.levelMask, c.shopMask);
        EXPECT_EQ(Show(), (Lines{c.raised}));
    }
}

TEST_F(UIGalleryAccessTest, AGalleryThatDoesNotAnswerHoldsNoPicture) {
    platform::SimulatedPhone phone{engine}; // no media utilities offered
    Hold(Held::Remote);
    Save(0);
    EXPECT_EQ(Show(), (Lines{"no access"}));
    Save(0, true);
    EXPECT_EQ(Show(), (Lines{"access"}));
    // A gallery that can't answer is a normal case and must not log an error.
    EXPECT_EQ(log.Errors(), Lines{});
}

} // namespace
} // namespace conditions_test
