#!/usr/bin/env bash
# Checks the built DLL's export and import tables: its own name and machine,
# every command of frame/command_list.h exported undecorated with ordinals
# 1..N in the list's order (each of its four families in ascending byte order),
# nothing else exported, and nothing imported but Windows system DLLs. Either
# build: x86 (i386) or x86-64.
#   usage: tests/export_table_test.sh <kelotra.dll> <frame folder>
set -euo pipefail
dll=$1
frame=$2
fail() { echo "export table: $*" >&2; exit 1; }

header=$(objdump -f "$dll" 2>/dev/null || i686-w64-mingw32-objdump -f "$dll")
case "$header" in
    *pei-i386*) machine=x86 objdump=i686-w64-mingw32-objdump ;;
    *pei-x86-64*) machine=x86-64 objdump=x86_64-w64-mingw32-objdump ;;
    *) fail "$dll is neither an x86 nor an x86-64 DLL: $header" ;;
esac
dump=$("$objdump" -p "$dll")
# The names of one family's macro, in its order.
family() {
    awk -v macro="#define $1(X)" 'index($0, macro) == 1 {on=1; next} on && !/\\$/ {print; exit} on {print}' \
        "$frame/command_list.h" | grep -oE '^ *X\([A-Za-z0-9]+\)' | sed -E 's/ *X\((.*)\)/\1/'
}
ansi=$(family KELOTRA_ANSI_COMMANDS)
twins=$(family KELOTRA_UTF8_COMMANDS)
tags=$(family KELOTRA_TAG_COMMANDS)
lists=$(family KELOTRA_LIST_COMMANDS)
[ "$(wc -l <<<"$ansi")" = 27 ] || fail "not 27 ANSI commands"
[ "$(wc -l <<<"$twins")" = 7 ] || fail "not 7 UTF-8 twins"
[ "$(wc -l <<<"$tags")" = 4 ] || fail "not 4 tag and rating commands"
[ "$(wc -l <<<"$lists")" = 4 ] || fail "not 4 search and entry file commands"
for list in "$ansi" "$twins" "$tags" "$lists"; do
    [ "$list" = "$(LC_ALL=C sort <<<"$list")" ] || fail "a command family is not in byte order"
done
expected=$(printf '%s\n%s\n%s\n%s\n' "$ansi" "$twins" "$tags" "$lists")
[ "$expected" = "$(grep -oE '^ *X\([A-Za-z0-9]+\)' "$frame/command_list.h" | sed -E 's/ *X\((.*)\)/\1/')" ] ||
    fail "the command list holds more than its four families"

grep -qE '^Name[[:space:]]+[0-9a-f]+ kelotra\.dll$' <<<"$dump" || fail "export table does not name kelotra.dll"
grep -qE '^Characteristics[[:space:]]' <<<"$dump" || fail "no file header"

# "[Ordinal/Name Pointer] Table" rows, in name order: "	[   0] Name", the
# number being the ordinal less the base.
grep -qE '^Ordinal Base[[:space:]]+1$' <<<"$dump" || fail "ordinal base is not 1"
exported=$(awk '/\[Ordinal\/Name Pointer\] Table/{on=1; next} on && /^\t\[/{print; next} on{exit}' <<<"$dump")
names=$(sed -E 's/^\t\[ *[0-9]+\] (.*)$/\1/' <<<"$exported")
sorted=$(LC_ALL=C sort <<<"$expected")
[ "$names" = "$sorted" ] || fail "exported names differ from the command list:
$(diff <(echo "$sorted") <(echo "$names"))"
# Each name with its ordinal, against its place in the list.
by_ordinal=$(sed -E 's/^\t\[ *([0-9]+)\] (.*)$/\1 \2/' <<<"$exported" | awk '{print $1 + 1, $2}' | sort -n)
[ "$by_ordinal" = "$(awk '{print NR, $0}' <<<"$expected")" ] || fail "ordinals are not 1..N in the list's order:
$(diff <(awk '{print NR, $0}' <<<"$expected") <(echo "$by_ordinal"))"
grep -qE '[@_?]' <<<"$names" && fail "decorated export names"
# Every row of the address table is a function of the DLL, none forwarded.
addresses=$(awk '/^\[Ordinal\/Name Pointer\]|Export Address Table/{on=1; next} on && /^\t\[/{print} on && /^$/{exit}' <<<"$dump")
grep -q 'Forwarder' <<<"$addresses" && fail "forwarded exports"

imports=$(grep -E '^\s+DLL Name:' <<<"$dump" | awk '{print toupper($3)}' | sort)
for dll_name in $imports; do
    case "$dll_name" in
        KERNEL32.DLL|USER32.DLL|ADVAPI32.DLL|SHELL32.DLL|COMDLG32.DLL|MSVCRT.DLL) ;;
        *) fail "imports $dll_name, which is not a Windows system DLL" ;;
    esac
done
echo "export table ($machine): $(wc -l <<<"$expected") commands, imports: $(echo $imports)"
