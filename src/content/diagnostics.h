// The problems found while loading one package, gathered so that one load reports them all.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/package.h"

namespace content {

class Diagnostics {
public:
    void report(SourceLocation where, std::string message) {
        problems_.push_back(Problem{std::move(where), std::move(message)});
    }
    bool empty() const { return problems_.empty(); }
    std::size_t count() const { return problems_.size(); }
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

}  // namespace content
