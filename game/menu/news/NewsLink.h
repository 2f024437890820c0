// NewsLink.h -- addresses from the feed that may be opened: https with a host, nothing else.
#pragma once
#include <string>

namespace news {

// https:// with a host, and whatever the browser service takes besides (length, no spaces or
// control characters).
bool linkAcceptable(const std::string& url);
// Opens the address when it is acceptable; otherwise logs it and opens nothing.
bool openLink(const std::string& url, const char* from);

}  // namespace news
