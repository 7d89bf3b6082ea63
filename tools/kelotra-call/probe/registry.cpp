/*
 * Reads the player's install value from the registry and answers questions about what was read.
 * ReadInstallValue fills an InstallValue whose outcome moves on from KeyMissing through
 * ValueMissing to Read as each step succeeds. The other functions work on that copy or on a type
 * number alone and do not go back to the registry.
 */
#include "tools/kelotra-call/probe/registry.h"

#include "tools/kelotra-call/probe/text.h"

namespace controller {
namespace {

using kelotra::kInstallKey;

constexpr char kDefaultValueName[] = "";

struct TypeName {
    DWORD type;
    const char* name;
};

constexpr TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},           {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

}  // namespace

const char kInstallKeyName[] = "HKEY_CURRENT_USER\\Software\\Winamp";

InstallValue ReadInstallValue() {
    InstallValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    // Set before the query, so that a failed query leaves this outcome standing.
    value.outcome = InstallValue::ValueMissing;
    // First the type and size alone, then the bytes when the library could
    // hold them too.
    if (RegQueryValueExA(key, kDefaultValueName, nullptr, &value.type, nullptr, &value.size) == ERROR_SUCCESS) {
        value.outcome = InstallValue::Read;
        if (value.size <= kInstallValueLimit) {
            unsigned char bytes[kInstallValueLimit];
            // The call takes the buffer's capacity here and puts the byte count in its place.
            DWORD size = sizeof bytes;
            if (RegQueryValueExA(key, kDefaultValueName, nullptr, &value.type, bytes, &size) == ERROR_SUCCESS) {
                // The count comes from the query that delivered the bytes, so the two agree even
                // if the value changed in between.
                value.size = size;
                value.bytes.assign(reinterpret_cast<const char*>(bytes), size);
            }
        }
    }
    RegCloseKey(key);
    return value;
}

std::string RegistryTypeName(DWORD type) {
    for (const TypeName& known : kTypeNames) {
        if (known.type == type) return known.name;
    }
    return "type " + std::to_string(type);
}

bool LibraryCanUse(const InstallValue& value) {
    if (value.outcome != InstallValue::Read || value.size > kInstallValueLimit) return false;
    // A value that fills the buffer exactly leaves no room for a NUL, so it must bring its own.
    return value.size < kInstallValueLimit || value.bytes.find('\0') != std::string::npos;
}

// Without a NUL, find gives npos and substr takes all the bytes.
std::string FolderText(const InstallValue& value) { return value.bytes.substr(0, value.bytes.find('\0')); }

}  // namespace controller
