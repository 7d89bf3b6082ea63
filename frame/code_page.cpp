#include "frame/code_page.h"

#include "frame/utf8.h"
#include "platform/platform.h"

namespace kelotra {
namespace {

bool IsLeadByte(const platform::CodePageInfo& info, unsigned char byte) {
    for (std::size_t i = 0; i + 1 < platform::kLeadByteRangeBytes && info.leadBytes[i] != 0; i += 2) {
        if (byte >= info.leadBytes[i] && byte <= info.leadBytes[i + 1]) return true;
    }
    return false;
}

// Walked from the start: a trail byte can have the value of a lead byte, so
// only the characters before it tell which one it is.
std::size_t WholeDoubleByteLength(const platform::CodePageInfo& info, const char* text, std::size_t length) {
    std::size_t end = 0;
    while (end < length) {
        const std::size_t size = IsLeadByte(info, static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (size > length - end) break;
        end += size;
    }
    return end;
}

}  // namespace

std::size_t WholeAnsiLength(const char* text, std::size_t length) {
    // No code page has a lead byte below 0x80, nor does a longer character
    // end short there: such a byte ends a whole character, and the code page
    // need not be asked.
    if (length == 0 || static_cast<unsigned char>(text[length - 1]) < 0x80) return length;
    const platform::CodePageInfo info = platform::GetCPInfoExA();
    if (info.codePage == platform::kUtf8CodePage) return WholeUtf8Length(text, length);
    if (info.leadBytes[0] != 0) return WholeDoubleByteLength(info, text, length);
    return length;
}

}  // namespace kelotra
