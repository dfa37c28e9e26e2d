// The program's scale: chosen from VEVIDADIDO_SCALE, GDK_SCALE and the X
// display's Xft.dpi resource, in that order.
#include "platform/backend/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(DisplayScale, TheProgramsOwnSettingWinsThenGdkScaleThenXftDpi) {
    struct Case {
        const char* program;
        const char* gdk;
        const char* resources;
        bool wayland;
        int scale;
        bool warned;
    };
    const Case cases[] = {
        {"", "", "", false, 1, false},                                   // nothing said: as drawn
        {"", "", "Xft.antialias:\t1\nXft.dpi:\t96\n", false, 1, false},  // an ordinary screen
        {"", "", "Xft.dpi:\t143\n", false, 1, false},                    // just short of 1.5 times
        {"", "", "Xft.dpi:\t144\n", false, 2, false},                    // 150 %
        {"", "", "Xft.rgba:\trgb\nXft.dpi:\t192\nXft.hinting:\t1", false, 2, false},
        {"", "", "Xft.dpi: 239.5\n", false, 2, false},
        {"", "", "Xft.dpi:\t240\n", false, 3, false},
        {"", "", "Xft.dpi:\t384\n", false, 3, false},   // no more than 3
        {"", "", "Xft.dpi:\tlots\n", false, 1, false},  // unreadable: as drawn
        {"", "2", "Xft.dpi:\t96\n", false, 2, false},   // GDK_SCALE before Xft.dpi
        {"", "1", "Xft.dpi:\t192\n", false, 1, false},
        {"", "5", "", false, 3, false},
        {"", "two", "Xft.dpi:\t192\n", false, 2, false},  // a GDK_SCALE GTK ignores too
        {"3", "1", "Xft.dpi:\t96\n", false, 3, false},    // ours wins
        {"1", "2", "Xft.dpi:\t192\n", false, 1, false},
        {" 2 ", "", "", false, 2, false},
        {"4", "", "Xft.dpi:\t192\n", false, 2, true},  // not ours to take: said, then the desktop's
        {"0", "", "", false, 1, true},
        {"1.5", "", "", false, 1, true},
        {"big", "2", "", false, 2, true},
        {"", "2", "Xft.dpi:\t192\n", true, 1, false},  // Wayland scales the buffer itself
        {"2", "", "", true, 2, false},                 // but ours still enlarges it
    };
    for (const Case& c : cases) {
        const ScaleChoice choice = ChooseScale(ScaleSources{c.program, c.gdk, c.resources, c.wayland});
        EXPECT_EQ(choice.scale, c.scale) << "'" << c.program << "' '" << c.gdk << "' '" << c.resources << "'";
        EXPECT_EQ(!choice.warning.empty(), c.warned) << "'" << c.program << "'";
        if (c.warned) {
            EXPECT_NE(choice.warning.find("VEVIDADIDO_SCALE"), std::string::npos) << choice.warning;
        }
    }
}

}  // namespace
