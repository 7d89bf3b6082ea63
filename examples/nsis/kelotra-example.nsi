; kelotra-example: an installer that calls kelotra.dll through the System
; plug-in. It calls several commands of each family and writes one line for
; each, "Name(argument) = result", to kelotra-results.txt beside itself.
;
;   makensis kelotra-example.nsi              a 32-bit installer, with x86\kelotra.dll
;   makensis -X"Target amd64-unicode" kelotra-example.nsi    a 64-bit one, with x64\kelotra.dll
;   kelotra-example-setup.exe /S              runs it silently
;
; The installer's own bitness picks the DLL, not Windows' and not the
; player's: x86\ and x64\ are the release package's folders, beside this file.

Unicode true
Name "kelotra example"
OutFile "kelotra-example-setup.exe"
RequestExecutionLevel user

!include LogicLib.nsh

!if ${NSIS_PTR_SIZE} > 4
    !define KELOTRA_DLL "x64\kelotra.dll"
!else
    !define KELOTRA_DLL "x86\kelotra.dll"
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

Var Library  ; kelotra.dll, loaded once
Var Buffer   ; our own 2,048 bytes: the plug-in's text buffers hold only 1,024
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

; Writes MESSAGE as the last line and ends the installer with exit code 1.
!macro Fail MESSAGE
    FileWrite $Results "${MESSAGE}$\r$\n"
    FileClose $Results
    SetErrorLevel 1
    Quit
!macroend

; Calls NAME with ARGUMENT and writes "NAME(ARGUMENT) = result", in three
; pieces: one string of the line would be cut at 1,023 characters.
!macro Report NAME ARGUMENT
    ${Kelotra} ${NAME} `${ARGUMENT}`
    ${If} ${Errors}
        !insertmacro Fail "kelotra.dll has no command ${NAME}"
    ${EndIf}
    FileWrite $Results "${NAME}(${ARGUMENT}) = "
    FileWrite $Results $0
    FileWrite $Results "$\r$\n"
!macroend
!define Report "!insertmacro Report"

Section
    InitPluginsDir
    File "/oname=$PLUGINSDIR\kelotra.dll" "${KELOTRA_DLL}"
    ClearErrors
    FileOpen $Results "$EXEDIR\kelotra-results.txt" w
    ${If} ${Errors}
        SetErrorLevel 1  ; nowhere to write the results
        Quit
    ${EndIf}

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

    ; the library, the player's folder and version
    ${Report} GetVersio ""
    ${Report} GetWinampDir ""
    ${Report} StartWinamp ""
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
    ; volume
    ${Report} GetVolume ""
    ${Report} SetVolume "128"
    ${Report} GetVolume ""
    ; transport and modes
    ${Report} Control "pause"
    ${Report} GetTitle "check"
    ${Report} GetMode "shuffle"
    ${Report} Control "Shuffle"
    ${Report} GetMode "shuffle"
    ; playlist
    ${Report} GetListLength ""
    ${Report} GetListPosition ""
    ${Report} GetListTitle "1"
    ${Report} GetFile ""
    ${Report} SetListAdd "C:\Music\Encore.mp3"
    ${Report} GetListLength ""
    ${Report} SetListPosition "4"
    ${Report} GetListTitle "4"
    ${Report} SetListRemove "4"
    ${Report} GetListLength ""
    ; stop, the state in Finnish, and close the player
    ${Report} Control "stop"
    ${Report} GetTitle "fi"
    ${Report} CloseWinamp ""

    System::Free $Buffer
    System::Call "kernel32::FreeLibrary(p $Library)"
    FileClose $Results
SectionEnd
