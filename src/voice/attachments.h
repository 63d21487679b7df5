// Numbers what the course hands a device (a microphone's receiver, a sound's feeder, their
// notices), so that only the latest attachment of a holder that still lives is heard: a device
// may deliver a block or a notice it queued before it was told to let go, or call a closure it
// kept after its holder went away.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace voice {

class Attachments {
public:
    // What one attachment's closures carry, asked before they act.
    class Ticket {
    public:
        // Still the holder's latest attachment, and the holder still lives.
        bool current() const {
            const auto latest = latest_.lock();
            return latest && *latest == number_;
        }

    private:
        friend class Attachments;
        Ticket(std::weak_ptr<const std::uint64_t> latest, std::uint64_t number)
            : latest_(std::move(latest)), number_(number) {}

        std::weak_ptr<const std::uint64_t> latest_;
        std::uint64_t number_;
    };

    Attachments() = default;
    // A copy would share the count, and one holder's new attachment would end another's.
    Attachments(const Attachments&) = delete;
    Attachments& operator=(const Attachments&) = delete;

    // A new attachment: every ticket handed out before it stops being current.
    Ticket next() { return {latest_, ++*latest_}; }
    // Ends the latest attachment without starting another.
    void end() { ++*latest_; }

private:
    std::shared_ptr<std::uint64_t> latest_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace voice
