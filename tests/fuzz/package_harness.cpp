// One input as a package: written into a folder of this process's own, loaded, checked, and
// when it loads, run for two seconds of frames with the course's behaviour and drawn.
#include <unistd.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "content/load_package.h"
#include "course/course.h"
#include "course/package_check.h"
#include "fuzz/harnesses.h"
#include "platform/headless/headless_platform.h"
#include "render/cairo/renderer.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path made = [] {
        const fs::path path = fs::temp_directory_path() / ("fuzz-package-" + std::to_string(getpid()));
        fs::create_directories(path / "scene");
        fs::create_directories(path / "tables");
        std::ofstream(path / "package.course") << "course-package 1.0\nstage 320 240\n"
                                                  "table words tables/words.tsv\ninclude scene/root.scene\n";
        return path;
    }();
    return made;
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void runAndDraw(const content::Package& package) {
    platform::HeadlessPlatform platform;
    course::Course course(package, platform);
    course.launch();
    render::Renderer renderer(package, render::RenderOptions{{0, 0, 0, 255}});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 160, 120);
    for (int tick = 0; tick < 48; ++tick) {
        course.tick();
        if (tick % 12 == 0) renderer.draw(course.stage(), surface, 160, 120);
    }
    cairo_surface_destroy(surface);
}

}  // namespace

std::string packageInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    write(folder() / "scene/root.scene", input.substr(0, split));
    write(folder() / "tables/words.tsv", split == std::string_view::npos ? "word\n" : input.substr(split + 1));
    try {
        const content::Package package = content::loadPackage(folder());
        // A package the check refuses is refused by the course too; one it passes must run.
        if (!course::checkPackage(package).empty()) return "";
        runAndDraw(package);
    } catch (const content::LoadError& error) {
        if (error.problems().empty()) return "a load error with no problem";
        for (const content::Problem& problem : error.problems())
            if (problem.where.file.empty()) return "a problem that names no file: " + problem.describe();
    } catch (const std::exception& error) {
        return std::string("an error past the loader's own: ") + error.what();
    }
    return "";
}

}  // namespace fuzz
