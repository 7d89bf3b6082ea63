; kelotra-example.ahk: calls kelotra.dll from AutoHotkey v2 and shows what a
; few commands of each family answer; with a file name as its argument, it
; adds that file to the playlist first.
;
;   AutoHotkey64.exe kelotra-example.ahk ["C:\Music\any letters.mp3"]
;
; The interpreter's bitness picks the DLL, not Windows': A_PtrSize is 8 in
; 64-bit AutoHotkey and 4 in 32-bit. The DLL is taken from the release
; package's x86\ and x64\ folders, two levels up from this script's
; examples\autohotkey; copied elsewhere, set KelotraPackage to the folder that
; holds them.
#Requires AutoHotkey v2.0

KelotraPackage := A_ScriptDir "\..\.."
KelotraPath := KelotraPackage (A_PtrSize = 8 ? "\x64" : "\x86") "\kelotra.dll"
; Loaded once by its full path; DllCall then finds it by its name.
if !DllCall("LoadLibrary", "Str", KelotraPath, "Ptr")
    throw OSError(A_LastError, -1, KelotraPath)  ; 193: the DLL is built for the other bitness

; Calls command NAME with ARGUMENT in a 2,048-byte buffer and gives its result.
; The UTF-8 twins (names ending in "Utf8") take and give UTF-8, so any
; letters; the other commands ANSI ("CP0"). StrPut throws on an argument too
; long for the buffer. (Not `buffer`: names ignore case, and it would hide the
; class.)
Kelotra(name, argument := "") {
    encoding := SubStr(name, -4) == "Utf8" ? "UTF-8" : "CP0"
    buf := Buffer(2048, 0)  ; every result fits, with its NUL
    StrPut(argument, buf, buf.Size, encoding)
    DllCall("kelotra\" name, "UPtr", 0, "UPtr", 0, "Ptr", buf, "UPtr", 0, "UPtr", 0, "UPtr", 0, "Int")
    return StrGet(buf, encoding)
}

added := ""
if A_Args.Length  ; "900": no player, or a path that no route can carry
    added := "add " Kelotra("SetListAddUtf8", A_Args[1]) "`n"

MsgBox added
    . "library " Kelotra("GetVersio") "`n"
    . "folder " Kelotra("GetWinampDirUtf8") "`n"
    . "player " Kelotra("GetWinampVersion") "`n"
    . "state " Kelotra("GetTitle", "check") " (0 not running, 1 stopped, 2 playing, 3 paused)`n"
    . "title " Kelotra("GetTitleUtf8") "`n"
    . "time " Kelotra("GetPosition") " of " Kelotra("GetTime") " s, " Kelotra("GetKhz") " kHz`n"
    . "volume " Kelotra("GetVolume") "`n"
    . "shuffle " Kelotra("GetMode", "shuffle") "`n"
    . "entry " Kelotra("GetListPosition") " of " Kelotra("GetListLength") ": " Kelotra("GetListTitleUtf8", "1") "`n"
    . "file " Kelotra("GetFileUtf8")
