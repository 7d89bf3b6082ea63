// Every exported command in the order of its ordinal: the 27 ANSI commands in
// ascending byte order of their names, then their UTF-8 twins in the same
// order, then the tag and rating commands, then the playlist's search and
// entry files, each group in the same order. The exports, the module
// definition, the command-line host and the tests all iterate over this one
// list.
#pragma once

#define KELOTRA_ANSI_COMMANDS(X) \
    X(CloseWinamp)               \
    X(Control)                   \
    X(GetBitrate)                \
    X(GetChannels)               \
    X(GetFile)                   \
    X(GetFileNameDialog)         \
    X(GetKhz)                    \
    X(GetListLength)             \
    X(GetListPosition)           \
    X(GetListTitle)              \
    X(GetMode)                   \
    X(GetPosition)               \
    X(GetTime)                   \
    X(GetTitle)                  \
    X(GetVersio)                 \
    X(GetVolume)                 \
    X(GetWinampDir)              \
    X(GetWinampVersion)          \
    X(RestartWinamp)             \
    X(SetListAdd)                \
    X(SetListClear)              \
    X(SetListFile)               \
    X(SetListPosition)           \
    X(SetListRemove)             \
    X(SetPosition)               \
    X(SetVolume)                 \
    X(StartWinamp)

// The UTF-8 twins of the commands that carry text, ordinals 28 on.
#define KELOTRA_UTF8_COMMANDS(X) \
    X(GetFileNameDialogUtf8)     \
    X(GetFileUtf8)               \
    X(GetListTitleUtf8)          \
    X(GetTitleUtf8)              \
    X(GetWinampDirUtf8)          \
    X(SetListAddUtf8)            \
    X(SetListFileUtf8)

// A file's tags and the rating, ordinals 35 on.
#define KELOTRA_TAG_COMMANDS(X) \
    X(GetRating)                \
    X(GetTag)                   \
    X(GetTagUtf8)               \
    X(SetRating)

// A search through the playlist and any entry's file, ordinals 39 on.
#define KELOTRA_LIST_COMMANDS(X) \
    X(FindListEntry)             \
    X(FindListEntryUtf8)         \
    X(GetListFile)               \
    X(GetListFileUtf8)

#define KELOTRA_COMMANDS(X) \
    KELOTRA_ANSI_COMMANDS(X) KELOTRA_UTF8_COMMANDS(X) KELOTRA_TAG_COMMANDS(X) KELOTRA_LIST_COMMANDS(X)

namespace kelotra {

#define KELOTRA_COMMAND_NAME(name) #name,
inline constexpr const char* kCommandNames[] = {KELOTRA_COMMANDS(KELOTRA_COMMAND_NAME)};
#undef KELOTRA_COMMAND_NAME

}  // namespace kelotra
