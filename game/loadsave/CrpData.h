// CrpData.h -- turns a record into the stored line of a line file and back:
// the record's UTF-16LE text, DES-CBC with PKCS#7 padding, then Base64.
//
// This keeps casual editing out of the saved files; it is not protection. The key comes from the
// device identifier (public), the IV is fixed for every installation, and the files hold no secrets.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class CrpData {
public:
    inline static std::array<uint8_t, 8> key{};
    inline static std::array<uint8_t, 8> iv{};

    // The stored line for the record `s` (UTF-8), or "" when the cipher settings are missing.
    static std::string encrypt(const std::string& s);
    // The record of the stored line `s`, or "" when it cannot be decrypted or holds a
    // character above U+0080.
    static std::string decrypt(const std::string& s);

    // The key for a device identifier: its first 8 characters as ASCII, "?" for every other
    // character. A shorter identifier is completed with the fallback key's bytes at the same
    // positions, so an empty one gives the fallback key itself.
    static std::array<uint8_t, 8> keyFor(const std::string& identifier, const std::array<uint8_t, 8>& fallback);

private:
    // Takes iv from the settings and key from the device; false when the settings are missing.
    static bool setUpKey();
};
