CMakeFiles/kelotra.dir/player/link.cpp.obj: /work/main/player/link.cpp \
 /work/main/player/link.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/cstdint \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/i686-w64-mingw32/bits/c++config.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/i686-w64-mingw32/bits/os_defines.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/i686-w64-mingw32/bits/cpu_defines.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/pstl/pstl_config.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/stdint.h \
 /usr/share/mingw-w64/include/stdint.h \
 /usr/share/mingw-w64/include/crtdefs.h \
 /usr/share/mingw-w64/include/corecrt.h \
 /usr/share/mingw-w64/include/_mingw.h \
 /usr/share/mingw-w64/include/_mingw_mac.h \
 /usr/share/mingw-w64/include/_mingw_secapi.h \
 /usr/share/mingw-w64/include/vadefs.h \
 /usr/share/mingw-w64/include/sdks/_mingw_ddk.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/stddef.h \
 /usr/share/mingw-w64/include/stddef.h /work/main/platform/platform.h \
 /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++/cstddef \
 /work/main/player/messages.h /work/main/platform/unique_handle.h
