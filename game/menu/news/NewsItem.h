// NewsItem.h -- one item of the news feed, shared by reference between the feed list, the
// selection, the global game state and the content downloader.
#pragma once
#include <string>

struct NewsItem {
    std::string id;  // for a version item, the version name
    std::string type;  // "news", "alarm", "version" or "des"
    std::string platform;  // "android" for the items this program takes
    std::string language;  // "eng" or "rus"
    std::string picture;  // web address, or empty
    std::string video;  // web address, or empty
    std::string link;  // web address opened by the link button, or empty
    std::string namecontent;  // local file name under the content folder, or empty

    bool isload = false;  // the content file is present
    float processload = 0;  // download progress, 0 to 1
    bool loadError = false;  // the last download failed
    bool loadCancel = false;  // the screen waiting for the download has given up
    bool loadProcess = false;  // a download of this item is running
};
