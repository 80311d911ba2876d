#include "engine/window/Window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowTest, OpensAtTheLargestSixteenByNineSizeWithinMostOfTheDisplay) {
    struct Case {
        int usableWidth, usableHeight;
        int width, height;
    };
    const Case cases[] = {
        {1920, 1050, 1585, 892},  // a full-HD desktop under a panel: the height decides
        {1280, 800, 1088, 612},   // a 16:10 laptop: the width decides
        {3840, 2160, 3264, 1836}, {3440, 1400, 2115, 1190},  // an ultra-wide screen: the height decides
        {1024, 576, 869, 489},
    };
    for (const Case& c : cases) {
        const auto [w, h] = Window::FitToDisplay(c.usableWidth, c.usableHeight);
        EXPECT_EQ(w, c.width) << c.usableWidth << 'x' << c.usableHeight;
        EXPECT_EQ(h, c.height) << c.usableWidth << 'x' << c.usableHeight;
        EXPECT_LE(w, c.usableWidth * Window::kDisplayShare);
        EXPECT_LE(h, c.usableHeight * Window::kDisplayShare);
    }
}

}  // namespace
}  // namespace engine
