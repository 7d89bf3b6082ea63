// What a test scripts beyond the model: replies that override the model's
// answer, and commands that run when a given message arrives.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace standin {

class Script {
public:
    void Reset() {
        replies_.clear();
        triggers_.clear();
    }

    // The values answer the message named `key` in turn, the last repeating.
    // No values: the model answers again.
    void SetReply(const std::string& key, std::vector<std::int32_t> values);
    // The reply that replaces the model's, if one is scripted.
    bool NextReply(const std::string& key, std::int32_t* reply);

    // `command` runs once, after the model has handled the message matching
    // `match`: a message key, or "#N" for the Nth message logged.
    void AddTrigger(const std::string& match, const std::string& command);
    // Takes out the commands due for this message.
    std::vector<std::string> TakeDue(const std::string& key, std::size_t number);

private:
    struct Trigger {
        std::string match;
        std::string command;
    };
    std::map<std::string, std::deque<std::int32_t>> replies_;
    std::vector<Trigger> triggers_;
};

}  // namespace standin
