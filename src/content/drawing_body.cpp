// The body of a drawing: rectangles, ellipses and paths with their fill and stroke.
#include "content/path_data.h"
#include "content/scene_parts.h"

namespace content {

namespace {

// Turns one line of a drawing's body into a shape and appends it to the symbol, so shapes keep the
// order of their lines. Each keyword sets the kind and geometry of a local shape, then all share
// the reading of fill, stroke and width. The shape is appended only if the whole statement is in
// order, so a half-read one never reaches the symbol.
void readPaints(Statement& statement, stage::Primitive& shape) {
    statement.paintAttribute("fill", shape.fill);
    statement.paintAttribute("stroke", shape.stroke);
    statement.numberAttribute("width", shape.strokeWidth, kNotNegative);
}

// X Y W H from the first four words.
void readBox(Statement& statement, stage::Primitive& shape) {
    auto x = statement.number(0, "X");
    auto y = statement.number(1, "Y");
    auto w = statement.number(2, "W", kNotNegative);
    auto h = statement.number(3, "H", kNotNegative);
    // Zero width or height passes. On failure the shape keeps its initial box, and the caller
    // drops it.
    if (!statement.ok()) return;
    shape.x = *x, shape.y = *y, shape.w = *w, shape.h = *h;
}

}  // namespace

void readDrawingStatement(Statement& statement, SymbolDraft& draft) {
    const std::string& keyword = statement.keyword();
    stage::Primitive shape;
    if (keyword == "rect") {
        if (!statement.expect(4, "rect X Y W H [radius=R] [fill=PAINT] [stroke=PAINT] [width=W]",
                              {"radius", "fill", "stroke", "width"})) {
            return;
        }
        shape.kind = stage::Primitive::Kind::Rect;
        readBox(statement, shape);
        statement.numberAttribute("radius", shape.radius, kNotNegative);
    } else if (keyword == "ellipse") {
        if (!statement.expect(4, "ellipse X Y W H [fill=PAINT] [stroke=PAINT] [width=W]",
                              {"fill", "stroke", "width"})) {
            return;
        }
        shape.kind = stage::Primitive::Kind::Ellipse;
        readBox(statement, shape);
    } else if (keyword == "path") {
        if (!statement.expect(1, "path \"DATA\" [fill=PAINT] [stroke=PAINT] [width=W]", {"fill", "stroke", "width"})) {
            return;
        }
        shape.kind = stage::Primitive::Kind::Path;
        shape.path = statement.arg(0).text;
        // Parsed only to find errors: the shape keeps the text, and the parsed form is discarded.
        PathData parsed = parsePathData(shape.path);
        if (!parsed.error.empty()) statement.fail(parsed.error);
    } else {
        // Returns before the paints are read, since the statement is not a shape.
        return reportMisplaced(statement, draft);
    }
    readPaints(statement, shape);
    if (statement.ok()) draft.symbol.primitives.push_back(std::move(shape));
}

}  // namespace content
