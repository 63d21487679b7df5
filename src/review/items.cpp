/*
 * Keeps the review items sorted by kind and number, records answers in them and picks out those
 * due. The constructor sorts once and answer() inserts in place, so the order holds without
 * sorting again.
 */
#include "review/items.h"

#include <algorithm>
#include <tuple>

namespace review {

namespace {

// Kinds compare by their letters, so questions ('q') stand before sentences ('s').
bool before(const Item& a, Kind kind, int number) {
    return std::tuple(static_cast<char>(a.kind), a.number) < std::tuple(static_cast<char>(kind), number);
}

}  // namespace

ReviewBook::ReviewBook(std::vector<Item> items) : items_(std::move(items)) {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return before(a, b.kind, b.number); });
}

// The pointer is into the history, so a later answer to the same item can leave it dangling.
const Answer* Item::latestTake() const {
    for (auto answer = history.rbegin(); answer != history.rend(); ++answer)
        if (answer->by == By::Take) return &*answer;
    return nullptr;
}

void ReviewBook::answer(Kind kind, int number, Quality quality, std::int64_t now, By by) {
    auto at = std::lower_bound(items_.begin(), items_.end(), std::pair(kind, number),
                               [](const Item& item, const std::pair<Kind, int>& key) {
                                   return before(item, key.first, key.second);
                               });
    // The search stops at the item itself or at the first one after its place, so inserting there
    // keeps the order.
    if (at == items_.end() || at->kind != kind || at->number != number)
        at = items_.insert(at, Item{kind, number, {}, 0, false, {}});
    at->schedule = afterAnswer(at->schedule, quality);
    at->answered = now;
    // Once set, this stays set however good later answers are.
    at->hard = at->hard || hard(quality);
    at->history.push_back({now, quality, by});
    if (at->history.size() > kKeptAnswers) at->history.erase(at->history.begin());
}

std::vector<Item> ReviewBook::dueAt(std::int64_t now) const {
    std::vector<Item> due;
    for (const Item& item : items_)
        if (item.hard && item.due() <= now) due.push_back(item);
    // Stable, so items due at the same second keep their order by kind and number.
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.due() < b.due(); });
    return due;
}

const Item* ReviewBook::find(Kind kind, int number) const {
    for (const Item& item : items_)
        if (item.kind == kind && item.number == number) return &item;
    return nullptr;
}

}  // namespace review
