/*
 * Checks reading asset files by a path relative to one root folder. There are two kinds of
 * failure: a file that cannot be read comes back as a result holding the reason, while a path that
 * leaves the root or is malformed throws. Most tests work on a small tree in a temporary folder;
 * the last one reads the repository's own assets through an engine.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

void Write(const fs::path& file, const std::string& content) {
    // A file stream does not create folders, so they have to exist before it opens.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

struct ResourcesTest : ::testing::Test {
    test_support::TempFolder folder;
    // Built from folder, which therefore has to be declared first.
    Resources resources{folder.Path() / "assets"};

    void SetUp() override {
        // The length is given because the text holds a zero byte, where a plain literal would end.
        // The ten bytes are nine written characters and the literal's own closing zero.
        Write(folder.Path() / "assets/texts/a.csv", std::string("x,\"y\"\r\n\0z", 10));
        Write(folder.Path() / "assets/top.txt", "top");
        Write(folder.Path() / "outside.txt", "secret");
    }
};

TEST_F(ResourcesTest, ReadsTextAndBytesExactlyByRelativePath) {
    const auto text = resources.LoadText("texts/a.csv");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, std::string("x,\"y\"\r\n\0z", 10));
    const auto bytes = resources.LoadBytes("texts/a.csv");
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(bytes->size(), 10u);
    // Index 7 is the zero byte after the line break, so the content was not cut there.
    EXPECT_EQ((*bytes)[7], 0);
    // A detour that stays inside the folder is the same file.
    EXPECT_EQ(resources.LoadText("texts/../top.txt").value_or(""), "top");
    EXPECT_TRUE(resources.Exists("top.txt"));
    EXPECT_FALSE(resources.Exists("missing.txt"));
}

TEST_F(ResourcesTest, WhatCannotBeReadComesBackWithItsReason) {
    const auto missing = resources.LoadText("texts/missing.csv");
    ASSERT_FALSE(missing);
    // The reason names the path as it was asked for, without the root folder.
    EXPECT_EQ(missing.error(), "texts/missing.csv: No such file or directory");
    const auto folderRead = resources.LoadBytes("texts");
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.error(), "texts: not a file");
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    const std::string outside = (folder.Path() / "outside.txt").string();
    // Two paths climb out of the root, one is absolute and one is empty. The last, 9 characters
    // long, has a zero byte after top.txt; taken as a C string it would name a file that exists.
    for (const std::string& path : {std::string("../outside.txt"), std::string("texts/../../outside.txt"),
                                    outside, std::string(""), std::string("top.txt\0x", 9)}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(resources.LoadText(path), std::invalid_argument);
        EXPECT_THROW(resources.Exists(path), std::invalid_argument);
    }
    EXPECT_THROW(Resources(""), std::invalid_argument);
}

TEST(ResourcesDefaultTest, AnEngineReadsTheRepositoryAssets) {
    engine::Engine engine;
    EXPECT_EQ(engine.Assets().Root(), Resources::DefaultRoot());
    EXPECT_TRUE(Resources::DefaultRoot().is_absolute());
    const auto layers = engine.Assets().LoadText("config/RenderLayers.json");
    ASSERT_TRUE(layers) << layers.error();
    EXPECT_NE(layers->find("layers"), std::string::npos);
}

} // namespace
