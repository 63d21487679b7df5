// Declaring needs: each call adds one need to the contract, in the order written.
#include "content/contract.h"

namespace content {

Contract::Contract(std::string owner) : owner_(std::move(owner)) {}

Contract::ChildNeedRef& Contract::ChildNeedRef::onFrames(int first, int last) {
    std::get<ChildNeed>(contract_->needs_[index_]).frames = stage::FrameSpan{first, last};
    return *this;
}

Contract::ChildNeedRef Contract::child(std::string path) {
    needs_.push_back(ChildNeed{std::move(path), std::nullopt});
    return ChildNeedRef(*this, needs_.size() - 1);
}

Contract& Contract::symbol(std::string path, std::string symbol) {
    needs_.push_back(SymbolNeed{std::move(path), std::move(symbol)});
    return *this;
}

Contract& Contract::frames(std::string path, int count) {
    needs_.push_back(FramesNeed{std::move(path), count});
    return *this;
}

Contract& Contract::label(std::string path, std::string label) {
    needs_.push_back(LabelNeed{std::move(path), std::move(label), std::nullopt});
    return *this;
}

Contract& Contract::labelOn(std::string path, std::string label, int frame) {
    needs_.push_back(LabelNeed{std::move(path), std::move(label), frame});
    return *this;
}

Contract& Contract::kind(std::string path, stage::SymbolKind kind) {
    needs_.push_back(KindNeed{std::move(path), kind});
    return *this;
}

Contract& Contract::table(std::string name, std::vector<std::string> columns) {
    needs_.push_back(TableNeed{std::move(name), std::move(columns)});
    return *this;
}

Contract& Contract::setting(std::string name) {
    needs_.push_back(SettingNeed{std::move(name)});
    return *this;
}

Contract& Contract::sound(std::string name) {
    needs_.push_back(SoundNeed{std::move(name)});
    return *this;
}

}  // namespace content
