#include "review/schedule.h"

#include <algorithm>
#include <cmath>

namespace review {

Schedule afterAnswer(Schedule schedule, Quality quality) {
    const int q = static_cast<int>(quality);
    if (q >= 3) {
        if (schedule.repetitions == 0) {
            schedule.intervalDays = 1;
        } else if (schedule.repetitions == 1) {
            schedule.intervalDays = 6;
        } else {
            // I(n) = I(n-1) * EF, with the easiness before this answer changes it.
            const double next = std::round(schedule.intervalDays * (schedule.ease / 1000.0));
            schedule.intervalDays = static_cast<int>(std::min<double>(next, kLongestInterval));
        }
        ++schedule.repetitions;
    } else {
        // From the beginning, as if learnt anew, "without changing the E-Factor".
        schedule.repetitions = 0;
        schedule.intervalDays = 1;
        return schedule;
    }
    // EF' = EF + (0.1 - (5 - q) * (0.08 + (5 - q) * 0.02)), in thousandths: 100 - d * (80 + 20 d).
    const int d = 5 - q;
    schedule.ease = std::max(kLeastEase, schedule.ease + 100 - d * (80 + 20 * d));
    return schedule;
}

}  // namespace review
