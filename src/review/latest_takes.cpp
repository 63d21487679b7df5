/*
 * Rebuilds the record's latest takes from nothing, so entries from an earlier call do not linger;
 * questions are passed over.
 */
#include "review/latest_takes.h"

#include "review/qualities.h"

namespace review {

void tellLatestTakes(const ReviewBook& book, behaviour::LearnerRecord& record) {
    record.latestTakes.clear();
    for (const Item& item : book.items()) {
        if (item.kind != Kind::Sentence) continue;
        if (const Answer* take = item.latestTake()) record.latestTakes[item.number] = verdictOf(take->quality);
    }
}

}  // namespace review
