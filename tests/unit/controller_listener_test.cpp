// The follower's window as it is opened: the signal registered, the hidden
// window made, and the signal let in from a lower integrity level on that
// window (ChangeWindowMessageFilterEx, MSGFLT_ALLOW), in that order; nothing
// more where the system refused a step. Wine filters nothing, so the call's
// arguments are all a test can show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kelotra-call/listener.h"

namespace controller {
namespace {

class RecordedCalls final : public WindowCalls {
public:
    std::uint32_t message = 0xC123;
    std::uintptr_t window = 0x40076;
    std::vector<std::string> calls;

    std::uint32_t RegisterMessage(const wchar_t* name) override {
        calls.push_back("register " + std::string(name, name + std::wstring(name).size()));
        return message;
    }
    std::uintptr_t CreateHiddenWindow() override {
        calls.push_back("create");
        return window;
    }
    bool ChangeWindowMessageFilterEx(std::uintptr_t target, std::uint32_t filtered, std::uint32_t action) override {
        calls.push_back("filter " + std::to_string(target) + " " + std::to_string(filtered) + " " +
                        std::to_string(action));
        return true;
    }
};

TEST(ControllerListenerTest, LetsTheSignalInOnItsOwnWindow) {
    RecordedCalls calls;
    const Listener listener = OpenListener(calls);
    EXPECT_EQ(listener.message, 0xC123u);
    EXPECT_EQ(listener.window, 0x40076u);
    const std::vector<std::string> expected = {
        "register WinampSongChange", "create",
        "filter " + std::to_string(0x40076) + " " + std::to_string(0xC123) + " 1"};
    EXPECT_EQ(calls.calls, expected);
}

TEST(ControllerListenerTest, OpensNoWindowWithoutTheSignalAndFiltersNoneItHasNot) {
    RecordedCalls noMessage;
    noMessage.message = 0;
    EXPECT_EQ(OpenListener(noMessage).window, 0u);
    EXPECT_EQ(noMessage.calls, std::vector<std::string>{"register WinampSongChange"});

    RecordedCalls noWindow;
    noWindow.window = 0;
    EXPECT_EQ(OpenListener(noWindow).window, 0u);
    EXPECT_EQ(noWindow.calls, (std::vector<std::string>{"register WinampSongChange", "create"}));
}

}  // namespace
}  // namespace controller
