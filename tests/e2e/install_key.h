// The player's install key, HKCU\Software\Winamp, in the test's own Wine
// prefix, as the desktop cases set it up.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

inline constexpr char kInstallKey[] = "Software\\Winamp";

// How HKCU\Software\Winamp stands for a case.
struct Registry {
    enum Kind { kNoKey, kKeyOnly, kDefaultValue } kind;
    DWORD type;
    std::string bytes;  // the default value exactly as stored
};

inline const Registry kNoKey = {Registry::kNoKey, REG_NONE, ""};
inline const Registry kKeyOnly = {Registry::kKeyOnly, REG_NONE, ""};
inline Registry Value(DWORD type, const std::string& bytes) { return {Registry::kDefaultValue, type, bytes}; }
// A text as RegSetValueExA stores it, its terminator included.
inline Registry Text(const std::string& text, DWORD type = REG_SZ) { return Value(type, text + '\0'); }

// The key as one case sets it up; there is none before, and none again when
// the case ends, whatever it left there.
class InstallKey {
public:
    explicit InstallKey(const Registry& registry) {
        RegDeleteKeyA(HKEY_CURRENT_USER, kInstallKey);
        ready_ = Make(registry);
    }
    ~InstallKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kInstallKey); }
    InstallKey(const InstallKey&) = delete;
    InstallKey& operator=(const InstallKey&) = delete;

    bool ready() const { return ready_; }

private:
    static bool Make(const Registry& registry) {
        HKEY key = nullptr;
        if (registry.kind == Registry::kNoKey) {
            return RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_READ, &key) == ERROR_FILE_NOT_FOUND;
        }
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            return false;
        }
        const bool made =
            registry.kind == Registry::kKeyOnly ||
            RegSetValueExA(key, "", 0, registry.type, reinterpret_cast<const BYTE*>(registry.bytes.data()),
                           static_cast<DWORD>(registry.bytes.size())) == ERROR_SUCCESS;
        RegCloseKey(key);
        return made;
    }

    bool ready_ = false;
};

}  // namespace e2e
