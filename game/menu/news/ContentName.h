// ContentName.h -- the local file name of a content address from the feed.
// The last "/"-part of the address becomes a file under the content folder, so anything but a
// plain name (traversal, separators, escapes, device names, control characters) is swapped for a
// name made from a hash of the whole address. Two addresses ending in the same plain name share
// one file; a hashed name keeps the extension when that is plain too, so players still know the type.
#pragma once
#include <string>

namespace content_name {

constexpr size_t kMaxBytes = 100;
// The downloader's working folder inside the content folder: never a content name.
constexpr const char* kTempFolder = "tmpMB";

// The part of `address` after its last "/" (all of it when there is none).
std::string lastPart(const std::string& address);
// Letters, digits, ".", "_" and "-" only, 1 to kMaxBytes bytes, no leading or trailing dot, not a
// device name of any system (CON, NUL, COM1...) and not the working folder.
bool isSafe(const std::string& name);
// lastPart(address) when safe, else "n" + 32 hexadecimal digits of its SHA-256 + a plain extension.
// Empty for an empty address.
std::string forAddress(const std::string& address);

}  // namespace content_name
