/*
 * Collects the two output options word by word into ReportWords, then builds one report from them;
 * MakeReport must follow the last word, since a clash between the two is found only there.
 */
#include "tools/kelotra-call/report.h"

#include <cstring>

namespace controller {

WordRead ReadReportWord(const char* const* words, int count, int& i, ReportWords& read) {
    if (std::strcmp(words[i], "--json") == 0) {
        read.json = true;
        return WordRead::kTaken;
    }
    if (std::strcmp(words[i], "--format") != 0) return WordRead::kOther;
    if (i + 1 >= count) return WordRead::kNoValue;
    // The next word is the value whatever it says, even "--json", and a repeated --format replaces
    // the earlier one.
    read.format = words[++i];
    return WordRead::kTaken;
}

bool MakeReport(const ReportWords& words, const char* fallback, unsigned uses, Report& report, std::string& error) {
    if (words.json && words.format != nullptr) {
        error = "--json and --format exclude each other: the object holds every field";
        return false;
    }
    report.json = words.json;
    if (words.json) {
        report.keys = JsonKeysOf(kJsonKey | uses, words.jsonTags);
        return true;
    }
    if (ParseTemplate(words.format != nullptr ? words.format : fallback, report.parsed, error, uses)) return true;
    error = "--format: " + error;
    return false;
}

}  // namespace controller
