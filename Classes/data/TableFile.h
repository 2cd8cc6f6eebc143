#pragma once

#include <string>

class TiXmlDocument;
class TiXmlElement;

// What every data table shares: reading its file through the engine's search path, parsing it
// as UTF-8 XML, the version rule of the versioned tables, and the record loop.
namespace tablefile {

using ParseFunction = bool (*)(TiXmlElement* root);

// The whole file, found through the search path with the engine's missing-file notice off.
// A missing file is logged once with its name.
bool readFile(const char* fileName, std::string& out);

// The document's first element, or null (logged) when `data` is not a readable XML document.
TiXmlElement* parseRoot(TiXmlDocument& document, const std::string& data, const char* fileName);

// initStatic of a table over text already in memory. Versioned tables read the root's
// "version": with `force` a missing version fails without parsing; without `force` the text is
// parsed only when its version is not lower than the loaded one.
bool loadFromData(const std::string& data, const char* fileName, bool versioned, bool force, int& version,
                  ParseFunction parse);

// initStatic of a table: readFile, then loadFromData. No file: version 0, false.
bool load(const char* fileName, bool versioned, bool force, int& version, ParseFunction parse);

}  // namespace tablefile
