/*
 * Checks that a text mesh item passes language changes on to its mesh only while it is enabled and
 * its object is active. A change that comes while it is off is lost, not queued, so the mesh keeps
 * its old words until another change or a new identifier arrives.
 */
#include "core/localization/LocalizedTextMeshItem.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "engine/ui/TextMesh.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizedTextMeshItem;

struct LocalizedTextMeshItemTest : test_support::LocalizationFixture {
    engine::SceneObject& object = engine.CreateObject("Sign");
    engine::TextMesh& mesh = object.AddComponent<engine::TextMesh>("editor");
    LocalizedTextMeshItem& item = object.AddComponent<LocalizedTextMeshItem>("hello");
};

TEST_F(LocalizedTextMeshItemTest, TheMeshFollowsChangesOnlyWhileTheItemIsEnabledAndActive) {
    StartManager(ELanguage::FRA);
    engine.Tick(0.1f);
    EXPECT_EQ(mesh.text, "Bonjour");
    SetLanguage(ELanguage::ENG);
    EXPECT_EQ(mesh.text, "Hello");

    item.SetEnabled(false);
    // The mesh keeps the English words although the language is now CHI, and enabling the item
    // below does not catch up.
    SetLanguage(ELanguage::CHI);
    EXPECT_EQ(mesh.text, "Hello");
    item.SetEnabled(true);
    EXPECT_EQ(mesh.text, "Hello"); // until the next change
    // Deactivating the whole object has the same effect as disabling the item: the change to FRA
    // is missed.
    object.SetActive(false);
    SetLanguage(ELanguage::FRA);
    EXPECT_EQ(mesh.text, "Hello");
    object.SetActive(true);
    SetLanguage(ELanguage::CHI);
    EXPECT_EQ(mesh.text, "Ni hao");
    // A new identifier translates at once, without a language change; an unknown one shows the
    // marker text.
    item.SetID("nope");
    EXPECT_EQ(mesh.text, "INVALID_ID");
}

} // namespace
