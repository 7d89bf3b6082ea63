; kelotra-example: an installer that calls kelotra.dll through the System
; plug-in. It calls several commands of each family and writes one line for
; each, "Name(argument) = result", to kelotra-results.txt beside itself, in
; UTF-16 (with a byte-order mark), so that titles and paths in any script
; arrive whole.
;
;   makensis kelotra-example.nsi              a 32-bit installer, with x86\kelotra.dll
;   makensis -X"Target amd64-unicode" kelotra-example.nsi    a 64-bit one, with x64\kelotra.dll
;   kelotra-example-setup.exe /S              runs it silently
;
; It drives the player that runs (and starts it when none does, waiting up
; to 10 seconds for it to answer): it seeks, pauses and stops the song,
; changes the volume and the shuffle switch, adds two entries, and at the end
; closes the player. It says so and asks first (silently, it goes on), and
; before it closes the player it puts back what it changed of what the player
; keeps: the volume, the shuffle switch, the playlist and its position.
;
; The installer's own bitness picks the DLL, not Windows' and not the
; player's. The DLL is taken from the release package's x86\ and x64\
; folders, two levels up from this file's examples\nsis; built elsewhere, name
; the folder that holds them: makensis -DKELOTRA_PACKAGE=C:\Tools\kelotra ...
; This file is UTF-8 (an older makensis may need -INPUTCHARSET UTF8).

Unicode true
Name "kelotra example"
OutFile "kelotra-example-setup.exe"
RequestExecutionLevel user

!include LogicLib.nsh

!ifndef KELOTRA_PACKAGE
    !define KELOTRA_PACKAGE "..\.."
!endif
!if ${NSIS_PTR_SIZE} > 4
    !define KELOTRA_DLL "${KELOTRA_PACKAGE}\x64\kelotra.dll"
!else
    !define KELOTRA_DLL "${KELOTRA_PACKAGE}\x86\kelotra.dll"
!endif
; Every result fits in 2,048 bytes with its NUL.
!define KELOTRA_BUFFER_SIZE 2048
; The plug-in converts a text field into a string of NSIS_MAX_STRLEN
; characters (1,024 in the usual build) and overruns it if the field is
; larger, so the field is never larger; a longer result is cut to 1,023.
!if ${NSIS_MAX_STRLEN} < ${KELOTRA_BUFFER_SIZE}
    !define KELOTRA_TEXT_SIZE ${NSIS_MAX_STRLEN}
!else
    !define KELOTRA_TEXT_SIZE ${KELOTRA_BUFFER_SIZE}
!endif

; The UTF-8 twins' code page, for the conversions, and the bytes of 2,048
; UTF-16 units, which hold any twin's result (2,047 bytes at most).
!define CP_UTF8 65001
!define /math KELOTRA_WIDE_SIZE ${KELOTRA_BUFFER_SIZE} * 2
; StartWinamp returns at once; the player takes a moment to come up.
!define KELOTRA_STARTUP_S 10
!define /math KELOTRA_STARTUP_MS ${KELOTRA_STARTUP_S} * 1000
!define KELOTRA_POLL_MS 100

Var Library  ; kelotra.dll, loaded once
Var Buffer   ; our own 2,048 bytes: the plug-in's text buffers hold only 1,024
Var Wide     ; 2,048 UTF-16 units: a twin's result on its way into a string
Var Results  ; kelotra-results.txt

; Calls command NAME with ARGUMENT and leaves the result in $0; sets the error
; flag when kelotra.dll is not loaded or has no such command. The buffer is
; written and read as `m`, the plug-in's ANSI text: `t` would be UTF-16 in a
; Unicode installer.
!macro Kelotra NAME ARGUMENT
    ClearErrors
    StrCpy $0 `${ARGUMENT}`
    System::Call "*$Buffer(&m${KELOTRA_TEXT_SIZE} r0)"
    System::Call "kelotra::${NAME}(p 0, p 0, p $Buffer, p 0, p 0, p 0) i .r0"
    ${If} $0 == "error"
        SetErrors
    ${Else}
        System::Call "*$Buffer(&m${KELOTRA_TEXT_SIZE} .r0)"
    ${EndIf}
!macroend
!define Kelotra "!insertmacro Kelotra"

; Calls the UTF-8 twin NAME with ARGUMENT and leaves the result in $0, both
; in the installer's own strings, whatever their letters: the argument goes
; into the buffer converted to UTF-8, the result comes back from UTF-8
; through $Wide, cut like every string to KELOTRA_TEXT_SIZE - 1 characters.
; The error flag as with Kelotra, and when the argument's UTF-8 is longer
; than 2,047 bytes (nothing is called then).
!macro KelotraUtf8 NAME ARGUMENT
    ClearErrors
    StrCpy $0 `${ARGUMENT}`
    System::Call "kernel32::WideCharToMultiByte(i ${CP_UTF8}, i 0, w r0, i -1, p $Buffer, i ${KELOTRA_BUFFER_SIZE}, p 0, p 0) i .r0"
    ${If} $0 = 0
        SetErrors
    ${Else}
        System::Call "kelotra::${NAME}(p 0, p 0, p $Buffer, p 0, p 0, p 0) i .r0"
        ${If} $0 == "error"
            SetErrors
        ${Else}
            System::Call "kernel32::MultiByteToWideChar(i ${CP_UTF8}, i 0, p $Buffer, i -1, p $Wide, i ${KELOTRA_BUFFER_SIZE})"
            System::Call "*$Wide(&w${KELOTRA_TEXT_SIZE} .r0)"
        ${EndIf}
    ${EndIf}
!macroend
!define KelotraUtf8 "!insertmacro KelotraUtf8"

; Writes MESSAGE as the last line and ends the installer with exit code 1.
!macro Fail MESSAGE
    FileWriteUTF16LE $Results "${MESSAGE}$\r$\n"
    FileClose $Results
    SetErrorLevel 1
    Quit
!macroend

; Calls NAME with ARGUMENT through CALL (Kelotra, or KelotraUtf8 for a twin)
; and writes "NAME(ARGUMENT) = result", in three pieces: one string of the
; line would be cut at 1,023 characters.
!macro Report CALL NAME ARGUMENT
    !insertmacro ${CALL} ${NAME} `${ARGUMENT}`
    ${If} ${Errors}
        !insertmacro Fail "kelotra.dll has no command ${NAME}"
    ${EndIf}
    FileWriteUTF16LE $Results "${NAME}(${ARGUMENT}) = "
    FileWriteUTF16LE $Results $0
    FileWriteUTF16LE $Results "$\r$\n"
!macroend
!define Report "!insertmacro Report Kelotra"
!define ReportUtf8 "!insertmacro Report KelotraUtf8"

; Adds PATH through ADD to a list of $R1 entries, reads the new entry back by
; the number it got (GETTITLE, GETFILE), removes it and selects entry $R2
; again; CALL is Kelotra for the originals, KelotraUtf8 for the twins.
; Nothing is removed unless the list grew by exactly one entry: an entry of
; the user's is never taken.
!macro AddAndRemove CALL ADD PATH GETTITLE GETFILE
    !insertmacro Report ${CALL} ${ADD} `${PATH}`
    ${Report} GetListLength ""
    IntOp $R4 $R1 + 1
    ${If} $0 == $R4
        ${Report} SetListPosition $R4
        !insertmacro Report ${CALL} ${GETTITLE} $R4
        !insertmacro Report ${CALL} ${GETFILE} ""
        ${Report} SetListRemove $R4
        ${If} $R2 > 0
            ${Report} SetListPosition $R2
        ${EndIf}
    ${Else}
        FileWriteUTF16LE $Results "(the list did not grow by one entry: nothing is removed)$\r$\n"
    ${EndIf}
!macroend
!define AddAndRemove "!insertmacro AddAndRemove"

; After StartWinamp: until the player answers, at most KELOTRA_STARTUP_MS;
; without it every later command would find no player. GetWinampVersion
; gives 0 only when none runs (a missing command is left to Report to say).
!macro WaitForPlayer
    StrCpy $R7 0
    ${Do}
        ${Kelotra} GetWinampVersion ""
        ${IfThen} $0 != "0" ${|} ${Break} ${|}
        ${If} $R7 >= ${KELOTRA_STARTUP_MS}
            !insertmacro Fail "the player did not answer within ${KELOTRA_STARTUP_S} seconds of StartWinamp"
        ${EndIf}
        Sleep ${KELOTRA_POLL_MS}
        IntOp $R7 $R7 + ${KELOTRA_POLL_MS}
    ${Loop}
!macroend

Section
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "This example drives the player that runs, and starts it if none \
        does: it seeks, pauses and stops the song, changes the volume and the shuffle switch, adds two entries \
        and removes them, and closes the player at the end, after putting back what it changed of the volume, \
        the switch and the playlist." /SD IDOK IDOK agreed
    Quit
agreed:
    InitPluginsDir
    File "/oname=$PLUGINSDIR\kelotra.dll" "${KELOTRA_DLL}"
    ClearErrors
    FileOpen $Results "$EXEDIR\kelotra-results.txt" w
    ${If} ${Errors}
        SetErrorLevel 1  ; nowhere to write the results
        Quit
    ${EndIf}
    FileWriteWord $Results 0xFEFF  ; the byte-order mark: the file is UTF-16LE

    ; Loaded by its full path (passed in a register, so that no quote in the
    ; path can upset the call); the calls then find it by its name.
    StrCpy $0 "$PLUGINSDIR\kelotra.dll"
    System::Call "kernel32::LoadLibrary(t r0) p .r0 ?e"
    Pop $1
    StrCpy $Library $0
    ${If} $Library = 0
        ; 193 (ERROR_BAD_EXE_FORMAT): the DLL is built for the other bitness.
        !insertmacro Fail "cannot load kelotra.dll: error $1"
    ${EndIf}
    System::Alloc ${KELOTRA_BUFFER_SIZE}
    Pop $Buffer
    System::Alloc ${KELOTRA_WIDE_SIZE}
    Pop $Wide

    ; the library, the player's folder and version
    ${Report} GetVersio ""
    ${Report} GetWinampDir ""
    ${Report} StartWinamp ""
    !insertmacro WaitForPlayer
    ${Report} GetWinampVersion ""
    ${Report} GetWinampVersion "dec"
    ; title and status
    ${Report} GetTitle ""
    ${Report} GetTitle "check"
    ${Report} GetTitle "force"
    ; time and stream
    ${Report} GetTime ""
    ${Report} GetPosition ""
    ${Report} SetPosition "30"
    ${Report} GetPosition ""
    ${Report} GetKhz ""
    ${Report} GetBitrate ""
    ${Report} GetChannels ""
    ; volume, put back below
    ${Report} GetVolume ""
    StrCpy $R3 $0
    ${Report} SetVolume "128"
    ${Report} GetVolume ""
    ; transport and modes
    ${Report} Control "pause"
    ${Report} GetTitle "check"
    ${Report} GetMode "shuffle"
    StrCpy $R5 $0
    ${Report} Control "Shuffle"
    ${Report} GetMode "shuffle"
    StrCpy $R6 $0
    ; playlist: an entry added, read back and removed, the position put back
    ${Report} GetListLength ""
    StrCpy $R1 $0
    ${Report} GetListPosition ""
    StrCpy $R2 $0
    ${Report} GetListTitle "1"
    ${Report} GetFile ""
    ${AddAndRemove} Kelotra SetListAdd "C:\Music\Encore.mp3" GetListTitle GetFile
    ; Unicode: the twins read and add what the ANSI code page cannot spell;
    ; the last entry's title, in both
    ${Report} GetListLength ""
    StrCpy $R1 $0
    ${If} $R1 > 0
        ${Report} GetListTitle $R1
        ${ReportUtf8} GetListTitleUtf8 $R1
    ${EndIf}
    ${AddAndRemove} KelotraUtf8 SetListAddUtf8 "C:\Music\Кино\Группа крови.mp3" GetListTitleUtf8 GetFileUtf8
    ${Report} GetListLength ""
    ; what the player keeps: the volume and the shuffle switch as they were,
    ; where they were read (a level 0 to 255, a switch 0 or 1: never the
    ; failure text 900) and changed
    ${If} $R3 < 256
        ${Report} SetVolume $R3
    ${EndIf}
    ${If} $R5 < 2
    ${AndIf} $R6 < 2
    ${AndIf} $R5 != $R6
        ${Report} Control "Shuffle"
        ${Report} GetMode "shuffle"
    ${EndIf}
    ; stop, the state in Finnish, and close the player
    ${Report} Control "stop"
    ${Report} GetTitle "fi"
    ${ReportUtf8} GetTitleUtf8 "fi"
    ${Report} CloseWinamp ""

    System::Free $Wide
    System::Free $Buffer
    System::Call "kernel32::FreeLibrary(p $Library)"
    FileClose $Results
SectionEnd
