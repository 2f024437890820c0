// CrpData.cpp -- DES and Base64 from nettle; the UTF-16 conversions by hand.
#include "game/loadsave/CrpData.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/services/Device.h"
#include "game/loadsave/AppSettings.h"

namespace {

// UTF-8 to UTF-16LE bytes; a malformed byte becomes U+FFFD.
std::vector<uint8_t> utf16le(const std::string& s) {
    // A character of the basic plane gives two bytes and one above it four, so the result always
    // has an even length.
    std::vector<uint8_t> out;
    out.reserve(s.size() * 2);
    // Low byte first: U+0416 is stored as 16 04.
    auto unit = [&](uint32_t u) {
        out.push_back(uint8_t(u & 0xFF));
        out.push_back(uint8_t(u >> 8));
    };
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = uint8_t(s[i]);
        // These defaults stand unless a branch below accepts a whole sequence. A bad sequence
        // therefore uses up only its first byte, and the bytes after it are judged anew: E0 80 80
        // gives three U+FFFD.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return i + k < s.size() && (uint8_t(s[i + k]) & 0xC0) == 0x80; };
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c < 0xE0 && cont(1)) {
            cp = (uint32_t(c & 0x1F) << 6) | (uint8_t(s[i + 1]) & 0x3F);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0 && cont(1) && cont(2)) {
            uint32_t v =
                (uint32_t(c & 0x0F) << 12) | (uint32_t(uint8_t(s[i + 1]) & 0x3F) << 6) | (uint8_t(s[i + 2]) & 0x3F);
            // Refuses overlong forms and the surrogate range, whose values would be mistaken for
            // halves of a UTF-16 pair.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (c >= 0xF0 && c < 0xF5 && cont(1) && cont(2) && cont(3)) {
            uint32_t v = (uint32_t(c & 0x07) << 18) | (uint32_t(uint8_t(s[i + 1]) & 0x3F) << 12) |
                         (uint32_t(uint8_t(s[i + 2]) & 0x3F) << 6) | (uint8_t(s[i + 3]) & 0x3F);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        i += len;
        // Above U+FFFF the value is split into a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // whose upper ten bits give D83D and lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    // The raw length counts the "=" padding but no terminating zero: 8 bytes take 12 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

bool unbase64(const std::string& text, std::vector<uint8_t>& out) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper limit taken from the text length. The update call sets n to the bytes really
    // written, and out is cut to that at the end.
    out.assign(BASE64_DECODE_LENGTH(text.size()), 0);
    size_t n = out.size();
    if (!base64_decode_update(&ctx, &n, out.data(), text.size(), text.data())) return false;
    // Fails when the text stops inside a Base64 group, so a line cut short there is not taken for
    // a shorter record.
    if (!base64_decode_final(&ctx)) return false;
    out.resize(n);
    return true;
}

}  // namespace

std::array<uint8_t, 8> CrpData::keyFor(const std::string& identifier, const std::array<uint8_t, 8>& fallback) {
    // Starting from the fallback completes short identifiers: "ab" replaces bytes 0 and 1 and
    // leaves 2 to 7 as they are.
    std::array<uint8_t, 8> k = fallback;
    size_t filled = 0;
    for (size_t i = 0; i < identifier.size() && filled < k.size();) {
        uint8_t c = uint8_t(identifier[i++]);
        if (c < 0x80) {
            k[filled++] = c;
            continue;
        }
        // Like the ASCII encoder: one "?" per character, whatever its UTF-8 length.
        k[filled++] = '?';
        while (i < identifier.size() && (uint8_t(identifier[i]) & 0xC0) == 0x80) ++i;
    }
    return k;
}

// key and iv are static and shared, so encrypt() and decrypt() both call this before using them.
// On failure they keep their earlier values and the caller must stop.
bool CrpData::setUpKey() {
    const AppSettings& settings = AppSettings::current();
    if (!settings.valid) return false;
    iv = settings.iv;
    auto& s = engine::services();
    key = s.device && !s.device->identifier.empty() ? keyFor(s.device->identifier, settings.fallbackKey)
                                                    : settings.fallbackKey;
    return true;
}

std::string CrpData::encrypt(const std::string& s) {
    if (!setUpKey()) return "";
    std::vector<uint8_t> plain = utf16le(s);
    // PKCS#7: always 1 to 8 bytes, each holding the count.
    size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    // Two ASCII characters are 4 bytes and get four bytes of 4; four characters are 8 bytes and
    // get a whole block of 8. The last byte is thus always a count that decrypt() can read.
    plain.insert(plain.end(), pad, uint8_t(pad));

    des_ctx ctx;
    des_set_key(&ctx, key.data());  // weak keys cannot come from printable identifiers; no check
    // cbc_encrypt overwrites the vector it is given with the last cipher block. The copy keeps iv
    // unchanged, as each line is encrypted on its own.
    std::array<uint8_t, 8> chain = iv;
    std::vector<uint8_t> cipher(plain.size());
    // The cast is needed because des_encrypt takes a des_ctx pointer where nettle's generic cipher
    // type has a void pointer.
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(&des_encrypt), DES_BLOCK_SIZE, chain.data(), plain.size(),
                cipher.data(), plain.data());
    return base64(cipher);
}

std::string CrpData::decrypt(const std::string& s) {
    if (!setUpKey()) return "";
    std::vector<uint8_t> cipher;
    // CBC works on whole blocks only, and the padding check below reads the last byte, so there
    // must be at least one block.
    if (!unbase64(s, cipher) || cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return "";

    des_ctx ctx;
    des_set_key(&ctx, key.data());
    std::array<uint8_t, 8> chain = iv;
    std::vector<uint8_t> plain(cipher.size());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(&des_decrypt), DES_BLOCK_SIZE, chain.data(), cipher.size(),
                plain.data(), cipher.data());

    size_t pad = plain.back();
    // With pad at most 8 and plain at least 8 bytes long, the subtraction below cannot wrap. Every
    // padding byte must then repeat the count, which also turns away most lines made with another
    // key.
    if (pad < 1 || pad > DES_BLOCK_SIZE) return "";
    for (size_t i = plain.size() - pad; i < plain.size(); ++i)
        if (plain[i] != pad) return "";
    plain.resize(plain.size() - pad);
    // An odd byte would decode to U+FFFD, which is above 128 like every other non-record character.
    if (plain.size() % 2 != 0) return "";

    std::string out;
    out.reserve(plain.size() / 2);
    for (size_t i = 0; i < plain.size(); i += 2) {
        unsigned unit = plain[i] | (unsigned(plain[i + 1]) << 8);
        // One unit above 128 drops the whole record instead of returning part of it. The output of
        // RecordText::nameField() is plain ASCII and so passes.
        if (unit > 128) return "";
        // U+0080 is the one accepted unit that needs two bytes in UTF-8; smaller ones are ASCII
        // and go out as a single byte.
        if (unit == 128) {
            out += "\xC2\x80";
        } else {
            out += char(unit);
        }
    }
    return out;
}
