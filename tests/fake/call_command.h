// Runs a command the way a host does: the argument in a 2,048-byte buffer,
// the text left there read back as the result.
#pragma once

#include <cstddef>
#include <string>

namespace fake {

inline constexpr std::size_t kHostBufferSize = 2048;

inline std::string CallCommand(void (*command)(char*), const std::string& argument, char (&buffer)[kHostBufferSize]) {
    buffer[argument.copy(buffer, kHostBufferSize - 1)] = '\0';
    command(buffer);
    return buffer;
}

inline std::string CallCommand(void (*command)(char*), const std::string& argument) {
    char buffer[kHostBufferSize];
    return CallCommand(command, argument, buffer);
}

}  // namespace fake
