// Why the follower's output file could not be written, in words a person can
// act on; the system's error numbers are taken as numbers, so that the words
// are tested natively.
#pragma once

#include <cstdint>
#include <string>

namespace controller {

// "cannot write PATH: the folder does not exist" and the like.
std::string CannotWrite(const std::string& path, std::uint32_t error);

}  // namespace controller
