// A child's voice from an adult's: the formants (the resonances of the vocal tract) raised by a
// factor, pitch and timing kept, through Rubber Band's formant scaling. A child's shorter tract
// puts its formants some 15 to 20 % above a woman's; pitch alone makes a high-voiced adult.
#pragma once

#include "speech.h"

namespace narrate {

// `scale` 1 leaves the speech as it is; the samples keep their number and the words their times.
Speech withFormantsScaled(Speech speech, double scale);

}  // namespace narrate
