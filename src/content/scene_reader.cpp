// The outline of a scene file: `symbol NAME KIND [frames=N]` opens a symbol, `end` closes it,
// and each line in between goes to the reader of that kind's body. A refused symbol header
// skips its body, so that one fault gives one message.
#include "content/scene_reader.h"

#include <memory>

#include "content/scene_parts.h"
#include "content/symbol_kinds.h"
#include "content/text_file.h"
#include "content/value_syntax.h"

namespace content {

namespace {

// Turns the lines of one scene file into symbols of the shared package, as a small state machine.
// Each line is lexed into a Statement and handled by where the reader stands: outside a symbol,
// inside one (draft_ set) or passing over a refused one (skipping_ set). An accepted header
// creates the draft, body statements fill it, and closing runs the whole-body checks before
// dropping it. Once a line has been handled, draft_ and skipping_ are never both set. A faulty
// line is reported and reading goes on with the next.
constexpr int kMostFrames = 1000000;

// The second word of a line that opens with `symbol`, when it is a name.
std::optional<std::string> headerName(std::string_view line) {
    // Returns the word at or after `at` and moves `at` just past it; at the end of the line it
    // gives an empty view, which isValidName then refuses. This works on raw text because the line
    // has failed to lex: `symbol door clip "x` still yields `door`.
    auto word = [&](std::size_t& at) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return std::string_view();
        std::size_t end = line.find_first_of(" \t", at);
        std::string_view found = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? line.size() : end;
        return found;
    };
    std::size_t at = 0;
    if (word(at) != "symbol") return std::nullopt;
    std::string_view name = word(at);
    if (!isValidName(name)) return std::nullopt;
    return std::string(name);
}

class SceneReader {
public:
    SceneReader(const InsidePath& file, SceneState& state) : file_(file), state_(state) {}

    void run() {
        std::string error;
        auto text = readTextFile(file_.file, error);
        if (!text) {
            state_.diagnostics.report({file_.shown, 0}, error);
            return;
        }
        for (std::size_t i = 0; i < text->lineCount(); ++i) readLine(text->line(i), int(i) + 1);
        if (draft_) {
            state_.diagnostics.report(draft_->origin, "symbol `" + draft_->symbol.name + "` has no `end`");
            // Closing even without an `end` lets the whole-body checks still run on what was read.
            close();
        }
    }

private:
    void readLine(std::string_view line, int number) {
        SourceLocation where{file_.shown, number};
        LexedLine lexed = lexLine(line);
        if (!lexed.error.empty()) {
            state_.diagnostics.report(where, describeLexError(lexed));
            if (auto name = headerName(line); name && !draft_ && !skipping_) {
                state_.refusedSymbols.insert(*name);
                skipping_ = true;
            }
            return;
        }
        if (lexed.words.empty()) return;
        Statement statement(std::move(lexed.words), where, state_.diagnostics);
        const std::string& keyword = statement.keyword();
        if (skipping_) {
            // An `end` stops the skipping and is itself dropped by the next test. A new `symbol`
            // also stops it but falls through to be opened, so a refused body that lacks its `end`
            // does not swallow the symbol after it.
            if (keyword == "end") skipping_ = false;
            if (keyword != "symbol") return;
            skipping_ = false;
        }
        if (keyword == "symbol") {
            if (draft_) {
                state_.diagnostics.report(where, "symbol `" + draft_->symbol.name + "` (line " +
                                                     std::to_string(draft_->origin.line) +
                                                     ") has no `end` before this `symbol`");
                close();
            }
            return open(statement);
        }
        if (keyword == "end") {
            if (!draft_) return statement.fail("`end` with no open symbol");
            // The result is ignored on purpose of order: extra words after `end` are reported, yet
            // the symbol is closed all the same.
            statement.expect(0, "end");
            return close();
        }
        if (!draft_) return statement.fail("expected `symbol NAME KIND`, not `" + keyword + "`");
        readBody(statement);
    }

    void open(Statement& statement) {
        // Set before any check, so that each early return below leaves the body to be skipped; it
        // is cleared only once the header is accepted.
        skipping_ = true;
        if (!statement.expect(2, "symbol NAME KIND [frames=N]", {"frames"})) return refuse(statement);
        auto name = statement.name(0, "the symbol");
        if (!name) return;
        auto kind = kindNamed(statement.arg(1).text);
        if (!kind) {
            statement.fail("unknown kind \"" + statement.arg(1).text + "\" of symbol `" + *name +
                           "`: one of clip, button, drawing, text, slider, bitmap");
            return refuse(statement);
        }
        int frames = 1;
        // Without the attribute a symbol has one frame. For a clip, `frames=1000000` is accepted,
        // while 0 and 1000001 are refused.
        if (const Word* written = statement.attribute("frames")) {
            auto count = parseWhole(written->text);
            if (*kind != stage::SymbolKind::Clip) {
                statement.fail("only a clip has `frames`; symbol `" + *name + "` is a " + std::string(kindName(*kind)));
            } else if (!count || *count < 1 || *count > kMostFrames) {
                statement.fail("frames of symbol `" + *name + "` must be a whole number from 1 to " +
                               std::to_string(kMostFrames) + ", not \"" + written->text + "\"");
            } else {
                frames = *count;
            }
            if (!statement.ok()) return refuse(statement);
        }
        skipping_ = false;
        Package& package = state_.package;
        // The draft and symbolsByName keep this element's address, so package.symbols must be a
        // container whose elements stay in place as it grows.
        stage::Symbol& symbol = package.symbols.emplace_back();
        symbol.name = *name;
        symbol.kind = *kind;
        symbol.frameCount = frames;
        // A repeated name is reported, but its body is still read and checked. The lookup maps
        // keep the first definition.
        if (auto earlier = package.symbolOrigins.find(*name); earlier != package.symbolOrigins.end()) {
            statement.fail("symbol `" + *name + "` is already defined at " + earlier->second.file + ":" +
                           std::to_string(earlier->second.line));
        } else {
            package.symbolOrigins.emplace(*name, statement.where());
            package.symbolsByName.emplace(*name, &symbol);
        }
        draft_ = std::make_unique<SymbolDraft>(SymbolDraft{symbol, statement.where(), {}, {}, {}, {}, {}});
    }

    void refuse(const Statement& statement) {
        // The header may have failed for having too few words, so the count is tested before the
        // first word is read. Without a valid name there is nothing to record.
        if (statement.argCount() == 0 || !isValidName(statement.arg(0).text)) return;
        state_.refusedSymbols.insert(statement.arg(0).text);
    }

    void close() {
        finishSymbol(*draft_, state_.diagnostics);
        draft_.reset();
    }

    void readBody(Statement& statement) {
        switch (draft_->symbol.kind) {
            case stage::SymbolKind::Clip:
            case stage::SymbolKind::Button:
                return readClipStatement(statement, *draft_, state_);
            case stage::SymbolKind::Drawing:
                return readDrawingStatement(statement, *draft_);
            case stage::SymbolKind::Text:
                return readTextStatement(statement, *draft_);
            case stage::SymbolKind::Slider:
                return readSliderStatement(statement, *draft_);
            case stage::SymbolKind::Bitmap:
                return readBitmapStatement(statement, *draft_, state_);
        }
    }

    const InsidePath& file_;
    SceneState& state_;
    std::unique_ptr<SymbolDraft> draft_;
    bool skipping_ = false;  // inside the body of a refused symbol
};

}  // namespace

bool SymbolDraft::once(Statement& statement) {
    auto [earlier, fresh] = singleLines.emplace(statement.keyword(), statement.where().line);
    if (!fresh) {
        statement.fail("`" + statement.keyword() + "` is already given for `" + symbol.name + "` on line " +
                       std::to_string(earlier->second));
    }
    return fresh;
}

void readSceneFile(const InsidePath& file, SceneState& state) { SceneReader(file, state).run(); }

}  // namespace content
