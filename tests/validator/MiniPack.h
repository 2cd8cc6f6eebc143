#pragma once

// A small content pack that is sound in every respect the validator checks: the eight tables
// (45 one- or two-wave levels over five colours, five barbettes, three planes, five props, five
// books), the images and sheets they name, the five armatures with the bones and movements the
// game plays, and a tiny inventory of a few more files. Tests break one thing and look for it.

#include <map>
#include <string>

namespace minipack {

class MiniPack {
public:
    MiniPack();

    // Replaces the one occurrence of `from` in `file` (the test fails when there is not exactly one).
    void replace(const std::string& file, const std::string& from, const std::string& to);
    void remove(const std::string& file);
    void set(const std::string& file, std::string content) { files_[file] = std::move(content); }
    const std::string& content(const std::string& file) const { return files_.at(file); }

    // The inventory the pack is checked against (JSON, as the asset generator's recipe).
    std::string inventory;

    // Writes every file below `dir` (which ends with '/').
    void writeTo(const std::string& dir) const;

private:
    std::map<std::string, std::string> files_;
};

// PNG bytes of a plain image of that size.
std::string pngBytes(int width, int height);

}  // namespace minipack
