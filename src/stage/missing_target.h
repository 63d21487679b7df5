// The exception of a command aimed at a clip, child or label that is not there. The nearest
// action or handler boundary catches it and abandons the rest of that one action or handler.
#pragma once

#include <stdexcept>
#include <string>

namespace stage {

class MissingTarget : public std::runtime_error {
public:
    explicit MissingTarget(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace stage
