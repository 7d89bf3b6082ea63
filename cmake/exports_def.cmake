# The module definition, made from frame/command_list.h so that the export
# table cannot drift from it: every command under its plain name, ordinals
# 1..N in the list's order. On x86 each name stands for its stdcall
# symbol Name@24; x86-64 decorates nothing.
set(KELOTRA_COMMAND_LIST ${CMAKE_SOURCE_DIR}/frame/command_list.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELOTRA_COMMAND_LIST})
# Each command's line ends in a backslash, so the lines are matched in the
# whole text rather than read as a list.
file(READ ${KELOTRA_COMMAND_LIST} KELOTRA_COMMAND_TEXT)
string(REGEX MATCHALL "\n +X\\([A-Za-z0-9]+\\)" KELOTRA_COMMAND_LINES "${KELOTRA_COMMAND_TEXT}")

set(KELOTRA_DEF_TEXT "LIBRARY kelotra.dll\nEXPORTS\n")
set(ordinal 0)
foreach(line IN LISTS KELOTRA_COMMAND_LINES)
    string(REGEX REPLACE "^\n +X\\(([A-Za-z0-9]+)\\)$" "\\1" name "${line}")
    math(EXPR ordinal "${ordinal} + 1")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(APPEND KELOTRA_DEF_TEXT "    ${name} = ${name}@24 @${ordinal}\n")
    else()
        string(APPEND KELOTRA_DEF_TEXT "    ${name} @${ordinal}\n")
    endif()
endforeach()
set(KELOTRA_DEF_FILE ${CMAKE_BINARY_DIR}/kelotra.def)
file(CONFIGURE OUTPUT ${KELOTRA_DEF_FILE} CONTENT "${KELOTRA_DEF_TEXT}")
