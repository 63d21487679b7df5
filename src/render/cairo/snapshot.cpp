// Writing a snapshot: one full draw on an image surface of the stage's size, then the PNG
// written through a file opened here, so a failure can say why.
#include "render/cairo/snapshot.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "render/cairo/owned.h"
#include "render/cairo/renderer.h"

namespace render {

namespace {

// Draws the stage once in memory and streams it as PNG into a file, turning each failure it
// detects into an exception that names the file. Cairo's callback can return only a status, so
// this struct carries the file in and the system error back out.
struct Sink {
    std::FILE* file = nullptr;
    int error = 0;
};

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    if (std::fwrite(data, 1, length, sink->file) == length) return CAIRO_STATUS_SUCCESS;
    // Saved at once, because later calls, fclose among them, may change errno.
    sink->error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error("cannot write snapshot " + file.string() + ": " + reason);
}

}  // namespace

void writePng(stage::Stage& stage, const content::Package& package, const std::filesystem::path& file) {
    // Rounding up keeps a partial last pixel: a width of 549.5 gives 550.
    const int width = static_cast<int>(std::ceil(package.stageWidth));
    const int height = static_cast<int>(std::ceil(package.stageHeight));
    if (width <= 0 || height <= 0)
        fail(file, "the stage size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        fail(file, cairo_status_to_string(cairo_surface_status(surface.get())));
    Renderer renderer(package);
    renderer.draw(stage, surface.get(), width, height);

    // Opening truncates an existing file, so it waits until the drawing is done.
    Sink sink{std::fopen(file.c_str(), "wb")};
    if (!sink.file) fail(file, std::strerror(errno));
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), writeBytes, &sink);
    // Closed before either check, so both failure paths leave no open file. Buffered bytes may be
    // written only now, so closing can fail too.
    const bool closed = std::fclose(sink.file) == 0;
    if (status != CAIRO_STATUS_SUCCESS)
        fail(file, sink.error ? std::strerror(sink.error) : cairo_status_to_string(status));
    if (!closed) fail(file, std::strerror(errno));
}

}  // namespace render
