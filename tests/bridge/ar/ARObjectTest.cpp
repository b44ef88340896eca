/*
 * Places AR objects on a canvas, raises face updates by hand and checks size, pivot, position and
 * rotation. The first frame lets the object measure the camera panel, the canvas and its own
 * rectangle; later face updates are turned into layout values from those measurements. Updates go
 * through a static event and act at once, without another frame. Further tests cover the cases
 * with no movement or a fallback: a disabled object, other kinds, a missing panel and a missing
 * rectangle.
 */
#include "bridge/ar/ARObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ARObject;
using Havlora::FaceData;
using Region = FaceData::Region;
using Type = ARObject::ARType;

// Forehead and eye are given as fractions of the camera panel, with y counted from the top, and
// the roll is in radians. The right eye is left at its default.
FaceData Face(float foreheadWidth, engine::Vector2 leftEye, float roll) {
    FaceData face;
    face.At(Region::Forehead).SetRoi({0.3f, 0.1f, foreheadWidth, 0.1f});
    face.At(Region::LeftEye).SetCenter(leftEye);
    face.SetRotation({0, 0, roll});
    return face;
}

// A 1080 x 1920 canvas holding a 1080 x 1440 camera panel and an object showing an 800 x 800
// picture laid out at 400 x 400.
class ARObjectTest : public ::testing::Test {
protected:
    // Call it once per test, since it adds the canvas components too. The panel and the object's
    // components are in place before the Tick, because the first frame finds the panel by its tag
    // and takes the measurements.
    engine::SceneObject& AddObject(Type type, bool withPanel = true) {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        if (withPanel) {
            auto& panel = canvas.CreateChild("CameraPanel");
            panel.SetTag(ARObject::CameraRendererTag);
            panel.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1440});
        }
        // The picture has twice as many pixels as layout units, 800 to 400, so a size ignoring
        // that ratio would come out wrong by a factor of 2.
        auto& object = canvas.CreateChild("Hat");
        object.AddComponent<engine::RectTransform>(engine::Vector2{400, 400});
        object.AddComponent<engine::RawImage>(std::make_shared<engine::Texture2D>(800, 800));
        arObject = &object.AddComponent<ARObject>(type);
        engine.Tick(0.02f);
        return object;
    }
    // Valid only after AddObject: until then arObject is null.
    engine::RectTransform& Rect() { return *arObject->Rect(); }

    // Must stay first: log and canvas are initialised from the engine, and members are initialised
    // in the order of their declaration.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    ARObject* arObject = nullptr;
};

TEST_F(ARObjectTest, StartMeasuresThePanelTheCanvasAndItsOwnRectangle) {
    AddObject(Type::HatObject);
    EXPECT_EQ(arObject->CameraRendererSize(), (engine::Vector2{1080, 1440}));
    EXPECT_EQ(arObject->CanvasSize(), (engine::Vector2{1080, 1920}));
    EXPECT_EQ(arObject->BaseSize(), (engine::Vector2{400, 400}));
    EXPECT_EQ(arObject->BaseTextureSize(), (engine::Vector2{800, 800}));
    // With both anchors at the lower left corner, anchoredPosition counts from that corner of the
    // canvas, which the positions expected below rely on.
    EXPECT_EQ(Rect().anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(Rect().anchorMax, (engine::Vector2{0, 0}));
}

TEST_F(ARObjectTest, AHatSitsOnTheEyesSizedByTheForehead) {
    AddObject(Type::HatObject);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0.1f));

    // Eye distance 120 / (800 / 400) = 60 layout units; forehead 0.25 * 1080 = 270.
    EXPECT_FLOAT_EQ(Rect().sizeDelta.x, 1800);
    // The layout size grows by forehead over eye distance: 400 * 270 / 60 = 1800 on both sides.
    EXPECT_FLOAT_EQ(Rect().sizeDelta.y, 1800);
    EXPECT_FLOAT_EQ(Rect().pivot.x, 0.425f);
    EXPECT_FLOAT_EQ(Rect().pivot.y, 0.425f);
    // The eye at (540, 1080) on the panel; the panel is 480 lower than the canvas.
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 540);
    // The eye's y is turned upside down: (1 - 0.25) * 1440 = 1080 above the panel's bottom, plus
    // 1920 - 1440 = 480 for the canvas.
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.y, 1560);
    // The roll of 0.1 radians becomes degrees with its sign reversed: -0.1 * 180 / pi = -5.729578.
    EXPECT_FLOAT_EQ(arObject->Object().eulerAngles.z, -5.729578f);
}

// With no panel to map the eye onto, the position falls back to half the canvas width and its full
// height: 1080 / 2 = 540 and 1920.
TEST_F(ARObjectTest, WithoutACameraPanelAHatGoesToTheTopCentreOfTheCanvas) {
    AddObject(Type::HatObject, false);
    EXPECT_EQ(arObject->CameraPanel(), nullptr);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0));
    EXPECT_EQ(Rect().anchoredPosition, (engine::Vector2{540, 1920}));
}

TEST_F(ARObjectTest, FollowsTheFaceOnlyWhileEnabled) {
    AddObject(Type::HatObject);
    arObject->SetEnabled(false);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0.1f));
    // Still the laid-out size: the update raised while the object was disabled did not reach the
    // layout.
    EXPECT_EQ(Rect().sizeDelta, (engine::Vector2{400, 400}));

    arObject->SetEnabled(true);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0.1f));
    EXPECT_FLOAT_EQ(Rect().sizeDelta.x, 1800);
}

// Goes through the kinds 0 to 11 except the hat and raises the same update that resizes a hat to
// 1800.
TEST(ARObjectKinds, OnlyHatsAndCustomObjectsMove) {
    for (int value = 0; value <= 11; ++value) {
        const auto type = static_cast<Type>(value);
        if (type == Type::HatObject) {
            continue;
        }
        // Each pass has its own engine and scene, so an object of one kind can't affect the check
        // of the next.
        engine::Engine engine;
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        auto& object = canvas.CreateChild("Object");
        auto& rect = object.AddComponent<engine::RectTransform>(engine::Vector2{400, 400});
        // Away from the origin, so a reset to (0, 0) would be noticed as well as a move.
        rect.anchoredPosition = {10, 20};
        object.AddComponent<engine::RawImage>(std::make_shared<engine::Texture2D>(800, 800));
        object.AddComponent<ARObject>(type);
        engine.Tick(0.02f);

        Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0.1f));
        EXPECT_EQ(rect.sizeDelta, (engine::Vector2{400, 400})) << "type " << value;
        EXPECT_EQ(rect.anchoredPosition, (engine::Vector2{10, 20})) << "type " << value;
        EXPECT_EQ(rect.pivot, (engine::Vector2{0.5f, 0.5f})) << "type " << value;
        EXPECT_EQ(object.eulerAngles, (engine::Vector3{})) << "type " << value;
    }
}

// The ratio is width over height: 300 / 200 = 1.5 and 100 / 400 = 0.25. The pictures are added
// after the ARObject and no frame runs, so the size is looked up when asked for, not remembered
// from the start.
TEST(ARObjectPicture, SizeAndRatioComeFromTheRawImageElseTheSprite) {
    engine::Engine engine;
    auto& raw = engine.CreateObject("Raw");
    auto& rawObject = raw.AddComponent<ARObject>();
    raw.AddComponent<engine::RawImage>(std::make_shared<engine::Texture2D>(300, 200));
    EXPECT_EQ(rawObject.GetTextureSize(), (engine::Vector2{300, 200}));
    EXPECT_FLOAT_EQ(rawObject.GetTextureRatio(), 1.5f);

    auto& sprite = engine.CreateObject("Sprite");
    auto& spriteObject = sprite.AddComponent<ARObject>();
    sprite.AddComponent<engine::RawImage>(); // no texture: the sprite gives the size
    sprite.AddComponent<engine::Image>(
        std::make_shared<engine::Sprite>("ears", std::make_shared<engine::Texture2D>(100, 400)));
    EXPECT_EQ(spriteObject.GetTextureSize(), (engine::Vector2{100, 400}));
    EXPECT_FLOAT_EQ(spriteObject.GetTextureRatio(), 0.25f);

    auto& none = engine.CreateObject("None").AddComponent<ARObject>();
    EXPECT_EQ(none.GetTextureSize(), (engine::Vector2{}));
    // With no picture the height is 0, and the ratio is a plain 0 instead of the result of a
    // division by it.
    EXPECT_EQ(none.GetTextureRatio(), 0);
}

// The parent canvas has a rectangle but the object has none, and the parent's is not used in its
// place. The first frame logs a single error naming the object.
TEST(ARObjectMissing, AnObjectWithoutARectangleIsReportedAndNeverMoves) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    auto& object = canvas.CreateChild("Loose");
    auto& arObject = object.AddComponent<ARObject>(Type::HatObject);
    engine.Tick(0.02f);

    EXPECT_EQ(arObject.Rect(), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Loose is trying to access a null component of type RectTransform");
    // The update must pass without touching the missing rectangle, and it leaves the rotation
    // alone too.
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.25f, {0.5f, 0.25f}, 0.1f));
    EXPECT_EQ(object.eulerAngles, (engine::Vector3{}));
}

} // namespace
