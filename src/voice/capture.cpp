// Attaching the microphone's receiver for one take, appending its blocks up to the bound, and
// ending the attachment when the holder stops or the device loses the microphone.
#include "voice/capture.h"

#include <utility>

namespace voice {

void Capture::attach(Notices notices) {
    notices_ = std::move(notices);
    take_.clear();
    attached_ = true;
    const Attachments::Ticket ticket = attachments_.next();
    // `this` is safe behind the ticket: it stops being current when the capture ends.
    device_.attachMic(
        [this, ticket](std::span<const float> block) {
            if (ticket.current()) received(block);
        },
        [this, ticket] {
            if (ticket.current()) lost();
        });
}

void Capture::detach() {
    attachments_.end();
    attached_ = false;
    device_.detachMic();
}

void Capture::received(std::span<const float> block) {
    const std::size_t kept = take_.append(block);
    // Full when part of the block could not be kept, or when the block brought the take to its
    // longest; an empty block says nothing. The notice is copied out first, since the holder
    // may attach anew from within it.
    if (kept < block.size() || (kept > 0 && take_.size() == take_.capacity())) {
        const auto full = notices_.full;
        if (full) full();
    }
}

void Capture::lost() {
    // The device has already let go: no later call of this attachment may reach the take.
    attachments_.end();
    attached_ = false;
    const auto lost = notices_.lost;
    if (lost) lost();
}

}  // namespace voice
