// The body of a clip or button: labels (written or from a table), children with their
// transform keys, text children from a table, and timeline sound.
#include "content/scene_parts.h"
#include "content/table_reader.h"
#include "content/text_bounds.h"
#include "content/value_syntax.h"

namespace content {

namespace {

// The usage strings go to `expect` beside the lists of allowed attributes and flags, which are
// written out again at each call; a new attribute has to be added in both places.
constexpr const char* kChildUsage = "child INSTANCE SYMBOL [frames=A-B] [x= y= sx= sy= r= alpha=] [hand] [pass]";
constexpr const char* kPlaceUsage = "place SYMBOL [frames=A-B] [x= y= sx= sy= r= alpha=] [pass]";
constexpr const char* kKeyUsage = "key FRAME [x= y= sx= sy= r= alpha=]";
constexpr const char* kTextsUsage =
    "texts INSTANCE TABLE COLUMN [frames=A-B] [x= y= w= h= size= font= color= align=] [bold] [nowrap]";

// An attribute that the statement does not write leaves its field of `into` alone, so the caller
// chooses the fallback: `child` and `place` pass a default transform, `key` passes a copy of the
// last key's value.
void readTransform(Statement& statement, stage::Transform& into) {
    statement.numberAttribute("x", into.x);
    statement.numberAttribute("y", into.y);
    statement.numberAttribute("sx", into.scaleX);
    statement.numberAttribute("sy", into.scaleY);
    statement.numberAttribute("r", into.rotation);
    statement.numberAttribute("alpha", into.alpha, kUnitRange);
}

// Reads one statement of a symbol's body into the symbol being drafted. An object lives for a
// single statement, so whatever must last from one to the next, such as the child that a following
// `key` refers to, is kept in the draft. The draft's line lists run parallel to the symbol's
// labels, placements and sounds: whatever is pushed on one side must be pushed on the other in the
// same order, or the recorded locations belong to the wrong entries.
class ClipBodyReader {
public:
    ClipBodyReader(Statement& statement, SymbolDraft& draft, SceneState& state)
        : statement_(statement), draft_(draft), symbol_(draft.symbol), state_(state) {}

    void run() {
        const std::string& keyword = statement_.keyword();
        // Any statement but another `key` ends the run of keys. `child` and `place` set the target
        // again once they succeed; after a refused one it stays empty, so its keys cannot land on
        // the child before it.
        if (keyword != "key") draft_.keyTarget.reset();
        if (keyword == "label") return label();
        if (keyword == "labels") return labelsFromTable();
        if (keyword == "child") return child(true);
        if (keyword == "place") return child(false);
        if (keyword == "key") return key();
        if (keyword == "texts") return textsFromTable();
        if (keyword == "sound") return sound();
        reportMisplaced(statement_, draft_);
    }

private:
    void label() {
        if (!statement_.expect(2, "label FRAME \"NAME\"")) return;
        auto frame = statement_.frame(0, symbol_.frameCount);
        if (!frame) return;
        if (statement_.arg(1).text.empty()) return statement_.fail("a label needs a name");
        addLabel(*frame, statement_.arg(1).text, statement_.where());
    }

    // Both the written and the tabled labels go through here, which keeps `labels` and
    // `labelLines` equal in length. The location is the statement for a written label and the
    // table row for a tabled one.
    void addLabel(int frame, std::string name, SourceLocation where) {
        symbol_.labels.push_back(stage::FrameLabel{frame, std::move(name)});
        draft_.labelLines.push_back(std::move(where));
    }

    // The table and its column, or a reported problem.
    const Table* tableNamed(std::size_t index) {
        const std::string& name = statement_.arg(index).text;
        const Table* table = state_.package.table(name);
        // A name in `refusedTables` returns null without failing the statement, which spares a
        // second message about it. Callers therefore have to test the pointer; `ok()` alone does
        // not tell them that the table is absent.
        if (table == nullptr && !state_.refusedTables.contains(name)) statement_.fail("unknown table \"" + name + "\"");
        return table;
    }

    std::optional<std::size_t> columnOf(const Table& table, std::size_t index) {
        const std::string& name = statement_.arg(index).text;
        auto column = table.columnIndex(name);
        if (!column) statement_.fail("table \"" + table.name + "\" has no column \"" + name + "\"");
        return column;
    }

    void labelsFromTable() {
        if (!statement_.expect(3, "labels TABLE FRAMECOLUMN NAMECOLUMN [where=COLUMN:VALUE]", {"where"})) return;
        const Table* table = tableNamed(0);
        if (table == nullptr) return;
        // Both columns are looked up before either is tested, so one pass reports both when both
        // are wrong.
        auto frameColumn = columnOf(*table, 1);
        auto nameColumn = columnOf(*table, 2);
        if (!frameColumn || !nameColumn) return;
        // `where=track:mysound` takes only the rows whose cell in that column reads so.
        std::optional<std::size_t> whereColumn;
        std::string whereValue;
        if (const Word* where = statement_.attribute("where")) {
            // The split is at the first colon, so the value may hold colons itself: `track:a:b`
            // compares column `track` with `a:b`. With nothing after the colon, the rows whose
            // cell is empty are taken.
            const std::size_t colon = where->text.find(':');
            if (colon == std::string::npos)
                return statement_.fail("`where` is COLUMN:VALUE, not \"" + where->text + "\"");
            whereColumn = table->columnIndex(where->text.substr(0, colon));
            if (!whereColumn)
                return statement_.fail("table \"" + table->name + "\" has no column \"" + where->text.substr(0, colon) + "\"");
            whereValue = where->text.substr(colon + 1);
        }
        // Row problems are gathered here and handed to the diagnostics after the loop. A bad row
        // costs only its own label; the remaining rows are still read.
        std::vector<Problem> cellProblems;
        const TableReader cells(*table, &cellProblems);
        const std::string& frameName = table->columns[*frameColumn];
        for (std::size_t row = 0; row < table->rows.size(); ++row) {
            // The comparison is on the exact text of the cell. It comes before the frame is read,
            // so rows meant for another clip raise no problems here.
            if (whereColumn && table->rows[row][*whereColumn] != whereValue) continue;
            const std::string& name = table->rows[row][*nameColumn];
            const auto frame = cells.integer(row, frameName);
            if (!frame) continue;
            // Frames count from 1. For a symbol of 50 frames, 0 and 51 are reported at their row
            // and 50 is accepted.
            if (*frame < 1 || *frame > symbol_.frameCount) {
                cells.report(row, frameName + ": frame " + std::to_string(*frame) + " for label \"" + name +
                                      "\" is not one of the frames 1-" + std::to_string(symbol_.frameCount) +
                                      " of `" + symbol_.name + "`");
            } else if (name.empty()) {
                cells.report(row, table->columns[*nameColumn] + ": a label of `" + symbol_.name + "` on frame " +
                                      std::to_string(*frame) + " has no name");
            } else {
                addLabel(*frame, name, cells.where(row));
            }
        }
        for (Problem& problem : cellProblems) state_.diagnostics.report(problem.where, std::move(problem.message));
    }

    // `child` and `place` differ only in the instance name, which shifts the symbol from argument
    // 0 to argument 1, and in the `hand` flag. A `place` leaves the instance name empty.
    void child(bool named) {
        bool expected =
            named ? statement_.expect(2, kChildUsage, {"frames", "x", "y", "sx", "sy", "r", "alpha"}, {"hand", "pass"})
                  : statement_.expect(1, kPlaceUsage, {"frames", "x", "y", "sx", "sy", "r", "alpha"}, {"pass"});
        if (!expected) return;
        stage::Placement placement;
        if (named) {
            auto instance = statement_.name(0, "the instance name");
            if (!instance) return;
            placement.instanceName = *instance;
        }
        auto symbolName = statement_.name(named ? 1 : 0, "the symbol");
        // The whole timeline is the default, and `frames=` narrows it. This has to be settled
        // before the first key is made, because that key sits on the span's first frame: with
        // `frames=40-60` it is on 40.
        placement.span = stage::FrameSpan{1, symbol_.frameCount};
        statement_.spanAttribute("frames", placement.span, symbol_.frameCount);
        stage::Transform first;
        readTransform(statement_, first);
        // The only guard before `*symbolName` is dereferenced below: `name` must fail the
        // statement whenever it returns nothing.
        if (!statement_.ok()) return;
        placement.keys.push_back(stage::TransformKey{placement.span.first, first});
        placement.handCursor = statement_.flag("hand");
        placement.passThrough = statement_.flag("pass");
        symbol_.placements.push_back(std::move(placement));
        draft_.placementLines.push_back(statement_.where());
        draft_.keyTarget = symbol_.placements.size() - 1;
        // The symbol's name is only noted here, and `placement.symbol` is left unset. The
        // reference holds an index, not a pointer to the placement, because later statements grow
        // `placements` and may move its elements; `symbol_` itself must keep its address.
        state_.references.push_back(
            SymbolReference{&symbol_, symbol_.placements.size() - 1, *symbolName, statement_.where()});
    }

    void key() {
        if (!statement_.expect(1, kKeyUsage, {"x", "y", "sx", "sy", "r", "alpha"})) return;
        if (!draft_.keyTarget) return statement_.fail("`key` must follow a `child` or `place`, or another `key`");
        stage::Placement& placement = symbol_.placements[*draft_.keyTarget];
        auto frame = statement_.frame(0, symbol_.frameCount);
        if (!frame) return;
        if (!placement.span.contains(*frame)) {
            return statement_.fail("key frame " + std::to_string(*frame) + " is outside the child's frames " +
                                   spanText(placement.span));
        }
        // The child's own transform is already the key on its first frame. For a child on frames
        // 5-20, `key 5` straight after it replaces that value, while `key 5` after `key 10` is
        // refused because 5 is not after 10.
        bool amendsFirst = placement.keys.size() == 1 && *frame == placement.keys.front().frame;
        if (!amendsFirst && *frame <= placement.keys.back().frame) {
            return statement_.fail("key frames must rise: frame " + std::to_string(*frame) + " is not after frame " +
                                   std::to_string(placement.keys.back().frame));
        }
        // Starts from the last key, so a key states only what changes: after `x=10 y=20`, `key 8
        // x=30` gives x 30 and y 20. The copy is stored only once the statement has proved good.
        stage::Transform value = placement.keys.back().value;
        readTransform(statement_, value);
        if (!statement_.ok()) return;
        if (amendsFirst) {
            placement.keys.front().value = value;
        } else {
            placement.keys.push_back(stage::TransformKey{*frame, value});
        }
    }

    void textsFromTable() {
        if (!statement_.expect(3, kTextsUsage, {"frames", "x", "y", "w", "h", "size", "font", "color", "align"},
                               {"bold", "nowrap"})) {
            return;
        }
        auto instance = statement_.name(0, "the instance name");
        // Looked up before the instance name is tested, so problems with either are reported
        // together. The same holds for the column and the style below.
        const Table* table = tableNamed(1);
        if (!instance || table == nullptr) return;
        auto column = columnOf(*table, 2);
        stage::FrameSpan span{1, symbol_.frameCount};
        statement_.spanAttribute("frames", span, symbol_.frameCount);
        stage::TextDef style;
        readTextStyle(statement_, style);
        if (!column || !statement_.ok()) return;
        // Each row takes one frame, so frames 11-20 have room for 10 rows. Fewer rows leave the
        // last frames without a text; more refuse the whole statement before any child is made.
        std::size_t room = std::size_t(span.last - span.first + 1);
        if (table->rows.size() > room) {
            return statement_.fail("table \"" + table->name + "\" has " + std::to_string(table->rows.size()) +
                                   " rows; frames " + spanText(span) + " of `" + symbol_.name + "` hold only " +
                                   std::to_string(room));
        }
        for (std::size_t row = 0; row < table->rows.size(); ++row) {
            const std::string& text = table->rows[row][*column];
            if (const std::string problem = textProblem(text); !problem.empty()) {
                state_.diagnostics.report({table->origin.file, table->rowLines[row]},
                                          table->columns[*column] + ": " + problem);
                // Skipping a bad row does not shift the rest, since the frame comes from the row
                // number: with a span from 11, row 2 stands on frame 13 even when row 1 was
                // refused.
                continue;
            }
            addTextChild(*instance, style, text, span.first + int(row));
        }
    }

    // One text symbol, made for one row of a `texts` table, standing on one frame.
    void addTextChild(const std::string& instance, const stage::TextDef& style, const std::string& text, int frame) {
        Package& package = state_.package;
        // `symbol_` refers to a symbol while this list grows, and `&made` is kept in the name
        // index and the placement, so the container must not move its elements when one is added.
        stage::Symbol& made = package.symbols.emplace_back();
        // Instance `line` on frame 12 of symbol `talk` gives `talk/line#12`.
        made.name = symbol_.name + "/" + instance + "#" + std::to_string(frame);
        made.kind = stage::SymbolKind::Text;
        made.text = style;
        made.text.text = text;
        // The first symbol to claim a name keeps it in both indexes. A later one with the same
        // name still shows, because its placement points to it directly.
        if (package.symbolOrigins.emplace(made.name, statement_.where()).second) {
            package.symbolsByName.emplace(made.name, &made);
        }
        stage::Placement placement;
        placement.instanceName = instance;
        placement.symbol = &made;
        // A span of one frame makes each text give way to the next row's as the clip moves on.
        placement.span = stage::FrameSpan{frame, frame};
        placement.keys.push_back(stage::TransformKey{frame, {}});
        symbol_.placements.push_back(std::move(placement));
        draft_.placementLines.push_back(statement_.where());
    }

    void sound() {
        if (!statement_.expect(2, "sound FRAMES SOUND [start=SECONDS]", {"start"})) return;
        auto span = statement_.span(0, symbol_.frameCount);
        stage::SoundSegment segment;
        // Read before the span is tested, so a bad start is reported along with bad frames.
        statement_.numberAttribute("start", segment.startSeconds, kNotNegative);
        if (!span || !statement_.ok()) return;
        const std::string& name = statement_.arg(1).text;
        if (state_.package.sounds.find(name) == state_.package.sounds.end()) {
            // As with tables, a sound in `refusedSounds` is dropped without another message, and
            // the statement is not marked as failed.
            if (!state_.refusedSounds.contains(name)) statement_.fail("unknown sound \"" + name + "\"");
            return;
        }
        segment.span = *span;
        segment.sound = name;
        symbol_.sounds.push_back(std::move(segment));
        draft_.soundLines.push_back(statement_.where());
    }

    Statement& statement_;
    SymbolDraft& draft_;
    stage::Symbol& symbol_;
    SceneState& state_;
};

}  // namespace

// `draft` must be the same object for all statements of one symbol, since it carries the key
// target between calls.
void readClipStatement(Statement& statement, SymbolDraft& draft, SceneState& state) {
    ClipBodyReader(statement, draft, state).run();
}

}  // namespace content
