// SetListAdd, SetListFile, SetListClear, SetListRemove and the twins
// SetListAddUtf8 and SetListFileUtf8: changing the playlist. Inserts and
// deletes go to the playlist editor, whose presence is the guard; the length
// and the clear go to the main window of the same player, not tested, so that
// a missing one reads as an empty list. A refused message ends the call with
// the result it gives without a player.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "commands/player_reply.h"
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
PlayerReply SendInsertFile(Window playlist, const Record& record) {
    const CopyDataBlock block{CopyDataCode(record), sizeof record, &record};
    return SendToPlayer(playlist, kWmCopyData, 0, reinterpret_cast<platform::LParam>(&block));
}

// The two windows of the player a call edits.
struct Editor {
    Window main;
    Window playlist;
};

Editor FindEditor() {
    const Window main = FindMainWindow();
    return Editor{main, FindPlaylistWindow(main)};
}

// Inserts the record's path where the list ends, after emptying it for
// Replace; the insert's reply, nothing once a message is refused. The length
// is read before the clear, so the insert lands where the old list ended.
template <typename Record>
PlayerReply InsertAtEnd(const Editor& editor, Record& record, Insert mode) {
    const PlayerReply length = SendRequest(editor.main, 0, PlayerRequest::ListLength);
    if (!length) return std::nullopt;
    record.position = *length;
    if (mode == Insert::Replace && !SendRequest(editor.main, 0, PlayerRequest::ClearList)) return std::nullopt;
    return SendInsertFile(editor.playlist, record);
}

void InsertHostFile(char* ioText, Insert mode) {
    const Editor editor = FindEditor();
    if (editor.playlist == nullptr) return SetResultText(ioText, "900");
    // Zeroed, so that no stale stack bytes travel to the player.
    InsertFileRecord record{};
    // A path too long for the record is refused: cut, it would name another file.
    if (!CopyPath(record.path, ioText)) return SetResultText(ioText, "900");
    SetResultReply(ioText, InsertAtEnd(editor, record, mode), "900");
}

// The twin: the path in UTF-8 goes by the wide insert to a player that knows
// it, else by the ANSI one when the code page holds every letter of it.
void InsertHostFileUtf8(char* ioText, Insert mode) {
    const Editor editor = FindEditor();
    if (editor.playlist == nullptr) return SetResultText(ioText, "900");
    InsertFileWideRecord wide{};
    InsertFileRecord ansi{};
    // Not UTF-8, or too long for the record: refused before any request.
    if (!DecodeUtf8(ioText, wide.path, kInsertPathSize)) return SetResultText(ioText, "900");
    const PlayerReply version = SendRequest(editor.main, 0, PlayerRequest::Version);
    if (!version) return SetResultText(ioText, "900");
    if (*version < kWideInsertVersion) {
        if (!ConvertPathToCodePage(wide.path, ansi.path)) return SetResultText(ioText, "900");
        return SetResultReply(ioText, InsertAtEnd(editor, ansi, mode), "900");
    }
    const PlayerReply reply = InsertAtEnd(editor, wide, mode);
    // A player that answers the wide insert with 0 may still take the ANSI
    // one, once, at the same place.
    if (reply != 0 || !ConvertPathToCodePage(wide.path, ansi.path)) return SetResultReply(ioText, reply, "900");
    ansi.position = wide.position;
    SetResultReply(ioText, SendInsertFile(editor.playlist, ansi), "900");
}

}  // namespace

void SetListAdd(char* ioText) { InsertHostFile(ioText, Insert::Append); }

void SetListFile(char* ioText) { InsertHostFile(ioText, Insert::Replace); }

void SetListAddUtf8(char* ioText) { InsertHostFileUtf8(ioText, Insert::Append); }

void SetListFileUtf8(char* ioText) { InsertHostFileUtf8(ioText, Insert::Replace); }

void SetListClear(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "900");
    SetResultReply(ioText, SendRequest(window, 0, PlayerRequest::ClearList), "900");
}

void SetListRemove(char* ioText) {
    const Editor editor = FindEditor();
    if (editor.playlist == nullptr) return SetResultText(ioText, "0");
    const std::optional<std::int32_t> index = EntryIndex(ioText, editor.main);
    if (!index) return SetResultText(ioText, "0");
    // DeleteEntry swaps a request's roles: its code in wParam, the index in lParam.
    if (!SendToPlayer(editor.playlist, kWmUser, kDeleteEntryCode, *index)) SetResultText(ioText, "0");
    // Success writes nothing: the host reads back its own argument.
}

}  // namespace kelotra
