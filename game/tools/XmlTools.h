// XmlTools.h -- reads an XML text resource of the app into a document.
#pragma once
#include <pugixml.hpp>
#include <string>

class XmlTools {
public:
    // Parses the text resource named `xmlFile`. A document that fails to parse is returned as far as
    // it was built, with "Error loading NAME:" and the reason in the log; then "NAME loaded" is logged.
    static pugi::xml_document loadXml(const std::string& xmlFile);
    // The same for text already in memory; `xmlFile` only names it in the log.
    static pugi::xml_document parseXml(const std::string& text, const std::string& xmlFile);
};
