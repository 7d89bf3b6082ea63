// SetListAdd, SetListFile, SetListClear, SetListRemove: changing the
// playlist. Inserts and deletes go to the playlist editor, whose presence is
// the guard; the length and the clear go to the main window, looked up anew
// each time and not tested, so that a missing one reads as an empty list.
#include <cstddef>
#include <cstdint>

#include "commands/playlist/entry_number.h"
#include "frame/commands.h"
#include "frame/text.h"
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

std::int32_t SendInsertFile(Window playlist, const InsertFileRecord& record) {
    const CopyDataBlock block{kInsertFileCode, sizeof record, &record};
    return ReplyNumber(platform::SendMessageA(playlist, kWmCopyData, 0, reinterpret_cast<platform::LParam>(&block)));
}

void InsertHostFile(char* ioText, Insert mode) {
    const Window playlist = FindPlaylistWindow();
    if (playlist == nullptr) return SetResultText(ioText, "900");
    // Zeroed, so that no stale stack bytes travel to the player.
    InsertFileRecord record{};
    // A path too long for the record is refused: cut, it would name another file.
    if (!CopyPath(record.path, ioText)) return SetResultText(ioText, "900");
    record.position = SendRequest(FindMainWindow(), 0, PlayerRequest::ListLength);
    // The length is read before the clear, so the insert lands where the old list ended.
    if (mode == Insert::Replace) SendRequest(FindMainWindow(), 0, PlayerRequest::ClearList);
    SetResultNumber(ioText, SendInsertFile(playlist, record));
}

}  // namespace

void SetListAdd(char* ioText) { InsertHostFile(ioText, Insert::Append); }

void SetListFile(char* ioText) { InsertHostFile(ioText, Insert::Replace); }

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
