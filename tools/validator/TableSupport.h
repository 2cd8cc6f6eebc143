#pragma once

#include <tinyxml.h>

#include <string>

#include "Finding.h"

// Small helpers the table checks share.
namespace contentcheck::support {

// Place of an element: its file, the record's name and the element's line.
Place placeOf(const std::string& file, std::string record, const TiXmlElement* element);

// The child elements of `parent` named `name`, counted.
int countChildren(const TiXmlElement* parent, const char* name);

// What a missing attribute costs: the loader stops at the record.
std::string lossNote(const std::string& file);

// The whole of a regular file; false when there is none at `path`.
bool readWholeFile(const std::string& path, std::string& out);

// A decimal number as a table would write it (no trailing zeros).
std::string decimalText(double value);

// Names that must stay inside the pack: no absolute path and no ".." part.
bool staysInsidePack(const std::string& name);

}  // namespace contentcheck::support
