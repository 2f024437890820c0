// Untrusted.h -- shared by every reader of files and lines from outside the program: reading under a
// size cap, quoting a short piece of the offending text in a message, and number conversions that
// refuse what does not fit instead of casting it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kMiB = size_t(1) << 20;
constexpr size_t kKiB = size_t(1) << 10;
// A message shows at most this much of the text it complains about.
constexpr size_t kMaxQuotedBytes = 200;

// The text between two marks, control bytes as \xHH; beyond kMaxQuotedBytes it is cut (at a
// character boundary) and followed by "... (N bytes)".
std::string quotedExcerpt(std::string_view text, char mark = '"');

// "16 MiB", "64 KiB", "300 bytes": how the caps are named in messages.
std::string sizeText(size_t bytes);

// The whole file when it holds at most maxBytes; otherwise nothing, and error says why in words
// that follow the file's name: "cannot be read", "is larger than 16 MiB (20971520 bytes)".
std::optional<std::string> readFileCapped(const std::filesystem::path& file, size_t maxBytes, std::string& error);

// The value truncated towards zero, when it is finite and the result fits an int.
std::optional<int> truncatedInt(double value);
// The value when it is a whole number that fits an int.
std::optional<int> wholeInt(double value);

}  // namespace engine
