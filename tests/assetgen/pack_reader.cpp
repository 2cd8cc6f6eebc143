/*
 * Takes the files of a content pack apart just far enough for tests to check them, independently
 * of the engine's own loaders. Files are read whole into byte strings, and the other functions
 * work on those strings, so a test can pass the result of one straight to the next, as with Base64
 * text that is decoded, unzipped and then measured as an image. Bad input is reported through
 * empty results or flags and not by exceptions. The byte readers do not check bounds; their
 * callers test the length first.
 */
#include "pack_reader.h"

#include <tinyxml.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace packtest {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return static_cast<bool>(f);
}

namespace {

// Big-endian, as in PNG. The caller must make sure that at + 3 is inside the string. The casts
// through unsigned char matter where char is signed: a byte such as 0xFF would otherwise widen to
// a negative number and spoil the higher bits.
unsigned be32(const std::string& b, std::size_t at)
{
    return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 24) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 8) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 3]));
}

unsigned be16(const std::string& b, std::size_t at)
{
    return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1]));
}

// Little-endian, as in WAV: the bytes 22 56 00 00 give 0x5622, which is 22050.
unsigned le32(const std::string& b, std::size_t at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 16) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 3])) << 24);
}

unsigned le16(const std::string& b, std::size_t at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}

// Turns nested dicts into one map with slash-separated paths. In a plist a key element comes
// before its value, so key carries over to the next element: a dict "metadata" holding "format"
// gives metadata/format. Booleans store their tag name, a repeated path keeps the last value, and
// arrays are not descended into.
void flatten(const TiXmlElement* dict, const std::string& prefix, std::map<std::string, std::string>& out)
{
    std::string key;
    for (const TiXmlElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        if (tag == "key") {
            key = e->GetText() ? e->GetText() : "";
            continue;
        }
        const std::string path = prefix.empty() ? key : prefix + "/" + key;
        if (tag == "dict")
            flatten(e, path, out);
        else if (tag == "true" || tag == "false")
            out[path] = tag;
        else
            out[path] = e->GetText() ? e->GetText() : "";
    }
}

}  // namespace

bool imageSize(const std::string& bytes, int& w, int& h)
{
    // IHDR is the first chunk of a PNG, so width and height sit at fixed offsets 16 and 20. The
    // length test covers the last byte read, at 23.
    if (bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        w = static_cast<int>(be32(bytes, 16));
        h = static_cast<int>(be32(bytes, 20));
        return true;
    }
    if (bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8) {
        // JPEG has no fixed place for the size, so step from segment to segment, starting after
        // the two-byte start marker.
        std::size_t at = 2;
        while (at + 9 < bytes.size()) {
            if (static_cast<unsigned char>(bytes[at]) != 0xFF)
                return false;
            const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
            const unsigned len = be16(bytes, at + 2);
            // The baseline, extended and progressive frame headers hold the size, height before
            // width, after the length and one precision byte.
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
                h = static_cast<int>(be16(bytes, at + 5));
                w = static_cast<int>(be16(bytes, at + 7));
                return true;
            }
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 is followed by one at 20. Even a length of 0 moves forward, so the loop ends.
            at += 2 + len;
        }
    }
    return false;
}

std::map<std::string, std::string> plistValues(const std::string& xml, bool* ok)
{
    std::map<std::string, std::string> out;
    TiXmlDocument doc;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* plist = doc.RootElement();
    const TiXmlElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    // The flag is optional. The map can still hold entries when it is false, so callers who care
    // must look at it.
    if (ok)
        *ok = !doc.Error() && plist && std::string(plist->Value()) == "plist" && dict;
    if (dict)
        flatten(dict, "", out);
    return out;
}

std::vector<std::string> sheetFrames(const std::string& xml)
{
    std::vector<std::string> names;
    TiXmlDocument doc;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* plist = doc.RootElement();
    const TiXmlElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root)
        return names;
    std::string key;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) == "key") {
            key = e->GetText() ? e->GetText() : "";
        } else if (key == "frames" && std::string(e->Value()) == "dict") {
            // Only the direct key children are frame names; keys inside a frame's own dict are not
            // visited.
            for (const TiXmlElement* f = e->FirstChildElement("key"); f; f = f->NextSiblingElement("key"))
                names.push_back(f->GetText() ? f->GetText() : "");
        }
    }
    return names;
}

// Accepts only the plain layout with a 44-byte header, where "data" directly follows a 16-byte
// format chunk.
Wav wavInfo(const std::string& b)
{
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 || b.compare(12, 4, "fmt ") != 0)
        return w;
    if (le16(b, 20) != 1)  // PCM
        return w;
    w.channels = static_cast<int>(le16(b, 22));
    w.rate = static_cast<int>(le32(b, 24));
    w.bits = static_cast<int>(le16(b, 34));
    if (b.compare(36, 4, "data") != 0)
        return w;
    w.dataBytes = le32(b, 40);
    // Both size fields must match the real length: with 1000 data bytes the file has 1044 bytes
    // and the RIFF field says 1036.
    w.ok = w.dataBytes + 44 == b.size() && le32(b, 4) + 8 == b.size();
    if (w.rate > 0 && w.channels > 0 && w.bits > 0)
        w.seconds = static_cast<double>(w.dataBytes) / (w.rate * w.channels * (w.bits / 8));
    return w;
}

std::string base64Decode(const std::string& text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        // Skips padding, line breaks and any other character outside the alphabet.
        if (v < 0)
            continue;
        // Six bits come in per character and eight go out per byte. For "TW" the values 19 and 22
        // make 1238 in 12 bits; shifting off the 4 spare bits gives 77, 'M'. Leftover bits at the
        // end are dropped.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    return out;
}

std::string gunzip(const std::string& bytes)
{
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib expect a gzip wrapper instead of its own.
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return {};
    std::string out;
    char buf[65536];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    // Runs until the stream ends or inflate reports an error. Cut-off input ends it too, since a
    // call that can make no progress returns Z_BUF_ERROR.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
    }
    inflateEnd(&zs);
    // Partial output is discarded unless the end of the stream was reached.
    return rc == Z_STREAM_END ? out : std::string();
}

}  // namespace packtest
