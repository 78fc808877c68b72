// A screenshot file holds exactly the frame drawn off-screen, and a file that cannot be
// written is reported as such.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "platform/sdl/Offscreen.h"
#include "support/Harness.h"

namespace velmora {
namespace {

// Pixels sit row after row from the top without padding, four bytes each, so pixel (x, y) starts
// at (y * w + x) * 4.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool readPng(const std::filesystem::path& file, Picture& out) {
    png_image image{};
    // libpng refuses the read unless the struct is zeroed and carries this version first.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // Set between begin and finish: libpng converts whatever the file stores to 8-bit RGBA, and
    // PNG_IMAGE_SIZE below depends on this format.
    image.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. libpng frees its read state here whether or not
    // the read succeeds.
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

TEST(ScreenshotFile, HoldsTheFrameAsDrawn) {
    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(screen.ok());
    SdlCanvas& canvas = screen.canvas();
    canvas.beginFrame(Color{24, 44, 92, 255});
    canvas.fillRect(100, 50, 300, 200, Color{250, 10, 130, 255});
    canvas.fillRect(600, 400, 100, 100, Color{255, 255, 255, 100});
    canvas.setFont("font_titulo");
    canvas.setColor(Color{246, 190, 40, 255});
    canvas.drawText(700, 100, "Açaí");
    canvas.drawSprite("spr_roda", 640, 400, 1.0, 33.0);
    canvas.endFrame();
    screen.present();

    const auto file = testing::freshDataDir() / "frame.png";
    ASSERT_TRUE(screen.savePng(file.string()));
    Picture read;
    ASSERT_TRUE(readPng(file, read));
    // The size checks must stop the test, since the loop below indexes rgba as 1280 x 720; its
    // last pixel starts at byte 3686396 of 3686400.
    ASSERT_EQ(read.w, 1280);
    ASSERT_EQ(read.h, 720);
    int differing = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const SDL_Color c = screen.pixel(x, y);
            const unsigned char* p = &read.rgba[static_cast<std::size_t>((y * 1280 + x) * 4)];
            // The comparison adds 0 or 1, so a pixel wrong in several channels counts once.
            differing += p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != c.a;
        }
    }
    EXPECT_EQ(differing, 0);
    // The frame is opaque everywhere, as the window shows it.
    EXPECT_EQ(read.rgba[3], 255);
}

TEST(ScreenshotFile, AnUnwritablePlaceIsAFailure) {
    Offscreen screen(VELMORA_FONT_DIR, gameFonts(), paintSprite, spriteMetrics);
    ASSERT_TRUE(screen.ok());
    screen.canvas().beginFrame(Color{0, 0, 0, 255});
    screen.present();
    const auto dir = testing::freshDataDir();
    // The missing parent folder must make the save fail, not be created.
    EXPECT_FALSE(screen.savePng((dir / "no-such-folder" / "frame.png").string()));
    EXPECT_FALSE(screen.savePng(dir.string()));  // a folder, not a file
}

}  // namespace
}  // namespace velmora
