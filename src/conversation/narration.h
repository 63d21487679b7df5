// The two narration tracks: their stop points (from the package's narration table) and the
// operations every subsystem uses to start, halt and rewind the narration. Those that end the
// narration heard announce it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "behaviour/notices.h"
#include "content/package.h"
#include "stage/stage.h"

namespace conversation {

// The sentence's narration on its track: from the cue frame up to, not on, the stop point.
struct NarrationSlot {
    int cueFrame = 0;
    int stopFrame = 0;
};

class NarrationTable {
public:
    // Reads the package's narration table. A row with a cell that does not read, or with a
    // sentence outside the course, is left out: the contract check reports it, and the course
    // does not start on a package that has problems.
    static NarrationTable fromPackage(const content::Package& package);

    std::optional<NarrationSlot> slotOf(int sentence) const;
    // Stop-point frames of `track`, in rising order.
    std::vector<int> stopPoints(std::string_view track) const;

private:
    std::vector<std::optional<NarrationSlot>> slots_;  // indexed by sentence - 1
};

// The track goes to the cue label and plays.
void startCue(stage::Stage& stage, std::string_view track, std::string_view cue);
// `mysound` stops, then `mysound2` stops, each on the frame where it stands; the narration
// halted is announced.
void haltNarration(stage::Stage& stage, const behaviour::Notices& notices);
// Both tracks go back to their start and fall silent; the narration halted is announced.
void stopNarration(stage::Stage& stage, const behaviour::Notices& notices);
// The track goes to frame 1, whose action stops it; it falls silent. Announces nothing: it
// silences the track of the other half as a lesson or a place is reached in this one, whose
// narration goes on.
void rewindTrack(stage::Stage& stage, std::string_view track);

}  // namespace conversation
