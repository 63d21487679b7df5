// Review on a schedule, held by the clip `review` on the main screen: every sentence tried in
// Say it and every quiz question answered becomes a review item; those the learner found hard
// come back on the SM-2 schedule (review/schedule.h), reviewed from the control that says how
// many are due. The items are kept in the learner's data folder beside the place.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace review {

void installReview(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract reviewContract(const content::Package& package);

}  // namespace review
