#include "environment_check.h"

#include <SDL.h>
#include <malloc.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>

#include <iostream>
#include <string_view>

#include "platform/sdl/error_box.h"

namespace window {

namespace {

// The letters of the course's texts: every lesson's alphabet and its accented words ("café").
constexpr const char* kSampleText = "Hello! My name is Susan. 0123456789 café";
// The family the renderer asks for; fontconfig stands in another one that has the letters.
constexpr const char* kTextFamily = "DejaVu Sans";

std::optional<rlim_t> addressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return limit.rlim_cur;
}

std::string megabytes(unsigned long long bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

void fitMemoryToLimit() {
    if (addressSpaceLimit()) mallopt(M_ARENA_MAX, 1);
}

std::optional<std::string> memoryLimitProblem() {
    const std::optional<rlim_t> limit = addressSpaceLimit();
    if (!limit || *limit >= kLeastAddressSpaceBytes) return std::nullopt;
    return "the memory limit (ulimit -v) of " + megabytes(*limit) + " is too small: the course needs at least " +
           megabytes(kLeastAddressSpaceBytes);
}

std::optional<std::string> fontProblem() {
    PangoFontMap* fonts = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(kTextFamily);
    pango_font_description_set_absolute_size(font, 20 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, kSampleText, -1);
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fonts);
    if (unknown == 0) return std::nullopt;
    return "no font on this machine draws the course's letters (fontconfig finds none: install fonts-dejavu-core, "
           "or see FONTCONFIG_FILE)";
}

std::optional<std::string> videoDriverProblem() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view current = driver ? driver : "";
    if (current != "offscreen" && current != "dummy") return std::nullopt;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && std::string_view(asked).find(current) != std::string_view::npos)
        return "SDL_VIDEODRIVER=" + std::string(current) +
               " shows nothing and takes no input: there is no display to show the course on";
    // SDL fell back to it for want of a display.
    const char* display = SDL_getenv("DISPLAY");
    return std::string("there is no display to show the course on (") +
           (display && *display ? "DISPLAY " + std::string(display) + " cannot be reached" : "DISPLAY is not set") +
           ")";
}

int refuseToRun(const std::string& problem) {
    std::cerr << "course: " << problem << std::endl;
    sdl::showErrorBox("English for Beginners cannot start", "The course cannot run on this machine: " + problem + ".");
    return 1;
}

}  // namespace window
