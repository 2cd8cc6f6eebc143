/*
 * Turns images and text into the bytes of the generated pack and stores them under one shared root
 * folder, which has to be set before the first write. PNGs are encoded into memory first and then
 * take the same route to disk as text, while JPEGs are saved by SDL_image straight to a path.
 * Pixels reach SDL through short-lived surfaces that borrow a caller's buffer, with one mutex
 * around their creation and release. Sprite sheets join both halves: frames are packed into a
 * texture, and their positions are rendered as nested property-list dictionaries.
 */
#include "Output.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Read without a lock by whatever builds a path, so it must be set before threads start writing.
std::string g_root = ".";

std::string fullPath(const std::string& name) { return g_root + "/" + name; }

// Directories that already exist are not an error, and a path with no parent counts as success.
// The error_code overload reports failure through the result instead of throwing.
bool ensureParent(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return !ec;
}

// The surface points into storage and does not copy it, so storage must outlive the surface and
// must not be resized meanwhile. Rows are tightly packed, hence a pitch of width * 4. Returns null
// if SDL cannot create the surface.
SDL_Surface* toSurface(const Image& img, std::vector<std::uint8_t>& storage)
{
    storage = img.toRGBA8();
    std::lock_guard<std::mutex> guard(sdlSurfaceLock());
    return SDL_CreateRGBSurfaceWithFormatFrom(storage.data(), img.width(), img.height(), 32, img.width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// For a surface from toSurface this releases only SDL's header; the pixels stay with the vector
// that holds them.
void freeSurface(SDL_Surface* s)
{
    std::lock_guard<std::mutex> guard(sdlSurfaceLock());
    SDL_FreeSurface(s);
}

// SDL_RWops that appends to a std::string.
struct GrowBuffer {
    std::string* out;
};

// SDL expects the number of objects written, not bytes, so the result is num although size * num
// bytes were appended.
size_t growWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num)
{
    auto* g = static_cast<GrowBuffer*>(ctx->hidden.unknown.data1);
    g->out->append(static_cast<const char*>(ptr), size * num);
    return num;
}

Sint64 growSize(SDL_RWops* ctx)
{
    auto* g = static_cast<GrowBuffer*>(ctx->hidden.unknown.data1);
    return static_cast<Sint64>(g->out->size());
}

// The buffer can only grow, so a seek moves nothing and reports the end as the position. This
// suits a writer that emits its output strictly in sequence.
Sint64 growSeek(SDL_RWops* ctx, Sint64, int) { return growSize(ctx); }
size_t growRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the SDL_RWops; the string it fed belongs to encodePng.
int growClose(SDL_RWops* ctx)
{
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

// A function-local static is built on first use, and C++ makes that thread-safe, so the lock does
// not depend on the initialisation order of other globals.
std::mutex& sdlSurfaceLock()
{
    static std::mutex lock;
    return lock;
}

void setOutputRoot(const std::string& dir) { g_root = dir; }
const std::string& outputRoot() { return g_root; }

bool writeFile(const std::string& name, const std::string& bytes)
{
    const std::string path = fullPath(name);
    if (!ensureParent(path))
        return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// An empty string is the failure signal; writePng relies on it, as a valid PNG is never empty.
std::string encodePng(const Image& img)
{
    std::string out;
    std::vector<std::uint8_t> storage;
    SDL_Surface* s = toSurface(img, storage);
    if (!s)
        return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        freeSurface(s);
        return out;
    }
    // Lives on the stack, which is enough because the save call below closes the stream (last
    // argument 1) before it returns.
    GrowBuffer g{&out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &g;
    rw->write = growWrite;
    rw->read = growRead;
    rw->seek = growSeek;
    rw->size = growSize;
    rw->close = growClose;
    // The surface is already in the PNG writer's byte order, so encoding needs no conversion
    // and runs outside the lock.
    if (IMG_SavePNG_RW(s, rw, 1) != 0)
        out.clear();
    freeSurface(s);
    return out;
}

bool writePng(const std::string& name, const Image& img)
{
    const std::string bytes = encodePng(img);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: cannot encode %s: %s\n", name.c_str(), IMG_GetError());
        return false;
    }
    return writeFile(name, bytes);
}

bool writeJpg(const std::string& name, const Image& img, int quality)
{
    // Backgrounds are opaque; flatten onto black just in case.
    Image flat(img.width(), img.height());
    flat.clear({0, 0, 0, 1});
    composite(flat, img, 0, 0);
    std::vector<std::uint8_t> storage;
    SDL_Surface* s = toSurface(flat, storage);
    if (!s)
        return false;
    SDL_Surface* rgb = nullptr;
    {
        // SDL_FreeSurface is called directly because this mutex is not recursive: freeSurface
        // would try to lock it a second time. The converted surface owns its pixels, so the
        // borrowed one can go at once.
        std::lock_guard<std::mutex> guard(sdlSurfaceLock());
        rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
    }
    if (!rgb)
        return false;
    const std::string path = fullPath(name);
    ensureParent(path);
    const bool ok = IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
    if (!ok)
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", name.c_str(), IMG_GetError());
    freeSurface(rgb);
    return ok;
}

std::string gzipBase64(const std::string& bytes)
{
    z_stream zs{};
    // windowBits 15 + 16 selects the gzip wrapper; deflateSetHeader is not called, so the
    // header carries no name and a zero time.
    if (deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound depends on the settings given to deflateInit2, so it comes after it. The buffer
    // is large enough for a single deflate call to finish the stream.
    std::string packed(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    zs.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&zs, Z_FINISH);
    // total_out is the real compressed length; the unused tail must go before encoding, or it
    // would become part of the Base64.
    packed.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters per started group of three bytes: 10 bytes give 12 / 3 * 4 = 16.
    out.reserve((packed.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes form 24 bits, cut into four 6-bit indexes. The bytes 1F 8B 08 split into 7, 56,
    // 44 and 8, which gives "H4sI".
    for (; i + 2 < packed.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(packed[i]) << 16) | (static_cast<unsigned char>(packed[i + 1]) << 8) |
                           static_cast<unsigned char>(packed[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte yields two characters and "==", two leftover bytes yield three characters
    // and "=".
    if (i < packed.size()) {
        unsigned v = static_cast<unsigned char>(packed[i]) << 16;
        if (i + 1 < packed.size())
            v |= static_cast<unsigned char>(packed[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += (i + 1 < packed.size()) ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again.
std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void PlistDict::string(const std::string& key, const std::string& value) { items_.push_back({key, "<string>" + xmlEscape(value) + "</string>"}); }
void PlistDict::integer(const std::string& key, long value) { items_.push_back({key, "<integer>" + std::to_string(value) + "</integer>"}); }

// Keeps six significant digits: 0.1234567 becomes 0.123457.
void PlistDict::real(const std::string& key, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    items_.push_back({key, std::string("<real>") + buf + "</real>"});
}

void PlistDict::boolean(const std::string& key, bool value) { items_.push_back({key, value ? "<true/>" : "<false/>"}); }
// The nested dictionary is rendered now, so later changes to value have no effect here. The
// leading \x01 marks it for xml(); other values start with '<'.
void PlistDict::dict(const std::string& key, const PlistDict& value) { items_.push_back({key, "\x01" + value.xml(0)}); }

std::string PlistDict::xml(int indent) const
{
    const std::string pad(static_cast<std::size_t>(indent), '\t');
    std::string out = pad + "<dict>\n";
    for (const auto& item : items_) {
        out += pad + "\t<key>" + xmlEscape(item.first) + "</key>\n";
        if (!item.second.empty() && item.second[0] == '\x01') {
            // Nested dictionary: re-indent its lines.
            std::istringstream lines(item.second.substr(1));
            std::string line;
            while (std::getline(lines, line))
                out += pad + "\t" + line + "\n";
        } else {
            out += pad + "\t" + item.second + "\n";
        }
    }
    out += pad + "</dict>\n";
    return out;
}

std::string PlistDict::document() const
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           xml(0) + "</plist>\n";
}

// Frames fill rows from left to right with kPad pixels between them and at the borders. Four 62x62
// frames give area 16384 and width ceil(128 * 1.15) = 148, so two fit per row, at x 2 and 66, and
// the height is 66 + 62 + 2 = 130.
bool writeSheet(const std::string& plistName, const std::string& imageName, const std::vector<Frame>& frames)
{
    constexpr int kPad = 2;
    // Shelf packing in the given order (stable, so the layout never changes between runs).
    long area = 0;
    int maxW = 1;
    for (const Frame& f : frames) {
        area += static_cast<long>(f.image.width() + kPad) * (f.image.height() + kPad);
        maxW = std::max(maxW, f.image.width() + 2 * kPad);
    }
    const int width = std::max(maxW, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.15)));
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kPad, y = kPad, rowH = 0;
    for (const Frame& f : frames) {
        // The width is at least the widest frame plus both margins, so a frame at the start of a
        // row always fits and one wrap is enough.
        if (x + f.image.width() + kPad > width) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        places.push_back({x, y});
        x += f.image.width() + kPad;
        rowH = std::max(rowH, f.image.height());
    }
    const int height = y + rowH + kPad;
    Image tex(width, height);
    PlistDict framesDict;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        composite(tex, f.image, static_cast<float>(places[i].x), static_cast<float>(places[i].y));
        const std::string w = std::to_string(f.image.width()), h = std::to_string(f.image.height());
        PlistDict d;
        // Frames are stored untrimmed and unrotated, so the offset is zero and the source size
        // equals the packed size.
        d.string("frame", "{{" + std::to_string(places[i].x) + "," + std::to_string(places[i].y) + "},{" + w + "," + h + "}}");
        d.string("offset", "{0,0}");
        d.boolean("rotated", false);
        d.string("sourceColorRect", "{{0,0},{" + w + "," + h + "}}");
        d.string("sourceSize", "{" + w + "," + h + "}");
        // Each name becomes a key of the frames dictionary, so names have to be unique within a
        // sheet.
        framesDict.dict(f.name, d);
    }
    PlistDict meta;
    meta.integer("format", 2);
    meta.string("realTextureFileName", imageName);
    meta.string("size", "{" + std::to_string(width) + "," + std::to_string(height) + "}");
    meta.string("textureFileName", imageName);
    PlistDict root;
    root.dict("frames", framesDict);
    root.dict("metadata", meta);
    // The image goes first; if it fails, no property list is written that would point to a missing
    // texture.
    return writePng(imageName, tex) && writeFile(plistName, root.document());
}

}  // namespace assetgen
