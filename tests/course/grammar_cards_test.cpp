// The topic cards: the open rule (a card opens with every card after it), the close rule (a
// card closes with every open card before it), what a card in an animation does with either,
// the hover clips of the faces and close controls, and which topic is in view.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/grammar_run.h"

namespace course::testing {
namespace {

using Topics = std::vector<int>;

// Taps in order, each left to finish before the next, then the topics that stand open.
TEST(GrammarCards, OpenAndCloseRules) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        // In rising order, as openTopics() returns them, since the two vectors are compared whole.
        Topics open;
    };
    // Paths take card numbers, which run against the topics: card k belongs to topic 7 - k. In the
    // third row cardPath(4) opens topics 1 to 3, then cardPath(2), topic 5's card, adds 4 and 5.
    const Case cases[] = {
        {"topic 1's card opens topic 1 alone", {cardPath(6)}, {1}},
        {"topic 6's card opens all six", {cardPath(1)}, {1, 2, 3, 4, 5, 6}},
        {"topic 5's card over topics 1 to 3 adds 4 and 5", {cardPath(4), cardPath(2)}, {1, 2, 3, 4, 5}},
        {"a tap on an open card's face changes nothing", {cardPath(4), buttonPath(5)}, {1, 2, 3}},
        {"topic 2's close over topics 1 to 5 leaves topic 1", {cardPath(2), closePath(5)}, {1}},
        {"topic 1's close closes every open card", {cardPath(2), closePath(6)}, {}},
        {"topic 6's close closes topic 6 alone", {cardPath(1), closePath(1)}, {1, 2, 3, 4, 5}},
        {"a closed topic opens again", {cardPath(3), closePath(4), cardPath(4)}, {1, 2, 3}},
        {"a second tap on an open card keeps it open", {cardPath(5), cardPath(5)}, {1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh run for each row, so no card left open by one row counts in the next.
        GrammarRun run;
        for (const std::string& tap : k.taps) {
            EXPECT_TRUE(run.click(tap)) << tap;
            // Without this the next tap could meet a card in mid-animation, which follows other
            // rules, tested further down.
            run.settle();
        }
        // A topic counts as open only when its card is on the open label and its stage on frame
        // 11. One stuck halfway would merely be absent here, so the loop below also checks that
        // every other topic is fully at rest.
        EXPECT_EQ(run.openTopics(), k.open);
        for (int topic = 1; topic <= 6; ++topic) {
            const bool open = std::find(k.open.begin(), k.open.end(), topic) != k.open.end();
            if (open) continue;
            EXPECT_EQ(run.label(cardPath(cardOfTopic(topic))), grammar::names::kCardRestLabel)
                << "topic " << topic << "'s card rests";
            EXPECT_EQ(run.frame(stagePath(topic)), 1) << "topic " << topic << "'s stage rests";
            EXPECT_FALSE(run.playing(stagePath(topic)));
        }
    }
}

TEST(GrammarCards, OpenCardsStayOpenWithoutReplayingTheirOpening) {
    GrammarRun run;
    run.openTopic(3);
    // Card 2 is topic 5's, so the open rule reaches topics 1 to 3, already open, as well as 4 and
    // 5.
    run.click(cardPath(2));
    // Looking after every tick matters: a card that replayed its opening would stand open again by
    // the end, and the final check alone would miss it. The 30 ticks match settle(), so topics 4
    // and 5 have finished opening too.
    for (int tick = 0; tick < 30; ++tick) {
        run.ticks(1);
        for (int topic = 1; topic <= 3; ++topic) {
            ASSERT_EQ(run.label(cardPath(cardOfTopic(topic))), grammar::names::kCardOpenLabel)
                << "topic " << topic << " at tick " << tick;
            ASSERT_EQ(run.frame(stagePath(topic)), 11) << "topic " << topic << " at tick " << tick;
        }
    }
    EXPECT_EQ(run.openTopics(), (Topics{1, 2, 3, 4, 5}));
}

TEST(GrammarCards, AnOpenCardToldToPlayComesStraightBack) {
    GrammarRun run;
    run.openTopic(2);
    // Card 5 is topic 2's, so its open rule also covers card 6, topic 1's. Both are told to play
    // at once, and a single tick must bring them back to the open label, stopped.
    run.click(buttonPath(5));
    for (const int card : {5, 6}) EXPECT_TRUE(run.playing(cardPath(card))) << card;
    run.ticks(1);
    for (const int card : {5, 6}) {
        EXPECT_EQ(run.label(cardPath(card)), grammar::names::kCardOpenLabel) << card;
        EXPECT_FALSE(run.playing(cardPath(card))) << card;
    }
}

TEST(GrammarCards, ACardStillOpeningIsNotClosedByTheCloseRule) {
    GrammarRun run;
    run.openTopic(2);
    run.click(cardPath(3));  // topics 3 and 4 start opening
    run.ticks(3);
    // These two bounds prove that card 3 is still between its rest frame and its open frame;
    // otherwise the close below would not meet a card in mid-opening.
    ASSERT_GT(run.frame(cardPath(3)), 141);
    ASSERT_LT(run.frame(cardPath(3)), 150);
    run.click(closePath(5));  // topic 2's close looks at topics 3 and 4 while they open
    run.settle();
    // The close rule from topic 2 reaches up to topics 3 and 4 but passes them over as not yet
    // open, and topic 1 lies outside its reach.
    EXPECT_EQ(run.openTopics(), (Topics{1, 3, 4}));
    EXPECT_EQ(run.label(cardPath(5)), grammar::names::kCardRestLabel);
}

TEST(GrammarCards, ATapDuringAnAnimationLetsItFinish) {
    struct Case {
        const char* name;
        std::string tap;
    };
    // Card 5's open rule also covers card 6, so the second row reaches the closing card
    // indirectly.
    for (const Case& k : {Case{"its own card", cardPath(6)}, Case{"a card before it", cardPath(5)}}) {
        SCOPED_TRACE(k.name);
        GrammarRun run;
        run.openTopic(1);
        run.click(closePath(6));
        run.ticks(2);
        run.click(k.tap);  // topic 1's card is closing
        // The closing starts on 152 and the opening frames lie below it, so a frame above 152
        // shows that the tap neither restarted the closing nor sent the card back to open.
        EXPECT_GT(run.frame(cardPath(6)), 152);
        run.settle();
        // Only card 6 is checked, since in the second row the tap is also meant for card 5.
        EXPECT_EQ(run.label(cardPath(6)), grammar::names::kCardRestLabel) << "the closing ran to its end";
    }
}

TEST(GrammarCards, TheFirstCardTakesOneFrameLongerToClose) {
    for (int card = 1; card <= 6; ++card) {
        SCOPED_TRACE(card);
        GrammarRun run;
        run.openTopic(topicOfCard(card));
        run.click(closePath(card));
        // The tap itself puts the card on 152, before any tick, so the count below starts from
        // there.
        ASSERT_EQ(run.frame(cardPath(card)), 152);
        int ticks = 0;
        int last = 0;
        // The limit of 40 keeps a card that never returns to rest from hanging the test.
        while (run.frame(cardPath(card)) != 141 && ticks < 40) {
            // Read before the tick, because the return frame is never seen from outside: the tick
            // that enters it already leaves the card on 141. For card 1, with return frame 161,
            // `last` ends as 160 after 9 ticks; the other cards give 159 after 8.
            last = run.frame(cardPath(card));
            run.ticks(1);
            ++ticks;
        }
        EXPECT_EQ(last, cardFacts(card).returnFrame - 1) << "the closing ends on its return frame";
        EXPECT_EQ(ticks, cardFacts(card).returnFrame - 152);
        EXPECT_FALSE(run.playing(cardPath(card)));
    }
}

TEST(GrammarCards, HoverClipsPlayFromTheirLabels) {
    for (int card = 1; card <= 6; ++card) {
        SCOPED_TRACE(card);
        GrammarRun run;
        const CardFacts facts = cardFacts(card);
        run.enter(buttonPath(card));
        // No tick has passed since the pointer entered, so the clip must be sent to its label at
        // once.
        EXPECT_EQ(run.label(hoverPath(card)), facts.enter);
        EXPECT_TRUE(run.playing(hoverPath(card)));
        run.leave(buttonPath(card));
        EXPECT_EQ(run.label(hoverPath(card)), facts.leave);

        // The close control is tried with its own card open, as the learner would meet it.
        run.openTopic(topicOfCard(card));
        run.enter(closePath(card));
        EXPECT_EQ(run.label(hoverPath(card)), facts.enter) << "the close control plays the same hover clip";
        run.leave(closePath(card));
        EXPECT_EQ(run.label(hoverPath(card)), facts.leave);
    }
}

// This reads the order of the holder's placements and opens nothing: that order alone decides
// which open stage covers the others.
TEST(GrammarCards, TheHighestOpenTopicLiesUppermost) {
    GrammarRun run;
    const stage::ClipRef holder = run.at(grammar::names::boardChild(grammar::names::kStageHolder));
    std::vector<std::string> order;
    for (int topic = 1; topic <= 6; ++topic) {
        const std::string name(grammar::names::kTopics[topic - 1].stage);
        // This also guards the search below, where a missing name would yield the index past the
        // last placement and could still pass as sorted.
        ASSERT_TRUE(holder.findChild(name).has_value()) << name;
        order.push_back(name);
    }
    // Children are drawn in placement order: a later placement lies above an earlier one.
    std::vector<int> placements;
    // The indexes are gathered in topic order, so a rising sequence means that each topic's stage
    // is placed after those of the topics before it.
    for (const std::string& name : order) {
        const auto& all = holder.symbol().placements;
        const auto found = std::find_if(all.begin(), all.end(), [&](const stage::Placement& p) { return p.instanceName == name; });
        placements.push_back(static_cast<int>(found - all.begin()));
    }
    EXPECT_TRUE(std::is_sorted(placements.begin(), placements.end())) << "topic 1's stage lowest, topic 6's uppermost";
}

}  // namespace
}  // namespace course::testing
