// What the conversation so far needs of the content: the panel on the main screen with its
// open and closing frames, its rows (each with a face of every speaker), arrows and exit on
// the open frame, its watch, and its opener in the practice row.
#include "behaviour/root_frames.h"
#include "content/table_reader.h"
#include "conversation/names.h"
#include "transcript/install.h"
#include "transcript/names.h"

namespace transcript {

content::Contract transcriptContract(const content::Package& package) {
    content::Contract c("transcript");
    const int main = behaviour::kMainScreenFrame;
    c.child(names::kPanel).onFrames(main, main);
    c.symbol(names::kPanel, names::kPanel).frames(names::kPanel, names::kLastFrame);
    c.child(names::kOpenerPath);
    c.child(names::kExitPath).onFrames(names::kOpenFrame, names::kOpenFrame);
    c.symbol(names::kExitPath, names::kExitSymbol);
    for (int row = 1; row <= names::kRows; ++row) {
        const std::string path = names::rowPath(row);
        c.child(path).onFrames(names::kOpenFrame, names::kOpenFrame);
        c.symbol(path, names::kRowSymbol).frames(path, names::kRowShown);
        for (const std::string_view part : {names::kRowName, names::kRowLine})
            c.child(path + "/" + std::string(part));
        c.symbol(path + "/" + std::string(names::kRowFace), names::kFaceSymbol);
    }
    // A face for each speaker the conversation shows.
    if (const content::Table* table = package.table(conversation::names::sentences::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row)
            if (const auto speaker = cells.label(row, conversation::names::sentences::kSpeaker))
                c.label(names::rowPath(1) + "/" + std::string(names::kRowFace), *speaker);
    }
    c.child(names::kScrollBarPath).onFrames(names::kOpenFrame, names::kOpenFrame);
    c.kind(names::kScrollBarPath, stage::SymbolKind::Slider);
    for (const std::string_view arrow : {names::kUpPath, names::kDownPath})
        c.child(arrow).onFrames(names::kOpenFrame, names::kOpenFrame);
    c.child(names::kWatchPath).onFrames(names::kRestFrame, names::kLastFrame);
    c.symbol(names::kWatchPath, names::kWatchSymbol).frames(names::kWatchPath, names::kWatchFrames);
    return c;
}

}  // namespace transcript
