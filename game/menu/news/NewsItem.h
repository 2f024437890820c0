// NewsItem.h -- one item of the news feed, shared by the feed list, the selection and the
// downloader, which reports on it through the load flags.
#pragma once
#include <string>

struct NewsItem {
    std::string id;        // for a version item, the version name
    std::string type;      // "news", "alarm", "version" or "des"
    std::string platform;
    std::string language;  // "eng" or "rus"
    std::string picture;   // web addresses, or empty
    std::string video;
    std::string link;
    std::string namecontent;  // local file name of the picture or video

    bool isload = false;       // the content file is present
    float processload = 0;     // download progress 0..1
    bool loadError = false;    // the last download failed
    bool loadCancel = false;   // the screen waiting for it gave up
    bool loadProcess = false;  // a download is running
};
