#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// The one entry through which outside XML reaches TinyXML, and the one nesting limit every reader
// of outside XML and JSON applies before it recurses.
namespace engine {

// No table, sheet, particle file, settings file or armature document of any real tool nests past
// a dozen levels; a document deeper than this is damaged or hostile. TinyXML parses and frees
// elements recursively, so the check has to come before the parse.
constexpr int kMaxDocumentNesting = 64;

enum class XmlEncoding { Utf8, Legacy };

// A text that content gives (a level name, a line of a dialog) is never longer than this: no
// screen shows more (the default pack's longest is some 200 bytes), and what is drawn, measured
// and wrapped stays bounded however long the file makes it.
constexpr std::size_t kMaxContentTextBytes = 2048;

// Cuts `text` to at most `maxBytes` at a character boundary (never inside a UTF-8 sequence).
// True when it was cut.
bool capUtf8Text(std::string& text, std::size_t maxBytes = kMaxContentTextBytes);

// The '>' that ends the start tag beginning at `open` ('<'), stepping over quoted attribute
// values; npos when the text ends first.
std::size_t startTagEnd(const std::string& text, std::size_t open);

// Whether no element of `text` lies deeper than `limit`. Comments, CDATA sections, declarations
// and quoted attribute values are skipped, so a '<' inside them does not count.
bool xmlNestingWithin(const std::string& text, int limit = kMaxDocumentNesting);

// Whether no array or object of the JSON `text` lies deeper than `limit` (brackets inside strings
// do not count).
bool jsonNestingWithin(const std::string& text, int limit = kMaxDocumentNesting);

// Parses outside text into `document`. Refuses nesting past kMaxDocumentNesting without parsing,
// and hands TinyXML a zero-padded copy: it steps over a whole UTF-8 sequence even when the text
// ends inside one, landing up to three bytes past the terminator. On failure `error` says why
// (TinyXML's own description, or the nesting) and `document` may hold TinyXML's error position.
bool parseOutsideXml(TiXmlDocument& document, const std::string& text, XmlEncoding encoding, std::string& error);

}  // namespace engine
