// The X server's clipboard protocol on a connection and a hidden window of the paste's own, so
// that nothing of it meets the window's events: ask the owner for the text as UTF-8, take it
// whole from the window's property, or piece by piece when the owner sends it in increments
// (each piece written once the last was read and deleted, an empty one at the end).
#include "x11_clipboard.h"

#ifdef COURSE_WITH_XLIB

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>

#endif

namespace window {

std::size_t wholeCharactersWithin(const std::string& text, std::size_t mostBytes) {
    if (text.size() <= mostBytes) return text.size();
    std::size_t end = mostBytes;
    // Back over the continuation bytes of a character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

#ifdef COURSE_WITH_XLIB

namespace {

using Clock = std::chrono::steady_clock;

// An owner that stops answering is given up after this long without a piece; the whole
// transfer after this long in all, keeping what came (the start, which is what a field takes).
constexpr auto kPieceWait = std::chrono::seconds(1);
constexpr auto kMostTransfer = std::chrono::seconds(3);
constexpr std::size_t kLongestCharacter = 4;  // bytes of UTF-8

class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) {}
    ~Connection() {
        if (!display_) return;
        if (window_) XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::optional<ClipboardText> read(std::size_t mostBytes) {
        if (!display_) return std::nullopt;
        const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        const Atom increments = XInternAtom(display_, "INCR", False);
        property_ = XInternAtom(display_, "COURSE_PASTE", False);
        ClipboardText result;
        result.owned = XGetSelectionOwner(display_, clipboard) != None;
        if (!result.owned) return result;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, window_, PropertyChangeMask);
        XConvertSelection(display_, clipboard, utf8, property_, window_, CurrentTime);
        XFlush(display_);

        const Clock::time_point started = Clock::now();
        XEvent answer{};
        const bool answered = waitFor(started + kPieceWait, answer, [&](const XEvent& event) {
            return event.type == SelectionNotify && event.xselection.requestor == window_;
        });
        if (!answered || answer.xselection.property == None) return result;  // refused, or no answer
        Piece first = takeProperty();
        if (first.type == utf8) {
            keep(result.text, first.bytes, mostBytes);
        } else if (first.type == increments) {
            // Deleting the property (done by the read) asks for the next piece.
            for (;;) {
                const Clock::time_point deadline = std::min(Clock::now() + kPieceWait, started + kMostTransfer);
                XEvent written{};
                if (!waitFor(deadline, written, [&](const XEvent& event) {
                        return event.type == PropertyNotify && event.xproperty.window == window_ &&
                               event.xproperty.atom == property_ && event.xproperty.state == PropertyNewValue;
                    }))
                    break;
                const Piece piece = takeProperty();
                if (piece.bytes.empty()) break;
                keep(result.text, piece.bytes, mostBytes);
            }
        }
        result.text.resize(wholeCharactersWithin(result.text, mostBytes));
        return result;
    }

private:
    struct Piece {
        Atom type = None;
        std::string bytes;
    };

    // The property's value whole, deleted once read.
    Piece takeProperty() {
        Piece piece;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        // A first look for its size, then the read of all of it, which deletes it.
        if (XGetWindowProperty(display_, window_, property_, 0, 0, False, AnyPropertyType, &type, &format, &items,
                               &after, &value) != Success)
            return piece;
        if (value) XFree(value);
        value = nullptr;
        const long words = static_cast<long>((after + 3) / 4);
        if (XGetWindowProperty(display_, window_, property_, 0, words, True, AnyPropertyType, &type, &format, &items,
                               &after, &value) != Success)
            return piece;
        piece.type = type;
        if (value && format == 8) piece.bytes.assign(reinterpret_cast<const char*>(value), items);
        if (value) XFree(value);
        XFlush(display_);
        return piece;
    }

    // Keeps what the text still has room for, and the few bytes past it that show whether the
    // cut at the end splits a character.
    static void keep(std::string& text, const std::string& bytes, std::size_t mostBytes) {
        const std::size_t most = mostBytes + kLongestCharacter;
        const std::size_t room = most > text.size() ? most - text.size() : 0;
        text.append(bytes, 0, std::min(room, bytes.size()));
    }

    bool waitFor(Clock::time_point deadline, XEvent& found, const std::function<bool(const XEvent&)>& wanted) {
        for (;;) {
            while (XPending(display_) > 0) {
                XNextEvent(display_, &found);
                if (wanted(found)) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            if (poll(&connection, 1, static_cast<int>(left)) < 0) return false;
        }
    }

    Display* display_;
    Window window_ = 0;
    Atom property_ = None;
};

}  // namespace

std::optional<ClipboardText> readX11Clipboard(std::size_t mostBytes) { return Connection().read(mostBytes); }

#else

std::optional<ClipboardText> readX11Clipboard(std::size_t) { return std::nullopt; }

#endif

}  // namespace window
