// SetListAdd, SetListFile, SetListClear, SetListRemove and the twins
// SetListAddUtf8 and SetListFileUtf8: changing the playlist. Inserts and
// deletes go to the playlist editor, whose presence is the guard; the length
// and the clear go to the main window, looked up anew each time and not
// tested, so that a missing one reads as an empty list.
#include <cstddef>
#include <cstdint>

#include "commands/playlist/entry_number.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "player/link.h"

namespace kelotra {
namespace {

enum class Insert { Append, Replace };

// Copies the path with its NUL into the record's field; false when it holds
// more than the field's 259 characters. Reads no further than the field.
bool CopyPath(char (&field)[kInsertPathSize], const char* path) {
    for (std::size_t i = 0; i < kInsertPathSize; ++i) {
        field[i] = path[i];
        if (path[i] == '\0') return true;
    }
    return false;
}

// The path in the ANSI code page, only when every character has its own
// byte there: no "?" and no look-alike ever stands for a letter.
bool ConvertPathToCodePage(const char16_t (&wide)[kInsertPathSize], char (&field)[kInsertPathSize]) {
    bool usedDefault = false;
    return platform::WideCharToMultiByte(wide, field, kInsertPathSize, &usedDefault) != 0 && !usedDefault;
}

constexpr std::uint32_t CopyDataCode(const InsertFileRecord&) { return kInsertFileCode; }
constexpr std::uint32_t CopyDataCode(const InsertFileWideRecord&) { return kInsertFileWideCode; }

template <typename Record>
std::int32_t SendInsertFile(Window playlist, const Record& record) {
    const CopyDataBlock block{CopyDataCode(record), sizeof record, &record};
    return ReplyNumber(platform::SendMessageA(playlist, kWmCopyData, 0, reinterpret_cast<platform::LParam>(&block)));
}

// Inserts the record's path where the list ends, after emptying it for
// Replace; the insert's reply. The length is read before the clear, so the
// insert lands where the old list ended.
template <typename Record>
std::int32_t InsertAtEnd(Window playlist, Record& record, Insert mode) {
    record.position = SendRequest(FindMainWindow(), 0, PlayerRequest::ListLength);
    if (mode == Insert::Replace) SendRequest(FindMainWindow(), 0, PlayerRequest::ClearList);
    return SendInsertFile(playlist, record);
}

void InsertHostFile(char* ioText, Insert mode) {
    const Window playlist = FindPlaylistWindow();
    if (playlist == nullptr) return SetResultText(ioText, "900");
    // Zeroed, so that no stale stack bytes travel to the player.
    InsertFileRecord record{};
    // A path too long for the record is refused: cut, it would name another file.
    if (!CopyPath(record.path, ioText)) return SetResultText(ioText, "900");
    SetResultNumber(ioText, InsertAtEnd(playlist, record, mode));
}

// The twin: the path in UTF-8 goes by the wide insert to a player that knows
// it, else by the ANSI one when the code page holds every letter of it.
void InsertHostFileUtf8(char* ioText, Insert mode) {
    const Window playlist = FindPlaylistWindow();
    if (playlist == nullptr) return SetResultText(ioText, "900");
    InsertFileWideRecord wide{};
    InsertFileRecord ansi{};
    // Not UTF-8, or too long for the record: refused before any request.
    if (!DecodeUtf8(ioText, wide.path, kInsertPathSize)) return SetResultText(ioText, "900");
    if (SendRequest(FindMainWindow(), 0, PlayerRequest::Version) < kWideInsertVersion) {
        if (!ConvertPathToCodePage(wide.path, ansi.path)) return SetResultText(ioText, "900");
        return SetResultNumber(ioText, InsertAtEnd(playlist, ansi, mode));
    }
    const std::int32_t reply = InsertAtEnd(playlist, wide, mode);
    // A player that refuses the wide insert may still take the ANSI one, once,
    // at the same place.
    if (reply != 0 || !ConvertPathToCodePage(wide.path, ansi.path)) return SetResultNumber(ioText, reply);
    ansi.position = wide.position;
    SetResultNumber(ioText, SendInsertFile(playlist, ansi));
}

}  // namespace

void SetListAdd(char* ioText) { InsertHostFile(ioText, Insert::Append); }

void SetListFile(char* ioText) { InsertHostFile(ioText, Insert::Replace); }

void SetListAddUtf8(char* ioText) { InsertHostFileUtf8(ioText, Insert::Append); }

void SetListFileUtf8(char* ioText) { InsertHostFileUtf8(ioText, Insert::Replace); }

void SetListClear(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "900");
    SetResultNumber(ioText, SendRequest(window, 0, PlayerRequest::ClearList));
}

void SetListRemove(char* ioText) {
    const Window playlist = FindPlaylistWindow();
    if (playlist == nullptr) return SetResultText(ioText, "0");
    const std::optional<std::int32_t> index = EntryIndex(ioText, FindMainWindow());
    if (!index) return SetResultText(ioText, "0");
    // DeleteEntry swaps a request's roles: its code in wParam, the index in lParam.
    platform::SendMessageA(playlist, kWmUser, kDeleteEntryCode, *index);
    // Success writes nothing: the host reads back its own argument.
}

}  // namespace kelotra
