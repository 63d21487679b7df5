// What the grammar section needs of the content: the section's three clips, the board with its
// cards, faces, hover labels and close controls, the stages with their labels and page clips
// and controls, the exit holder, and the narration clips with every page label placed between
// the turning frames it belongs to; and the narration table agreeing with those frames.
#include <map>

#include "behaviour/root_frames.h"
#include "grammar/install.h"

namespace grammar {

namespace {

using content::Contract;
using names::NarrationClip;

std::string under(std::string_view parent, std::string_view child) {
    return std::string(parent) + "/" + std::string(child);
}

void boardNeeds(Contract& c) {
    const std::string board(names::kBoard);
    c.child(names::kSection).onFrames(1, behaviour::kMainScreenFrame);
    c.child(board);
    c.symbol(board, names::kBoardName).frames(board, names::kBoardOpen);
    c.child(names::kNarrationHolder);
    c.child(names::kBackground);
    c.frames(names::kBackground, names::kBackgroundPause);

    for (const names::Card& card : names::kCards) {
        const std::string path = names::cardPath(card);
        c.child(path).onFrames(names::kBoardFirst, names::kBoardOpen);
        c.symbol(path, card.symbol).frames(path, card.returnFrame);
        c.labelOn(path, names::kCardRestLabel, names::kCardRest);
        c.labelOn(path, names::kCardOpenLabel, names::kCardOpen);
        c.labelOn(path, names::kCardClosingLabel, names::kCardClosing);
        const std::string face = under(path, card.face);
        // The face stays on the card throughout, so the hover it wires lasts as long as the card.
        c.child(face).onFrames(1, card.returnFrame);
        c.symbol(face, card.faceSymbol).frames(face, card.faceStop);
        c.child(under(face, card.button));
        c.kind(under(face, card.button), stage::SymbolKind::Button);
        const std::string hover = names::hoverPath(card);
        c.child(hover);
        c.label(hover, card.enterLabel).label(hover, card.leaveLabel);
        c.child(under(path, card.closeControl)).onFrames(names::kCardOpen, names::kCardOpen);
    }

    const std::string holder = names::boardChild(names::kExitHolder);
    // Which board frame first holds the exit holder is content; the open board holds it.
    c.child(holder).onFrames(names::kBoardOpen, names::kBoardOpen);
    c.symbol(holder, names::kExitHolderSymbol).frames(holder, names::kExitHolderEnd);
    c.child(under(holder, names::kExit)).onFrames(1, names::kExitHolderEnd);
}

void stageNeeds(Contract& c) {
    c.child(names::boardChild(names::kStageHolder)).onFrames(names::kBoardFirst, names::kBoardOpen);
    for (const names::Topic& topic : names::kTopics) {
        const std::string path = names::stagePath(topic);
        const std::string pages = names::pagesPath(topic);
        c.child(path);
        c.symbol(path, topic.stage).frames(path, topic.closingAction);
        c.labelOn(path, names::kStageOpenLabel, names::kStageOpening);
        c.label(path, names::kStageCloseLabel);
        c.child(pages).onFrames(names::kStageRest, topic.closingAction);
        c.symbol(pages, topic.pages).frames(pages, topic.pageCount + 1);
        c.child(under(pages, names::kStart)).onFrames(names::kTitlePage, names::kTitlePage);
        c.child(under(pages, names::kNext)).onFrames(2, topic.pageCount + 1);
        c.child(under(pages, names::kPrevious)).onFrames(3, topic.pageCount + 1);
    }
}

// The frame after which the clip's n-th page label must lie, and the frame before which.
struct LabelRange {
    int after;
    int before;
};

LabelRange labelRange(const NarrationClip& clip, int n) {
    const auto& turns = clip.turningFrames;
    const int count = static_cast<int>(turns.size());
    const int after = turns[static_cast<std::size_t>(n - 2)];
    const int before = n - 1 < count ? turns[static_cast<std::size_t>(n - 1)] : clip.endFrame;
    return {after, before};
}

// A label on the turning frame itself, or past the next one, would make a step by hand to its
// page turn it again at once, or narrate the wrong page.
void placeLabels(Contract& c, const content::Package& package, const NarrationClip& clip) {
    const std::string path = names::narrationPath(clip);
    const stage::Symbol* symbol = package.symbol(clip.name);
    const auto origin = package.symbolOrigins.find(clip.name);
    std::vector<content::Problem> misplaced;
    for (int n = 2; n <= clip.lastPage - clip.firstPage + 1; ++n) {
        const std::string label = names::pageLabel(clip, n);
        c.label(path, label);
        const auto frame = symbol ? symbol->frameOfLabel(label) : std::nullopt;
        const LabelRange range = labelRange(clip, n);
        if (frame && origin != package.symbolOrigins.end() && (*frame <= range.after || *frame >= range.before))
            misplaced.push_back({origin->second, "grammar needs label \"" + label + "\" of `" + std::string(clip.name) +
                                                     "` after frame " + std::to_string(range.after) +
                                                     " and before frame " + std::to_string(range.before) +
                                                     ", not on " + std::to_string(*frame)});
    }
    c.problems(std::move(misplaced));
}

void narrationNeeds(Contract& c, const content::Package& package) {
    for (const NarrationClip& clip : names::kNarrationClips) {
        const std::string path = names::narrationPath(clip);
        c.child(path);
        c.symbol(path, clip.name).frames(path, clip.endFrame);
        placeLabels(c, package, clip);
    }
}

// The narration table gives the sound builder each page's stretch of its clip: from frame 2
// or the page's label, up to the frame that turns the page or ends the clip.
void narrationTableAgrees(Contract& c, const content::Package& package) {
    namespace column = names::narration;
    using content::CellType;
    c.table(column::kTable, {{column::kClip, CellType::Label},
                             {column::kPage, CellType::Integer},
                             {column::kLabel, CellType::Text},
                             {column::kFirst, CellType::Integer},
                             {column::kLast, CellType::Integer},
                             {column::kText, CellType::Text}});
    const content::Table* table = package.table(column::kTable);
    if (!table) return;
    std::vector<content::Problem> found;
    const content::TableReader cells(*table, &found);
    std::map<std::pair<std::string, int>, bool> seen;
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto name = cells.label(row, column::kClip);
        const auto page = cells.integer(row, column::kPage);
        const auto label = cells.text(row, column::kLabel);
        const auto first = cells.integer(row, column::kFirst);
        const auto last = cells.integer(row, column::kLast);
        if (!name || !page || !label || !first || !last) continue;
        const NarrationClip* clip = nullptr;
        for (const NarrationClip& known : names::kNarrationClips)
            if (known.name == *name) clip = &known;
        if (!clip || *page < clip->firstPage || *page > clip->lastPage) {
            cells.report(row, "`" + *name + "` narrates no page " + std::to_string(*page));
            continue;
        }
        if (!seen.emplace(std::make_pair(*name, *page), true).second)
            cells.report(row, "page " + std::to_string(*page) + " of `" + *name + "` is narrated twice");
        const int n = *page - clip->firstPage + 1;
        const std::string wantLabel = n == 1 ? std::string() : names::pageLabel(*clip, n);
        const int count = static_cast<int>(clip->turningFrames.size());
        const int wantLast = n <= count ? clip->turningFrames[static_cast<std::size_t>(n - 1)] : clip->endFrame;
        if (*label != wantLabel)
            cells.report(row, "label: page " + std::to_string(*page) + " starts at \"" + wantLabel + "\"");
        if (*last != wantLast)
            cells.report(row, "last: page " + std::to_string(*page) + " ends on frame " + std::to_string(wantLast));
        const stage::Symbol* symbol = package.symbol(clip->name);
        const auto start = n == 1 ? std::optional<int>(names::kNarrationStart)
                                  : (symbol ? symbol->frameOfLabel(wantLabel) : std::nullopt);
        if (start && *first != *start)
            cells.report(row, "first: page " + std::to_string(*page) + " starts on frame " + std::to_string(*start));
    }
    for (const NarrationClip& clip : names::kNarrationClips)
        for (int page = clip.firstPage; page <= clip.lastPage; ++page)
            if (!seen.contains({std::string(clip.name), page}))
                found.push_back({table->origin, "grammar needs a row for page " + std::to_string(page) + " of `" +
                                                    std::string(clip.name) + "`"});
    c.problems(std::move(found));
}

}  // namespace

content::Contract grammarContract(const content::Package& package) {
    Contract c("grammar");
    boardNeeds(c);
    stageNeeds(c);
    narrationNeeds(c, package);
    narrationTableAgrees(c, package);
    return c;
}

}  // namespace grammar
