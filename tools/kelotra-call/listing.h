// Playlist entries as list prints them (numbered lines, a template's lines
// or one JSON array), for list, which prints every entry, and find, which
// prints the entries that match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/kelotra-call/report.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {

// The options of an entry listing as given: --format T, --json, --tags.
struct ListingWords {
    ReportWords report;
    bool tags = false;
};

// Takes words[i] when it is one of the listing's options (`i` moves onto a
// value it takes).
WordRead ReadListingWord(const char* const* words, int count, int& i, ListingWords& read);

class Listing {
public:
    // The report the words choose; false after the usage error was said.
    bool Make(const Context& context, const ListingWords& words);
    // The playlist's length and list position, asked before the first entry.
    void Begin();
    std::int64_t length() const { return length_; }
    // Entry `index`'s line, or its object kept for the array; false when
    // the reader has gone.
    bool Print(std::int64_t index);
    // The array with the objects, for JSON.
    void End();

private:
    const Context* context_ = nullptr;
    Report report_;
    bool numbered_ = true;
    unsigned needs_ = kQueryTitle;
    std::int64_t length_ = 0;
    std::optional<std::int64_t> current_;
    std::string array_;
};

}  // namespace controller
