// What now and list print for a snapshot: a template's line, or a JSON
// object; and their two options that choose it, --format T and --json.
#pragma once

#include <string>
#include <vector>

#include "tools/kelotra-call/json.h"
#include "tools/kelotra-call/templates.h"

namespace controller {

struct Report {
    bool json = false;
    Template parsed;  // without json
    JsonKeys keys;    // with json

    unsigned Needs() const { return json ? keys.needs : parsed.needs; }
    const std::vector<std::string>& Tags() const { return json ? keys.tags : parsed.tags; }
    std::string Line(const Snapshot& snapshot) const {
        return json ? JsonObject(keys, snapshot) : Render(parsed, snapshot);
    }
    // The object says "Not running" with every other key null.
    std::string NoPlayerLine() const { return json ? JsonObject(keys, Snapshot{}) : RenderNoPlayer(parsed); }
};

// The words of --format and --json as given.
struct ReportWords {
    const char* format = nullptr;
    bool json = false;
    bool jsonTags = true;  // the object holds the tag keys (list's only with --tags)
};

enum class WordRead { kOther, kTaken, kNoValue };

// Takes words[i] when it is --format (and its value: `i` moves onto it) or
// --json.
WordRead ReadReportWord(const char* const* words, int count, int& i, ReportWords& read);

// The report the words choose: the template given, else `fallback`; JSON
// with the keys of the fields with the FieldUse bits `uses`, which a
// template's fields must have too. False with the usage error said in
// `error`.
bool MakeReport(const ReportWords& words, const char* fallback, unsigned uses, Report& report, std::string& error);

}  // namespace controller
