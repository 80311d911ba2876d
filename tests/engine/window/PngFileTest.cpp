/*
 * Round-trips a small picture through a PNG on disk, and checks that failures come back as return
 * values: false from writing, an empty picture from reading.
 */
#include "engine/window/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(PngFileTest, WrittenPictureReadsBackTheSame) {
    Picture picture{3, 2, {}};
    // Bytes run 0, 10, ... 230: none wraps or repeats, so swapped rows or channels would show.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        picture.rgba.push_back(static_cast<std::uint8_t>(i * 10));
    const std::string path = (std::filesystem::temp_directory_path() / "maniobra_png_test.png").string();
    ASSERT_TRUE(PngFile::Write(path, picture));
    const Picture back = PngFile::Read(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, picture.rgba);
    std::filesystem::remove(path);
}

TEST(PngFileTest, EmptyPicturesAndUnwritablePathsFail) {
    EXPECT_FALSE(PngFile::Write("/tmp/maniobra_empty.png", Picture{}));
    // 2 by 2 pixels need 16 bytes; only three are given.
    EXPECT_FALSE(PngFile::Write("/tmp/maniobra_short.png", Picture{2, 2, {1, 2, 3}}));
    EXPECT_FALSE(PngFile::Write("/no/such/folder/x.png", Picture{1, 1, {0, 0, 0, 255}}));
    EXPECT_TRUE(PngFile::Read("/no/such/file.png").Empty());
}

}  // namespace
}  // namespace engine
