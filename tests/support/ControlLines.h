// ControlLines.h -- control lines for tests: the shipped default with some fields replaced.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/control/custom/DefaultControl.h"

namespace testing_support {

// The default line with some fields replaced: {field, text}.
inline std::string defaultControlLineWith(const std::vector<std::pair<int, std::string>>& changes) {
    std::vector<std::string> fields;
    const std::string line = DefaultControl::kLine;
    for (size_t start = 0;;) {
        size_t amp = line.find('&', start);
        fields.push_back(line.substr(start, amp == std::string::npos ? amp : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    for (auto& [field, text] : changes) fields[size_t(field)] = text;
    std::string out;
    for (auto& f : fields) out += (out.empty() ? "" : "&") + f;
    return out;
}

}  // namespace testing_support
