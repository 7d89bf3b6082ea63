// ExtractSongTitle on any caption a 2,048-byte read can give, against a model
// built from std::string searches. The caption sits in heap storage of exactly
// its length and terminator, so a read past either end trips the sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/playback/title.h"

namespace {

constexpr std::size_t kLongestCaption = 2047;

void Require(bool condition, const char* what, const std::string& caption) {
    if (condition) return;
    std::fprintf(stderr, "title_fuzz: %s for a caption of %zu bytes: \"%s\"\n", what, caption.size(), caption.c_str());
    std::abort();
}

std::string FoldAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The cut text and the title, found with the forward searches of std::string.
struct Expected {
    std::size_t cut;    // where the NUL goes
    std::size_t start;  // where the title begins
};

Expected Model(const std::string& caption) {
    std::size_t cut = FoldAscii(caption).rfind("- winamp");
    if (cut == std::string::npos) {
        cut = caption.size();
    } else {
        while (cut > 0 && caption[cut - 1] == ' ') --cut;
    }
    const std::size_t blank = caption.find_first_of(" \t\n\v\f\r");
    return {cut, blank < cut ? blank + 1 : 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A caption is a C text: what the read gives ends at its first NUL.
    std::string caption(reinterpret_cast<const char*>(data), size < kLongestCaption ? size : kLongestCaption);
    caption.resize(std::strlen(caption.c_str()));

    std::vector<char> storage(caption.begin(), caption.end());
    storage.push_back('\0');
    char* const begin = storage.data();
    const char* title = kelotra::ExtractSongTitle(begin);

    const Expected expected = Model(caption);
    Require(title >= begin && title <= begin + caption.size(), "the title starts outside the caption", caption);
    Require(begin[expected.cut] == '\0', "the cut is not where the marker was", caption);
    Require(static_cast<std::size_t>(title - begin) == expected.start, "the title starts at the wrong byte", caption);
    Require(std::memcmp(begin, caption.data(), expected.cut) == 0, "the text before the cut changed", caption);
    if (expected.cut < caption.size()) {
        const std::size_t behind = expected.cut + 1;
        Require(std::memcmp(begin + behind, caption.data() + behind, caption.size() - behind) == 0,
                "bytes behind the cut changed", caption);
    }
    return 0;
}
