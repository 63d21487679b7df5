// The root timeline's frames that every subsystem relies on.
#pragma once

namespace course {

// The main screen: the root stops here for good, and every clip the learner uses stands on it.
inline constexpr int kMainScreenFrame = 201;

}  // namespace course
