/*
 * Finds the processor an image is built for, either from a module already in memory or from the
 * first bytes of a file, and puts it into words. Both ways end in MachineOf, which follows the DOS
 * header to the PE header; 0 stands for every failure along the way.
 */
#include "tools/kelotra-call/probe/image.h"

#include <cstddef>
#include <cstring>

#include "tools/kelotra-call/probe/text.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

// The headers lie in the image's first page, which is mapped whole.
constexpr std::size_t kHeaderBytes = 4096;
// As a little-endian DWORD, the first letter is the lowest byte: 'P' is 0x50, 'E' 0x45.
constexpr DWORD kPeSignature = 0x00004550;  // "PE\0\0"

// Every field is read through memcpy within `size`, so a truncated or
// hostile file cannot lead the read outside what was read.
WORD MachineOf(const unsigned char* bytes, std::size_t size) {
    IMAGE_DOS_HEADER dos;
    if (size < sizeof dos) return 0;
    std::memcpy(&dos, bytes, sizeof dos);
    // e_lfanew is signed; a negative one must go before the cast, which would make it a huge
    // offset.
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return 0;
    const auto at = static_cast<std::size_t>(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER file;
    // The first test keeps size - at from wrapping below zero. Signature and file header take 4 +
    // 20 bytes, so in 4,096 bytes the last offset accepted is 4,072.
    if (at > size || size - at < sizeof signature + sizeof file) return 0;
    std::memcpy(&signature, bytes + at, sizeof signature);
    if (signature != kPeSignature) return 0;
    std::memcpy(&file, bytes + at + sizeof signature, sizeof file);
    return file.Machine;
}

}  // namespace

// A normally loaded module's handle is its base address, so it can be read as the image's bytes.
WORD LoadedImageMachine(HMODULE module) {
    if (module == nullptr) return 0;
    return MachineOf(reinterpret_cast<const unsigned char*>(module), kHeaderBytes);
}

WORD FileImageMachine(const std::string& path) {
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    unsigned char bytes[kHeaderBytes];
    DWORD count = 0;
    // A short file is no error: only the `count` bytes read are passed on, as the rest of the
    // buffer is uninitialised.
    const BOOL read = ReadFile(file, bytes, sizeof bytes, &count, nullptr);
    CloseHandle(file);
    return read ? MachineOf(bytes, count) : 0;
}

// FindLibraryFaults compares this text with OwnBitness, so both must spell the bitness alike.
std::string MachineBitness(WORD machine) {
    switch (machine) {
        case IMAGE_FILE_MACHINE_I386: return "32-bit";
        case IMAGE_FILE_MACHINE_AMD64:
        case IMAGE_FILE_MACHINE_ARM64: return "64-bit";
        case 0: return "unknown: not a DLL";
        default: return "machine " + Hex(machine, 4);
    }
}

}  // namespace controller
