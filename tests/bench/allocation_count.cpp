// Counts the heap allocations that every command makes while it runs, against
// the fake player of the unit tests, in three settings: a playing player, a
// stopped one, and none running (its folder still registered, so that
// StartWinamp launches it). scripts/bench.sh prints the count beside the
// timings; it is a report, not a test, and exits 0 whatever it counts.
//
// The count comes from the address sanitizer's allocator, which this build
// always links: its hook sees malloc, calloc, realloc and every operator new
// of the program alike. What the fake's own platform functions allocate for
// their bookkeeping is left out (fake::PlatformCallDepth); everything else
// between a command's entry and its return counts.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "frame/commands.h"
#include "player/link.h"
#include "tests/fake/call_command.h"
#include "tests/fake/fake_player.h"

// The sanitizer runtime's own interface (sanitizer/allocator_interface.h,
// which this compiler does not install).
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

using kelotra::PlayerRequest;

bool counting = false;
long allocations = 0;      // by the command itself
long fakeAllocations = 0;  // by the fake's platform functions, left out

void OnMalloc(const volatile void*, std::size_t) {
    if (!counting) return;
    ++(fake::PlatformCallDepth() == 0 ? allocations : fakeAllocations);
}

void OnFree(const volatile void*) {}

using Command = kelotra::NamedCommand;
constexpr auto& kCommands = kelotra::kCommandTable;

// The argument each command is called with; the others get the empty text.
const char* ArgumentOf(const char* name) {
    static const struct {
        const char* name;
        const char* argument;
    } kArguments[] = {
        {"Control", "shuffle"},
        {"GetMode", "repeat"},
        {"GetTitle", ""},
        {"GetWinampVersion", "oct"},
        {"GetListTitle", "3"},
        {"SetListPosition", "2"},
        {"SetListRemove", "4"},
        {"SetPosition", "60"},
        {"SetVolume", "128"},
        {"SetListAdd", "C:\\Music\\Encore.mp3"},
        {"SetListFile", "C:\\Music\\Intro.mp3"},
        {"GetFileNameDialog", "dock"},
        {"GetListTitleUtf8", "3"},
        {"SetListAddUtf8", "C:\\M\xC3\xBAsica\\\xE6\x97\xA5.mp3"},
        {"SetListFileUtf8", "C:\\Music\\Intro.mp3"},
        {"GetFileNameDialogUtf8", "dock"},
        {"GetTag", "album"},
        {"GetTagUtf8", "album 3"},
        {"SetRating", "4"},
        {"FindListEntry", "1 northern"},  // no entry holds it: all five are read
        {"FindListEntryUtf8", "2 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"GetListFile", "3"},
        {"GetListFileUtf8", "3"},
    };
    for (const auto& a : kArguments) {
        if (std::strcmp(a.name, name) == 0) return a.argument;
    }
    return "";
}

enum class Setting { Playing, Stopped, NoPlayer };
constexpr Setting kSettings[] = {Setting::Playing, Setting::Stopped, Setting::NoPlayer};
constexpr const char* kSettingNames[] = {"playing", "stopped", "no player"};

constexpr std::uint32_t kTitleAddress = 0x5000;
constexpr std::uint32_t kFileAddress = 0x6000;
constexpr std::uint32_t kWideAddress = 0x7000;

// A player with five entries, the third current, in the given setting.
void SetUp(Setting setting) {
    fake::FakePlayer& p = fake::Player();
    p.Reset();
    p.mainWindow = p.playlistWindow = setting != Setting::NoPlayer;
    p.defaultValue = "C:\\Program Files\\Winamp";
    p.chosenFile = "C:\\Music\\a.mp3";
    p.captions = {"3. Some Artist - Some Song - Winamp"};
    p.Reply(PlayerRequest::PlaybackStatus, {setting == Setting::Playing ? 1 : 0});
    p.Reply(PlayerRequest::Version, {0x5092});
    p.Reply(PlayerRequest::OutputTime, {200});
    p.Reply(PlayerRequest::Volume, {200});
    p.Reply(PlayerRequest::ListLength, {5});
    p.Reply(PlayerRequest::ListPosition, {2});
    p.Reply(PlayerRequest::StreamInfo, {44});
    p.Reply(PlayerRequest::ClearList, {1});
    p.Reply(PlayerRequest::EntryTitleAddress, {static_cast<std::int32_t>(kTitleAddress)});
    p.Reply(PlayerRequest::EntryFileAddress, {static_cast<std::int32_t>(kFileAddress)});
    p.ReplyToInsert({1});
    p.PutText(kTitleAddress, std::string("Some Artist - Some Song") + std::string(233, '\0'));
    p.PutText(kFileAddress, std::string("C:\\Music\\Some Song.mp3") + std::string(234, '\0'));
    // The wide texts of the twins, in the player's 1,040-unit buffer.
    p.Reply(PlayerRequest::EntryTitleWideAddress, {static_cast<std::int32_t>(kWideAddress)});
    p.Reply(PlayerRequest::EntryFileWideAddress, {static_cast<std::int32_t>(kWideAddress)});
    std::u16string wide = u"\u65E5\u672C - Some Song";
    wide.resize(kelotra::kPlayerTextBufferSize, u'\0');
    p.PutWideText(kWideAddress, wide);
    p.wideCaptions = {u"3. \u65E5\u672C - Some Song - Winamp"};
    p.Reply(PlayerRequest::CurrentFileWideAddress, {static_cast<std::int32_t>(kWideAddress)});
    p.tagAnswers = {fake::TagAnswer(u"\u65E5\u672C Album")};
}

long CountAllocations(const Command& command, Setting setting) {
    SetUp(setting);
    char ioText[fake::kHostBufferSize] = {};
    const std::string argument = ArgumentOf(command.name);
    argument.copy(ioText, sizeof ioText - 1);
    allocations = 0;
    counting = true;
    command.run(ioText);
    counting = false;
    return allocations;
}

// Proves that the hook counts at all before its zeros are believed.
bool CounterWorks() {
    allocations = 0;
    counting = true;
    int* volatile number = new int(1);
    void* volatile block = std::malloc(16);
    counting = false;
    delete number;
    std::free(block);
    return allocations == 2;
}

}  // namespace

int main() {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    if (!CounterWorks()) {
        std::printf("allocation counter: the sanitizer's hook counts nothing here; no result\n");
        return 0;
    }
    std::printf("%-21s %-22s %9s %9s %9s\n", "command", "argument", kSettingNames[0], kSettingNames[1],
                kSettingNames[2]);
    long total = 0;
    for (const Command& command : kCommands) {
        std::printf("%-21s %-22s", command.name, ArgumentOf(command.name));
        for (const Setting setting : kSettings) {
            const long count = CountAllocations(command, setting);
            total += count;
            std::printf(" %9ld", count);
        }
        std::printf("\n");
    }
    std::printf("heap allocations made by the commands in all %zu calls: %ld\n",
                std::size(kCommands) * std::size(kSettings), total);
    std::printf("(left out: %ld made by the fake player's own bookkeeping during those calls)\n", fakeAllocations);
    return 0;
}
