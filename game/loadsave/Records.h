// Records.h -- the var record (progress and settings) and the rating record (local top ten):
// fields joined with "&", built from Balance and read back into it.
#pragma once
#include <string>

struct Records {
    // Fields 0 to 26 hold progress and settings; field 27, added later, the player's name, written
    // only once one was entered. Older builds ignore every field beyond 26, so both kinds of file
    // read everywhere.
    static constexpr int kSettingFields = 27;
    static constexpr int kNameField = 27;
    static constexpr int kVarFields = 28;
    static constexpr int kRatingFields = 20;

    static std::string varRecord();
    // Empty, missing and unconvertible fields keep their current values; so do indices 1, 7,
    // 12, 13 and any beyond 27. A name field that keeps no allowed character is ignored.
    static void readVar(const std::string& record);

    static std::string ratingRecord();
    // A record of any other field count than 20, or with a score that does not convert, changes
    // nothing.
    static void readRating(const std::string& record);
};
