; kelotra-example.ahk: calls kelotra.dll from AutoHotkey v2 and shows what a
; few commands of each family answer.
;
; The interpreter's bitness picks the DLL, not Windows': A_PtrSize is 8 in
; 64-bit AutoHotkey and 4 in 32-bit. x86\ and x64\ are the release package's
; folders, beside this script.
#Requires AutoHotkey v2.0

KelotraPath := A_ScriptDir (A_PtrSize = 8 ? "\x64" : "\x86") "\kelotra.dll"
; Loaded once by its full path; DllCall then finds it by its name.
if !DllCall("LoadLibrary", "Str", KelotraPath, "Ptr")
    throw OSError(A_LastError, -1, KelotraPath)  ; 193: the DLL is built for the other bitness

; Calls command NAME with ARGUMENT in a 2,048-byte buffer and gives its result.
; The texts are ANSI ("CP0"); StrPut throws on an argument too long for the
; buffer. (Not `buffer`: names ignore case, and it would hide the class.)
Kelotra(name, argument := "") {
    buf := Buffer(2048, 0)  ; every result fits, with its NUL
    StrPut(argument, buf, buf.Size, "CP0")
    DllCall("kelotra\" name, "UPtr", 0, "UPtr", 0, "Ptr", buf, "UPtr", 0, "UPtr", 0, "UPtr", 0, "Int")
    return StrGet(buf, "CP0")
}

MsgBox "library " Kelotra("GetVersio") "`n"
    . "folder " Kelotra("GetWinampDir") "`n"
    . "player " Kelotra("GetWinampVersion") "`n"
    . "state " Kelotra("GetTitle", "check") " (0 not running, 1 stopped, 2 playing, 3 paused)`n"
    . "title " Kelotra("GetTitle") "`n"
    . "time " Kelotra("GetPosition") " of " Kelotra("GetTime") " s, " Kelotra("GetKhz") " kHz`n"
    . "volume " Kelotra("GetVolume") "`n"
    . "shuffle " Kelotra("GetMode", "shuffle") "`n"
    . "entry " Kelotra("GetListPosition") " of " Kelotra("GetListLength") ": " Kelotra("GetListTitle", "1")
