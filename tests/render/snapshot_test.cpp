// Snapshots: the stage at its authored size in a PNG file, and clear failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "render/cairo/snapshot.h"
#include "scene.h"

namespace render::testing {
namespace {

// Each test starts from a launched stage of 160 by 60 with a red box in its bottom right corner, a
// package of the same size, and a folder of its own that the destructor removes with its contents.
// One test writes a PNG and reads it back for its size and colours; the other makes writing fail
// and checks the error.
class Snapshot : public ::testing::Test {
protected:
    Snapshot() {
        Scene::place(scene_.root(), "", scene_.box("corner", 140, 50, 20, 10, kRed));
        scene_.launch();
        package_.stageWidth = 160;
        package_.stageHeight = 60;
        // ctest runs these cases side by side: each has a folder of its own.
        folder_ = std::filesystem::temp_directory_path() / ("render-snapshot-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~Snapshot() override { std::filesystem::remove_all(folder_); }

    Scene scene_{160, 60};
    content::Package package_;
    std::filesystem::path folder_;
};

TEST_F(Snapshot, WritesTheStageAtItsAuthoredSize) {
    const std::filesystem::path file = folder_ / "stage.png";
    writePng(scene_.stage(), package_, file);
    Owned<cairo_surface_t> read(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 160);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 60);
    // The file is painted onto an Image because Image::at reads pixels of four bytes with alpha on
    // top, while the format cairo gives a loaded PNG depends on the file.
    Image copy(160, 60);
    {
        Owned<cairo_t> cr(cairo_create(copy.surface()));
        cairo_set_source_surface(cr.get(), read.get(), 0, 0);
        cairo_paint(cr.get());
    }
    EXPECT_TRUE(near(copy.at(150, 55), kRed));
    EXPECT_TRUE(near(copy.at(130, 55), kWhite));
}

TEST_F(Snapshot, NamesTheFileAndTheReasonWhenItCannotWrite) {
    // The fixture creates only folder_, so the parent of this file does not exist and opening it
    // fails with the system's message looked for below.
    const std::filesystem::path file = folder_ / "no-such-folder" / "stage.png";
    try {
        writePng(scene_.stage(), package_, file);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    }
    // Only the package loses its width; the scene is still 160 wide. The error therefore depends
    // on the package's size, in a folder that can be written.
    package_.stageWidth = 0;
    EXPECT_THROW(writePng(scene_.stage(), package_, folder_ / "empty.png"), std::runtime_error);
}

}  // namespace
}  // namespace render::testing
