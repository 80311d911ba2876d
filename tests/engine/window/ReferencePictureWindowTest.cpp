// The scenes' look held to pictures drawn before any work on the drawing's cost: what makes a frame
// cheaper must leave the picture as it was, to a few levels per channel.
//
// The pictures are in reference/ beside this file. Only when a look is meant to change, redraw them with
// MANIOBRA_WRITE_REFERENCE=1 set (the tests then write instead of compare), look at them, and store them
// as RGB (they are opaque), which packs them to about half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "scenes/BuildList.h"
#include "src/menus/MenuManager.h"

namespace maniobra {
namespace {

using testing_support::DrawnWorld;

// Levels of 255 by which a channel may differ from the reference.
constexpr int kLevels = 3;
constexpr int kFrames = 30;

struct View {
    const char* name;  // the reference's file name, without .png
    const char* scene;
    Build build;
    std::function<void(engine::Scene&)> prepare;  // after the load, before the frames
};

void PrintTo(const View& view, std::ostream* out) { *out << view.name; }

std::filesystem::path ReferenceFile(const char* name) {
    return std::filesystem::path(MANIOBRA_REFERENCE_DIR) / (std::string(name) + ".png");
}

class ReferencePictureWindowTest : public ::testing::TestWithParam<View> {};

TEST_P(ReferencePictureWindowTest, DrawsTheSceneAsTheReferenceShowsIt) {
    const View& view = GetParam();
    DrawnWorld drawn(view.scene, BuildList(view.build));
    if (view.prepare) view.prepare(drawn.Scene());
    engine::Picture picture;
    for (int i = 0; i < kFrames; ++i)
        picture = drawn.Frame();
    const std::filesystem::path file = ReferenceFile(view.name);
    if (const char* write = std::getenv("MANIOBRA_WRITE_REFERENCE"); write && *write) {
        ASSERT_TRUE(engine::PngFile::Write(file.string(), picture));
        GTEST_SKIP() << "wrote " << file;
    }
    const engine::Picture reference = engine::PngFile::Read(file.string());
    ASSERT_FALSE(reference.Empty()) << "no reference picture " << file;
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    int worst = 0;
    int off = 0;
    int worstX = 0;
    int worstY = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(int(picture.rgba[i + c]) - int(reference.rgba[i + c])));
        if (pixel > kLevels) ++off;
        if (pixel > worst) {
            worst = pixel;
            worstX = static_cast<int>(i / 4) % picture.width;
            worstY = static_cast<int>(i / 4) / picture.width;
        }
    }
    if (off > 0) {
        const std::filesystem::path drawnFile =
            std::filesystem::temp_directory_path() / (std::string(view.name) + "-drawn.png");
        engine::PngFile::Write(drawnFile.string(), picture);
        ADD_FAILURE() << off << " pixels differ by more than " << kLevels << " levels, at worst " << worst
                      << " at (" << worstX << ", " << worstY << "); the drawn picture is " << drawnFile;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePictureWindowTest,
                         ::testing::Values(
                             // The trainee's own view at the start, the interface's texts and bars over it.
                             View{"desktop-start", "DesktopScene", Build::Desktop,
                                  [](engine::Scene& s) { s.FindComponent<MenuManager>()->Play(); }},
                             // The head-mounted exercise's menu board before the cabins, the hands below it.
                             View{"headset-menu", "OfflineScene", Build::Headset, {}}),
                         [](const ::testing::TestParamInfo<View>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace maniobra
