// The narration content agrees with the script: one stop point per sentence on its track, the
// fixed frames at the lesson edges, the distances between stop points, and every cue lying
// between the previous sentence's stop point and its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversation/narration.h"
#include "course/content_paths.h"
#include "course/sentence_checks.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

// Loads the table on the first call and keeps it for the whole program, so the tests share one
// read of the package and the reference stays valid.
const conversation::NarrationTable& table() {
    static const auto loaded = conversation::NarrationTable::fromPackage(coursePackage());
    return loaded;
}

TEST(NarrationTable, EachTrackHasItsStopPointsWithinTheirBoundsAndDistances) {
    struct Case {
        std::string_view track;
        std::size_t count;
        int first, last, shortest, longest;
    };
    for (const Case k : {Case{conversation::names::kFirstHalfTrack, 190, 95, 19081, 54, 344},
                         Case{conversation::names::kSecondHalfTrack, 112, 79, 12646, 67, 430}}) {
        SCOPED_TRACE(k.track);
        const std::vector<int> stops = table().stopPoints(k.track);
        // Fatal, because front(), back() and the dereferenced minimum and maximum below need a
        // list that is not empty.
        ASSERT_EQ(stops.size(), k.count);
        EXPECT_EQ(stops.front(), k.first);
        EXPECT_EQ(stops.back(), k.last);
        std::vector<int> distances;
        // Starts at the second stop, so 190 stops give 189 distances.
        for (std::size_t i = 1; i < stops.size(); ++i) distances.push_back(stops[i] - stops[i - 1]);
        EXPECT_EQ(*std::min_element(distances.begin(), distances.end()), k.shortest);
        EXPECT_EQ(*std::max_element(distances.begin(), distances.end()), k.longest);
    }
}

TEST(NarrationTable, TheLessonEdgesAndFirstSentencesStopOnTheirFixedFrames) {
    // Pairs of a sentence and its stop frame. Frames count within one track, so they start over at
    // sentence 191: 190 stops on 19081 and 191 on 79.
    const std::pair<int, int> fixed[] = {
        {1, 95},       {2, 196},      {3, 260},      {4, 328},      {5, 385},      {43, 3457},   {44, 3560},
        {101, 9586},   {102, 9716},   {151, 14279},  {152, 14420},  {173, 16975},  {174, 17074}, {190, 19081},
        {191, 79},     {192, 191},    {193, 294},    {194, 436},    {195, 504},    {234, 4903},  {235, 5025},
        {250, 6816},   {251, 6939},   {267, 8713},   {268, 8795},   {285, 10687},  {286, 10819}, {302, 12646},
    };
    for (const auto& [sentence, frame] : fixed) EXPECT_EQ(table().slotOf(sentence)->stopFrame, frame) << sentence;
}

TEST(NarrationTable, EveryCueLiesAfterThePreviousStopPointAndBeforeItsOwn) {
    CourseRun run;
    run.toMainScreen();
    for (int sentence = 1; sentence <= 302; ++sentence) {
        const ExpectedSentence row = rowOf(sentence);
        const int cue = cueFrame(run, sentence);
        // Sentences 1 and 191 open their tracks and have no earlier stop there. Comparing 191 with
        // sentence 190 would set its cue against 19081 on the other track, so frame 1 is the lower
        // bound instead. Sentence 2 takes the ordinary path: its cue must lie between 95 and 196.
        const bool firstOnTrack = sentence == 1 || sentence == 191;
        const int after = firstOnTrack ? 1 : table().slotOf(sentence - 1)->stopFrame;
        EXPECT_GT(cue, after) << "sentence " << sentence << " on " << row.track;
        EXPECT_LT(cue, table().slotOf(sentence)->stopFrame) << "sentence " << sentence;
        // The cue is found in two ways, through the running course and through the loaded table,
        // and both must give the same frame.
        EXPECT_EQ(table().slotOf(sentence)->cueFrame, cue) << "the table and the track agree on the cue";
    }
}

}  // namespace
}  // namespace course::testing
