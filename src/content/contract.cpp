// Declaring needs: each call adds one need to the contract, in the order written.
#include "content/contract.h"

namespace content {

// No package is consulted while a contract is built: paths, names and frame numbers are stored as
// given, and a wrong one shows only when `checkContracts` runs.
Contract::Contract(std::string owner) : owner_(std::move(owner)) {}

// Calling it again on the same reference replaces the span. To ask for two separate spans, declare
// the child twice.
Contract::ChildNeedRef& Contract::ChildNeedRef::onFrames(int first, int last) {
    std::get<ChildNeed>(contract_->needs_[index_]).frames = stage::FrameSpan{first, last};
    return *this;
}

// The returned reference keeps an index because `needs_` may move its elements as it grows. It
// also keeps a pointer to this contract, so it must not outlive the contract or be used after the
// contract is moved.
Contract::ChildNeedRef Contract::child(std::string_view path) {
    needs_.push_back(ChildNeed{std::string(path), std::nullopt});
    return ChildNeedRef(*this, needs_.size() - 1);
}

Contract& Contract::symbol(std::string_view path, std::string_view symbol) {
    needs_.push_back(SymbolNeed{std::string(path), std::string(symbol)});
    return *this;
}

Contract& Contract::frames(std::string_view path, int count) {
    needs_.push_back(FramesNeed{std::string(path), count});
    return *this;
}

Contract& Contract::label(std::string_view path, std::string_view label) {
    // An empty frame means that any frame will do; `labelOn` fills it in.
    needs_.push_back(LabelNeed{std::string(path), std::string(label), std::nullopt});
    return *this;
}

Contract& Contract::labelOn(std::string_view path, std::string_view label, int frame) {
    needs_.push_back(LabelNeed{std::string(path), std::string(label), frame});
    return *this;
}

Contract& Contract::stillOn(std::string_view path, int first, int last) {
    needs_.push_back(StillNeed{std::string(path), stage::FrameSpan{first, last}});
    return *this;
}

Contract& Contract::kind(std::string_view path, stage::SymbolKind kind) {
    needs_.push_back(KindNeed{std::string(path), kind});
    return *this;
}

Contract& Contract::table(std::string_view name, std::vector<TypedColumn> columns) {
    needs_.push_back(TableNeed{std::string(name), std::move(columns)});
    return *this;
}

Contract& Contract::setting(std::string_view name) {
    needs_.push_back(SettingNeed{std::string(name)});
    return *this;
}

Contract& Contract::sound(std::string_view name) {
    needs_.push_back(SoundNeed{std::string(name)});
    return *this;
}

Contract& Contract::problems(std::vector<Problem> found) {
    // An empty list adds no need, so callers can pass their findings without testing them first.
    if (!found.empty()) needs_.push_back(FoundProblems{std::move(found)});
    return *this;
}

}  // namespace content
