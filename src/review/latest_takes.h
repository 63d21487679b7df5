// Each sentence's latest Say it verdict, from the review items, for the learner's record: the
// lesson's end counts a lesson's sentences by it, in this run and after a restart alike.
#pragma once

#include "behaviour/learner_record.h"
#include "review/items.h"

namespace review {

// Every sentence whose kept history holds a take, by its latest; a sentence whose takes have all
// given way to later taps ("I knew it", "Again") is left out.
void tellLatestTakes(const ReviewBook& book, behaviour::LearnerRecord& record);

}  // namespace review
