#include "review/kept_items.h"

#include <utility>

#include "review/review_file.h"

namespace review {

void KeptItems::loadOnce() {
    if (std::exchange(loaded_, true)) return;
    const std::filesystem::path folder = platform_.profileFolder();
    if (folder.empty()) return;
    file_ = folder / kReviewFile;
    platform_.removeLeftWrites(file_);
    const auto text = platform_.readFile(file_, kReviewFileLimit);
    if (const auto book = text ? readReview(*text) : std::nullopt) {
        book_ = *book;
        written_ = *book;
        return;
    }
    // It was there but could not be used (or was larger than any the course writes): out of
    // the way, kept for the curious. A missing file is not moved, and the course starts with none.
    platform_.setAside(file_);
}

void KeptItems::save() {
    if (file_.empty() || (written_ && *written_ == book_)) return;
    if (platform_.writeFileAtomically(file_, formatReview(book_))) written_ = book_;
}

}  // namespace review
