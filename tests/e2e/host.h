// The test program as the library's host: it loads kelotra.dll by file name
// from its own folder, binds each export by name and calls it in the
// host's call form, with junk in every argument but the buffer.
#pragma once

#include <cstdint>
#include <string>

namespace e2e {

// The host's exchange buffer: 2,048 bytes, as the library expects.
inline constexpr std::size_t kBufferSize = 2048;

struct Outcome {
    bool bound = false;                // the export was found by name
    int returned = 0;                  // the function's return value
    std::string conventionBroken;      // what the call did not keep of the calling convention
    bool bufferEndIntact = true;       // nothing was written past the 2,048 bytes
    std::string text;                  // the buffer's text after the call
    std::uintptr_t bufferAddress = 0;  // where the buffer lay, 0 when none was given
};

// Calls the export with `argument` in its buffer.
Outcome CallExport(const char* name, const std::string& argument);

// Calls the export with a null ioText.
Outcome CallExportWithoutBuffer(const char* name);

// The text the export left; fails the test unless the export exists,
// returned 3, kept the calling convention and kept inside the buffer.
std::string Call(const char* name, const std::string& argument = "");

}  // namespace e2e
