// The review items kept in the learner's data folder, as the learner's place is: read once as
// the course starts (a file that cannot be used is set aside and the course starts with none),
// written whole or not at all after each answer, when it differs from what was written.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/platform.h"
#include "review/items.h"

namespace review {

class KeptItems {
public:
    explicit KeptItems(platform::Platform& platform) : platform_(platform) {}

    void loadOnce();
    // Writes the book when it changed; a failed write leaves the file as it was, and the next
    // answer tries again.
    void save();

    ReviewBook& book() { return book_; }
    const ReviewBook& book() const { return book_; }

private:
    platform::Platform& platform_;
    std::filesystem::path file_;
    ReviewBook book_;
    std::optional<ReviewBook> written_;
    bool loaded_ = false;
};

}  // namespace review
