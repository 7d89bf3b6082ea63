// Every exported command, in ascending byte order of its name: the order of
// the export table and its ordinals. The exports, the command-line host and
// the tests all iterate over this one list.
#pragma once

#define KELOTRA_COMMANDS(X) \
    X(CloseWinamp)          \
    X(Control)              \
    X(GetBitrate)           \
    X(GetChannels)          \
    X(GetFile)              \
    X(GetFileNameDialog)    \
    X(GetKhz)               \
    X(GetListLength)        \
    X(GetListPosition)      \
    X(GetListTitle)         \
    X(GetMode)              \
    X(GetPosition)          \
    X(GetTime)              \
    X(GetTitle)             \
    X(GetVersio)            \
    X(GetVolume)            \
    X(GetWinampDir)         \
    X(GetWinampVersion)     \
    X(RestartWinamp)        \
    X(SetListAdd)           \
    X(SetListClear)         \
    X(SetListFile)          \
    X(SetListPosition)      \
    X(SetListRemove)        \
    X(SetPosition)          \
    X(SetVolume)            \
    X(StartWinamp)

namespace kelotra {

#define KELOTRA_COMMAND_NAME(name) #name,
inline constexpr const char* kCommandNames[] = {KELOTRA_COMMANDS(KELOTRA_COMMAND_NAME)};
#undef KELOTRA_COMMAND_NAME

}  // namespace kelotra
