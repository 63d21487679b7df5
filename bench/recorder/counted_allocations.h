// This program's own operator new: it counts the bytes allocated and not yet freed, and the
// most there were since the last reset of the peak.
#pragma once

namespace bench {

long long liveBytes();
long long peakBytes();
void resetPeak();

}  // namespace bench
