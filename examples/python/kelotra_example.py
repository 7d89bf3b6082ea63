"""Calls kelotra.dll from Python with ctypes and prints what a few commands
of each family answer; with a file name as its argument, it adds that file
to the playlist first.

    python kelotra_example.py ["C:\\Music\\any letters.mp3"]

The interpreter's bitness picks the DLL, not Windows': struct.calcsize("P")
is 8 in 64-bit Python and 4 in 32-bit. The DLL is taken from the release
package's x86 and x64 folders, two levels up from this script's
examples\python; copied elsewhere, set PACKAGE to the folder that holds them.
"""
import ctypes
import os
import struct
import sys

BUFFER_SIZE = 2048  # every result fits, with its NUL
FOLDER = "x64" if struct.calcsize("P") == 8 else "x86"
PACKAGE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# By its full path: since Python 3.8 a bare name is not looked for beside the
# script. OSError [WinError 193]: the DLL is built for the other bitness.
kelotra = ctypes.WinDLL(os.path.join(PACKAGE, FOLDER, "kelotra.dll"))


def call(name, argument=""):
    """Calls command NAME with ARGUMENT in a 2,048-byte buffer and gives its result.

    The UTF-8 twins (their names end in "Utf8") take and give UTF-8, so any
    letters; the other commands the ANSI code page ("mbcs").
    """
    encoding = "utf-8" if name.endswith("Utf8") else "mbcs"
    text = argument.encode(encoding)
    if len(text) >= BUFFER_SIZE:
        raise ValueError(f"{name}: the argument is longer than {BUFFER_SIZE - 1} bytes")
    buffer = ctypes.create_string_buffer(text, BUFFER_SIZE)  # the size, not just the text's
    command = getattr(kelotra, name)
    # The five unused arguments are pointer-sized: size_t, on both bitnesses.
    unused = ctypes.c_size_t
    command.argtypes = (unused, unused, ctypes.c_char_p, unused, unused, unused)
    command.restype = ctypes.c_int
    command(0, 0, buffer, 0, 0, 0)
    return buffer.value.decode(encoding, errors="replace")


def now_playing():
    """The now-playing line: "Artist - Title (Album, Year)", the parts in
    brackets only where the current item's tags have them (Winamp 2.x and
    emulations answer no tag: then the title alone)."""
    line = call("GetTitleUtf8")
    details = [value for value in (call("GetTagUtf8", "album"), call("GetTagUtf8", "year")[:4]) if value]
    return f"{line} ({', '.join(details)})" if details else line


if __name__ == "__main__":
    if len(sys.argv) > 1:
        # "900": no player, or a path that no route can carry (see the command reference).
        print("add    ", call("SetListAddUtf8", sys.argv[1]))
    print("library", call("GetVersio"))
    print("folder ", call("GetWinampDirUtf8"))
    print("player ", call("GetWinampVersion"))
    print("state  ", call("GetTitle", "check"), "(0 not running, 1 stopped, 2 playing, 3 paused)")
    print("title  ", call("GetTitleUtf8"))
    print("time   ", call("GetPosition"), "of", call("GetTime"), "s,", call("GetKhz"), "kHz")
    print("volume ", call("GetVolume"))
    print("shuffle", call("GetMode", "shuffle"))
    print("entry  ", call("GetListPosition"), "of", call("GetListLength") + ":", call("GetListTitleUtf8", "1"))
    print("file   ", call("GetFileUtf8"))
    print("now    ", now_playing())
