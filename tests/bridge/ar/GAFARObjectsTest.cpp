/*
 * Checks how a face update moves, scales and turns a decoration over the camera panel, and when
 * its children are shown. Build sets up the canvas, an optional panel and the decoration, and runs
 * the first frame; each test then raises faces through the static event and reads the result
 * directly. A face without a head hides the children but not the decoration, and without a panel
 * the update is ignored altogether.
 */
#include "bridge/ar/GAFARObjects.h"

#include <gtest/gtest.h>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using Havlora::FaceData;
using Havlora::GAFARObjects;
using Region = FaceData::Region;

// Only the head's width varies; a width of 0 stands for no head found. The eyes differ in height,
// so the expected position shows that both are used.
FaceData Face(float headWidth) {
    FaceData face;
    face.At(Region::Forehead).SetRoi({0.3f, 0.1f, 0.25f, 0.1f});
    face.At(Region::LeftEye).SetCenter({0.4f, 0.5f});
    face.At(Region::RightEye).SetCenter({0.6f, 0.45f});
    face.At(Region::Head).SetRoi({0.2f, 0.1f, headWidth, 0.6f});
    face.SetRotation({0, 0, 0.1f});
    return face;
}

// A decoration with two children over a camera panel whose world rectangle runs from
// (100, 200) to (1100, 2200).
class GAFARObjectsTest : public ::testing::Test {
protected:
    // The panel is 1000 x 2000 around (600, 1200), which gives the world rectangle described
    // above. The children exist before the component is added and the first frame runs.
    void Build(bool withPanel) {
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        if (withPanel) {
            auto& panel = canvas.CreateChild("CameraPanel");
            panel.SetTag(GAFARObjects::CameraRendererTag);
            panel.AddComponent<engine::RectTransform>(engine::Vector2{1000, 2000});
            panel.position = {600, 1200, 0};
        }
        decoration = &canvas.CreateChild("Sparkles");
        decoration->AddComponent<engine::RectTransform>(engine::Vector2{100, 100});
        decoration->CreateChild("Star");
        decoration->CreateChild("Moon");
        gaf = &decoration->AddComponent<GAFARObjects>();
        engine.Tick(0.02f);
    }
    // Both children must be shown here and both hidden in the next helper, so a state with one of
    // each fails either check.
    bool ChildrenShown() const {
        return decoration->Children()[0]->ActiveSelf() && decoration->Children()[1]->ActiveSelf();
    }
    bool ChildrenHidden() const {
        return !decoration->Children()[0]->ActiveSelf() && !decoration->Children()[1]->ActiveSelf();
    }

    engine::Engine engine;
    engine::SceneObject* decoration = nullptr;
    GAFARObjects* gaf = nullptr;
};

TEST_F(GAFARObjectsTest, SitsBetweenTheEyesScaledByTheForehead) {
    Build(true);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.5f));

    // x: 100 + (0.4 + 0.1) * 1000; y: 200 + (1 - (0.45 + 0.025)) * 2000.
    EXPECT_FLOAT_EQ(decoration->position.x, 600);
    // Half the distance between the eyes is added to one eye, then y is turned upside down: 200 +
    // 0.525 * 2000 = 1250.
    EXPECT_FLOAT_EQ(decoration->position.y, 1250);
    EXPECT_EQ(decoration->position.z, 0);
    EXPECT_FLOAT_EQ(decoration->localScale.x, 2);
    EXPECT_FLOAT_EQ(decoration->localScale.y, 2);
    // Scaling stays in the plane of the screen, so z keeps its 1.
    EXPECT_EQ(decoration->localScale.z, 1);
    EXPECT_FLOAT_EQ(decoration->eulerAngles.z, -5.729578f);
    EXPECT_TRUE(ChildrenShown());
}

TEST_F(GAFARObjectsTest, HidesItsChildrenWhileNoHeadIsFound) {
    Build(true);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0));
    EXPECT_TRUE(ChildrenHidden());
    EXPECT_TRUE(decoration->ActiveSelf()) << "the decoration itself keeps following the face";

    // One face with a head is enough to bring the children back, with no frame in between.
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0.5f));
    EXPECT_TRUE(ChildrenShown());
}

TEST_F(GAFARObjectsTest, WithoutACameraPanelNothingChanges) {
    Build(false);
    const engine::Vector3 before = decoration->position;
    // This face has no head, yet the children stay shown: with no panel, the update stops before
    // it gets to hiding them.
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(Face(0));
    EXPECT_EQ(decoration->position, before);
    EXPECT_EQ(decoration->localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(decoration->eulerAngles, (engine::Vector3{}));
    EXPECT_TRUE(ChildrenShown());
}

} // namespace
