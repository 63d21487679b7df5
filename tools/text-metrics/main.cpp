// text-metrics: the table of text measures (render/text_metrics.h) of the course's fonts, made
// from pango's measures, for the builds that have no pango.
//   text-metrics --content DIR --out FILE
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "render/cairo/pango_text.h"
#include "render/text_metrics.h"

namespace {

namespace fs = std::filesystem;

// Every character of the package's own files: its texts, tables and scene.
std::set<char32_t> charactersOf(const fs::path& folder) {
    std::set<char32_t> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".tsv" && extension != ".scene" && extension != ".course" && extension != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char32_t c : render::codePoints(bytes))
            if (c >= 0x20) found.insert(c);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--content") content = argv[i + 1];
        else if (arg == "--out") out = argv[i + 1];
    }
    if (content.empty() || out.empty()) {
        std::cerr << "usage: text-metrics --content DIR --out FILE\n";
        return 2;
    }
    try {
        const content::Package package = content::loadPackage(content);
        std::vector<render::FontSpec> fonts;
        for (const stage::Symbol& symbol : package.symbols) {
            if (symbol.kind != stage::SymbolKind::Text) continue;
            const render::FontSpec face = render::fontOf(symbol.text);
            bool known = false;
            for (const render::FontSpec& font : fonts) known = known || font == face;
            if (!known) fonts.push_back(face);
        }
        // Kerned pairs among what the course writes and what a learner types on any keyboard's
        // plain letters; a letter typed beyond them is measured alone.
        std::set<char32_t> paired = charactersOf(content);
        for (char32_t c = 0x20; c < 0x7F; ++c) paired.insert(c);
        const std::u32string pairs(paired.begin(), paired.end());
        std::set<char32_t> alone(paired);
        for (char32_t c = 0xA0; c <= 0x17F; ++c) alone.insert(c);
        for (const char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2026', U'\uFFFD'})
            alone.insert(c);

        render::PangoTextMeasure pango;
        render::TextMetrics metrics = render::tabulate(pango, fonts, pairs);
        for (const render::FontSpec& face : fonts) {
            render::FontMetrics& font = metrics.font(face);
            for (const char32_t c : alone)
                if (!font.advances.count(c)) font.advances[c] = pango.width(render::utf8Of(c), face);
        }
        const fs::path temporary = fs::path(out) += ".writing";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            metrics.write(file);
            if (!file.flush()) throw std::runtime_error(temporary.string() + ": cannot be written");
        }
        fs::rename(temporary, out);
        std::cout << "text-metrics: " << fonts.size() << " fonts, " << alone.size() << " characters, into " << out.string()
                  << "\n";
    } catch (const std::exception& error) {
        std::cerr << "text-metrics: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
