// SaveNotice.cpp -- copies of unreadable saves, and the notice text.
#include "game/loadsave/SaveNotice.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"

namespace fs = std::filesystem;

namespace {
// Sets copies of unreadable saves aside and words the notice about them. keepUnreadable raises
// unreadable_ and lists the copies in kept; pending and text combine these with the state of the
// data folder's claim. All of this state is static and lasts for the run, and once dismissed_ is
// set pending stays false until reset. The tag both names new copies and finds earlier ones, so
// after a change of it old copies would no longer be compared or cleared away.
constexpr const char* kAsideTag = ".unreadable-";

// One section of a texts file: the lines after "[section]" up to the next section.
std::string section(const std::string& file, const std::string& name) {
    // Without a resource service the file is read through a temporary Resources on the default
    // root, so the notice does not depend on that service.
    std::optional<std::string> text = engine::services().resources
                                          ? engine::resources().file(file)
                                          : engine::Resources(engine::Resources::defaultRoot()).file(file);
    if (!text) return "";
    const std::string head = "\n[" + name + "]\n";
    // The newline put in front lets a heading on the very first line match too. Positions found
    // this way are one too high for the text itself, hence the -1 below: in "[a]\nhi" the heading
    // matches at 0, is 5 characters long, and the body starts at 4.
    size_t at = ("\n" + *text).find(head);
    if (at == std::string::npos) return "";
    size_t start = at + head.size() - 1;
    size_t end = text->find("\n[", start);
    std::string body = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ')) body.pop_back();
    while (!body.empty() && body.front() == '\n') body.erase(body.begin());
    return body;
}

// A missing Russian file or section falls back to English; if that is missing too, the result is
// empty.
std::string localText(const std::string& name) {
    auto& s = engine::services();
    const bool russian = s.device && s.device->systemLanguage == "Russian";
    std::string t = russian ? section("texts/rus.txt", name) : "";
    return t.empty() ? section("texts/eng.txt", name) : t;
}

// The search goes on behind the inserted text, so a replacement that itself contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// The earlier copies of `name`, oldest first (the time in the name sorts as text).
std::vector<std::string> copiesOf(const engine::AppData& data, const std::string& name) {
    std::vector<std::string> out;
    const fs::path file = data.folder() / name;
    const std::string prefix = file.filename().string() + kAsideTag;
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be read ends the walk, and whatever
    // was found so far is returned.
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// Second 0 gives "<name>.unreadable-19700101T000000Z". Fixed-width UTC fields, largest unit first,
// are what let copiesOf sort by age as plain text.
std::string SaveNotice::asideName(const std::string& name, long long unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return name + kAsideTag + stamp;
}

void SaveNotice::keepUnreadable(const std::string& name) {
    auto& data = engine::appData();
    auto bytes = data.readAllBytes(name);
    // A missing or empty file holds nothing to keep, so it raises no notice either.
    if (!bytes || bytes->empty()) return;
    unreadable_ = true;
    // copiesOf returns bare file names; this folder part makes them paths relative to the data
    // folder again.
    const fs::path dir = fs::path(name).parent_path();
    auto copies = copiesOf(data, name);
    // A start that finds the same unreadable file again (nothing wrote over it) keeps no second copy.
    if (!copies.empty()) {
        const std::string last = (dir / copies.back()).string();
        // Only the newest copy is compared. When it matches, its path still goes into kept, so the
        // notice can say where it is.
        if (data.readAllBytes(last) == bytes) {
            kept.push_back(fs::absolute(data.folder() / last).string());
            engine::Log::warning("the saved progress in " + name + " could not be read; it is kept in " + kept.back());
            return;
        }
    }
    // unreadable_ is already set here, so the notice appears although no copy was made.
    if (!data.writable()) {
        engine::Log::warning("the saved progress in " + name + " could not be read; it stays as it is");
        return;
    }
    std::string aside = asideName(name, (long long)std::time(nullptr));
    // A second copy within the same second gets "-2", the next "-3" and so on, until the name is
    // free both on disk and in the list.
    for (int n = 2; data.exists(aside) || std::count(copies.begin(), copies.end(), fs::path(aside).filename().string());
         ++n)
        aside = asideName(name, (long long)std::time(nullptr)) + "-" + std::to_string(n);
    const std::string full = fs::absolute(data.folder() / aside).string();
    // The callback owns its copy of the path, so it stays valid whenever it runs. The path enters
    // kept without waiting for the result.
    data.writeBytes(aside, *bytes, [full](bool ok) {
        if (!ok) engine::Log::error("could not keep a copy of an unreadable save in " + full);
    });
    kept.push_back(full);
    engine::Log::warning("the saved progress in " + name +
                         " could not be read (damaged, or saved on another device); it is kept in " + full);
    // `copies` does not include the new one. With three earlier copies only the oldest goes,
    // leaving two and the new one; with two nothing is removed.
    for (size_t i = 0; i + kKeptCopies <= copies.size(); ++i) data.remove((dir / copies[i]).string());
}

bool SaveNotice::pending() {
    if (dismissed_) return false;
    auto& s = engine::services();
    const bool folderTrouble = s.appData && (s.appData->claimed() == engine::AppData::Claim::Busy ||
                                             s.appData->claimed() == engine::AppData::Claim::Unusable);
    return unreadable_ || folderTrouble;
}

std::string SaveNotice::text() {
    std::vector<std::string> parts;
    auto& s = engine::services();
    if (unreadable_) {
        std::string t = localText("notice unreadable save");
        std::string where;
        for (auto& k : kept) where += (where.empty() ? "" : "\n") + k;
        replaceAll(t, "{copy}", where);
        parts.push_back(t);
    }
    // A claim that is neither Busy nor Unusable leaves the text empty, and then no part is added.
    if (s.appData) {
        std::string t;
        if (s.appData->claimed() == engine::AppData::Claim::Busy) t = localText("notice another copy");
        if (s.appData->claimed() == engine::AppData::Claim::Unusable) t = localText("notice data folder");
        replaceAll(t, "{folder}", s.appData->folder().string());
        if (!t.empty()) parts.push_back(t);
    }
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "\n\n") + p;
    return out;
}

void SaveNotice::reset() {
    kept.clear();
    dismissed_ = false;
    unreadable_ = false;
}
