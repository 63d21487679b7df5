#include "speech/judge.h"

#include <algorithm>

#include "speech/alignment.h"

namespace speech {

namespace {

// The longest common subsequence of the scored sentence words and the heard words, as a flag
// per sentence word.
std::vector<bool> matchedInOrder(const std::vector<std::string>& sentence, const std::vector<std::string>& heard) {
    const std::size_t n = sentence.size();
    const std::size_t m = heard.size();
    std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            longest[i][j] = !sentence[i].empty() && sentence[i] == heard[j]
                                ? longest[i + 1][j + 1] + 1
                                : std::max(longest[i + 1][j], longest[i][j + 1]);
    std::vector<bool> matched(n, false);
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (!sentence[i].empty() && sentence[i] == heard[j]) {
            matched[i] = true;
            ++i;
            ++j;
        } else if (longest[i + 1][j] >= longest[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return matched;
}

// The counts and the verdict of `judgement`, whose heard flags are set.
Judgement counted(const std::vector<std::string>& sentence, Judgement judgement) {
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const bool scored = !sentence[i].empty();
        judgement.scored.push_back(scored);
        judgement.scoredCount += scored ? 1 : 0;
        judgement.heardCount += judgement.heard[i] ? 1 : 0;
    }
    if (judgement.scoredCount > 0) {
        const double share = static_cast<double>(judgement.heardCount) / judgement.scoredCount;
        judgement.verdict = share >= kWellSaidShare ? Verdict::WellSaid
                            : share >= kNearlyShare ? Verdict::Nearly
                                                    : Verdict::TryAgain;
    }
    return judgement;
}

}  // namespace

Judgement judge(const std::vector<std::string>& sentence, const std::vector<std::string>& heard) {
    Judgement judgement;
    judgement.heard = matchedInOrder(sentence, heard);
    return counted(sentence, std::move(judgement));
}

namespace {

// The verdict `value` gives against its two thresholds, "Well said!" at `wellSaid` and above.
Verdict verdictAt(double value, double wellSaid, double nearly) {
    return value >= wellSaid ? Verdict::WellSaid : value >= nearly ? Verdict::Nearly : Verdict::TryAgain;
}

}  // namespace

Judgement judgeByGoodness(const std::vector<std::string>& sentence, const TakeFit& fit,
                          const GoodnessThresholds& thresholds) {
    Judgement judgement;
    std::size_t next = 0;
    double total = 0;
    for (const std::string& word : sentence) {
        const bool scored = !word.empty();
        const double goodness = scored && next < fit.goodness.size() ? fit.goodness[next] : kNotAligned;
        const double inSpeech = scored && next < fit.inSpeech.size() ? fit.inSpeech[next] : 0;
        // A fit measured without the take's levels holds no word under the speech.
        const double under = scored && next < fit.under.size() ? fit.under[next] : 0;
        judgement.heard.push_back(scored && goodness >= thresholds.heard && inSpeech >= thresholds.inSpeech &&
                                  under <= thresholds.under);
        total += scored ? goodness : 0;
        next += scored ? 1 : 0;
    }
    judgement = counted(sentence, std::move(judgement));
    if (judgement.scoredCount == 0) return judgement;
    const double mean = total / judgement.scoredCount;
    judgement.verdict = std::max({judgement.verdict, verdictAt(mean, thresholds.wellSaid, thresholds.nearly),
                                  verdictAt(fit.whole, thresholds.wellSaidWhole, thresholds.nearlyWhole)});
    if (judgement.verdict == Verdict::Nearly && fit.replaced > thresholds.replaced)
        judgement.verdict = Verdict::TryAgain;
    if (fit.covered < thresholds.covered) judgement.verdict = Verdict::TryAgain;
    return judgement;
}

}  // namespace speech
