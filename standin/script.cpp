/*
 * Stores the scripted replies as one queue per message key and the triggers in the order they were
 * added. Reading consumes both: replies down to their last value, triggers entirely.
 */
#include "standin/script.h"

namespace standin {

void Script::SetReply(const std::string& key, std::vector<std::int32_t> values) {
    // No empty queue is ever stored, which is why NextReply may take the front unchecked.
    if (values.empty()) {
        replies_.erase(key);
        return;
    }
    replies_[key] = std::deque<std::int32_t>(values.begin(), values.end());
}

bool Script::NextReply(const std::string& key, std::int32_t* reply) {
    const auto found = replies_.find(key);
    if (found == replies_.end()) return false;
    std::deque<std::int32_t>& values = found->second;
    *reply = values.front();
    // Values 5 and 7 answer 5, 7, 7 and so on.
    if (values.size() > 1) values.pop_front();
    return true;
}

void Script::AddTrigger(const std::string& match, const std::string& command) { triggers_.push_back({match, command}); }

std::vector<std::string> Script::TakeDue(const std::string& key, std::size_t number) {
    std::vector<std::string> due;
    const std::string numbered = "#" + std::to_string(number);
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        // A message without a key can still match by number: the twelfth matches "#12".
        if ((!key.empty() && it->match == key) || it->match == numbered) {
            due.push_back(it->command);
            it = triggers_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace standin
