/*
 * Turns a JSON recipe into a folder of generated images, sprite sheets, rigs, particle files and
 * sounds. The recipe sections are first turned into a Plan, which checks the entries and collects
 * one Job per output or group of outputs; nothing is drawn if the plan holds errors. A pool of
 * threads then runs the jobs, and each job writes its own files and notes them in tables shared
 * under one lock. After the threads have joined, files left from the previous run are deleted, and
 * only then is the manifest replaced, because the deletion reads the old one. Jobs keep pointers
 * into the parsed recipe, so it must stay alive and unchanged until they are done.
 */
#include "Generator.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Armature.h"
#include "Audio.h"
#include "Canvas.h"
#include "Mock.h"
#include "Output.h"
#include "Recipe.h"
#include "Text.h"

namespace assetgen {

namespace {

// Lives in the output folder, one line per file: the name alone, or the name followed by width and
// height. It is read back by removeStale and writeBaseline, so a change of format must reach both.
const char* kManifest = ".assets-manifest";

// One unit of work for the thread pool. Cost is a relative weight, roughly the pixels to paint,
// and only decides the order in which jobs start; run returns false when its output could not be
// made.
struct Job {
    std::string label;
    double cost = 1.0;
    std::function<bool()> run;
};

// What the run wrote: file name and, for images, the pixel size.
struct Written {
    // Zero means the file has no pixel size, as with sounds or plists, and the manifest then
    // leaves the numbers out. A width of -1 marks a sheet texture whose size is not known where it
    // is recorded; writeBaseline looks it up in the PNG itself.
    int w = 0, h = 0;
};

// Guards g_written and g_previews, which the jobs fill from several threads. It is not recursive,
// so code that holds it must not call recordFile or recordPreview.
std::mutex g_outLock;
// Ordered by name, so the manifest comes out in the same order whichever thread finishes first.
std::map<std::string, Written> g_written;
std::map<std::string, Image> g_previews;
// This flag and the filter below are read by the workers without a lock. That works because
// runGenerator sets them before any thread starts and nothing changes them afterwards.
bool g_keepPreviews = false;
std::string g_previewFilter;

// Called once a write has succeeded, so the manifest lists files that were really written.
void recordFile(const std::string& name, int w = 0, int h = 0)
{
    std::lock_guard<std::mutex> guard(g_outLock);
    g_written[name] = {w, h};
}

// Scales the image so that its longer side is at most maxSide, and never enlarges it, since the
// factor is capped at 1. With maxSide 256, a 1024 by 512 image gets factor 0.25 and becomes 256 by
// 128.
Image thumbnail(const Image& img, int maxSide)
{
    const float k = std::min(1.f, static_cast<float>(maxSide) / static_cast<float>(std::max(img.width(), img.height())));
    // The lower bound of 1 matters for very thin images: 4096 by 4 at factor 0.0625 would give a
    // height of 0.25, which truncates to 0.
    return resized(img, std::max(1, static_cast<int>(static_cast<float>(img.width()) * k)),
                   std::max(1, static_cast<int>(static_cast<float>(img.height()) * k)));
}

void recordPreview(const std::string& name, const Image& img)
{
    if (!g_keepPreviews || img.empty())
        return;
    // The filter is a plain substring test on the name; an empty filter keeps everything.
    if (!g_previewFilter.empty() && name.find(g_previewFilter) == std::string::npos)
        return;
    // Scaling happens before the lock is taken, so threads don't wait for each other's resizing.
    // Storing only the small copy also keeps memory use low over a long recipe.
    Image t = thumbnail(img, 256);
    std::lock_guard<std::mutex> guard(g_outLock);
    g_previews[name] = std::move(t);
}

// The test is case sensitive and wants at least one character before the extension, so "a.jpg"
// passes while "a.JPG" and ".jpg" are treated as PNG.
bool isJpg(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0; }

// The extension of the name picks the format. The preview is kept even if the write fails, while
// the manifest entry is not.
bool saveImage(const std::string& name, const Image& img)
{
    const bool ok = isJpg(name) ? writeJpg(name, img) : writePng(name, img);
    if (ok)
        recordFile(name, img.width(), img.height());
    recordPreview(name, img);
    return ok;
}

// Despite its name it also carries binary data: addSound passes WAV bytes through it. The file is
// recorded without a size.
bool saveText(const std::string& name, const std::string& text)
{
    const bool ok = writeFile(name, text);
    if (ok)
        recordFile(name);
    return ok;
}

// Returns an empty string when the file can't be opened, so callers can't tell a missing file from
// an empty one and treat both alike. Binary mode keeps the bytes unchanged, which the PNG header
// lookup needs.
std::string readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Accepts sizes from 1 to 4096 on each side. On false, w and h must not be relied on.
bool sizeOf(const Json& e, int& w, int& h)
{
    if (!jpair(e, "size", w, h))
        return false;
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// Entries whose name holds "%d" and that carry "range": [first, last] stand for a series.
std::vector<std::pair<std::string, int>> expandNames(const Json& e)
{
    std::vector<std::pair<std::string, int>> out;
    const std::string name = jstr(e, "name");
    int a = 0, b = 0;
    // Both ends of the range count: "star_%d.png" with [1, 3] gives three names, paired with the
    // indexes 1, 2 and 3. A range whose first number is larger than its last gives no names at
    // all.
    if (name.find("%d") != std::string::npos && jpair(e, "range", a, b)) {
        for (int i = a; i <= b; ++i)
            out.push_back({formatName(name, i), i});
    } else {
        // A single file still gets an index, 0 unless the entry sets one, so a painter can read
        // its arguments the same way in both cases.
        out.push_back({name, jint(e, "index", 0)});
    }
    return out;
}

// Collects jobs and errors without painting anything. The add methods report a problem and mostly
// carry on, so that one run shows as many recipe mistakes as possible; a job queued for a faulty
// entry does no harm because runGenerator stops when errors is not empty.
class Plan {
public:
    std::vector<Job> jobs;
    std::vector<std::string> errors;
    // All output names claimed so far. Besides catching duplicates, this set is what the list
    // option prints and what removeStale takes as the files to keep.
    std::set<std::string> names;

    // Two jobs writing the same file would race with each other, so a repeated name is an error,
    // even across sections.
    void claim(const std::string& name)
    {
        if (!names.insert(name).second)
            errors.push_back("file listed twice: " + name);
    }

    void addImage(const Json& e, const std::string& section)
    {
        int w = 0, h = 0;
        const std::string painter = jstr(e, "paint");
        if (!sizeOf(e, w, h))
            errors.push_back(section + ": bad size for " + jstr(e, "name", "?"));
        if (painterRegistry().count(painter) == 0)
            errors.push_back(section + ": unknown painter '" + painter + "' for " + jstr(e, "name", "?"));
        for (const auto& item : expandNames(e)) {
            claim(item.first);
            const std::string name = item.first;
            const int index = item.second;
            // The closure keeps a pointer to the entry rather than a copy of the JSON. The entry
            // belongs to the recipe in runGenerator, which outlives the jobs. The other values are
            // captured by copy because they end with this loop.
            const Json* entry = &e;
            // Each name of a series becomes a separate job, so its images can be painted in
            // parallel. The cast to double comes first so that the product is not computed in int.
            jobs.push_back({name, static_cast<double>(w) * h, [entry, name, index, painter, w, h]() {
                                Image img(w, h);
                                paintImage(painter, img, Args(*entry, index));
                                return saveImage(name, img);
                            }});
        }
    }

    // An atlas is one image with count cells side by side. With a cell of 20 by 30 and the default
    // count of 10, the image is 200 by 30, and the "digits" painter fills it in one call.
    void addAtlas(const Json& e)
    {
        int cw = 0, ch = 0;
        if (!jpair(e, "cell", cw, ch) || cw <= 0 || ch <= 0) {
            errors.push_back("atlas without cell size: " + jstr(e, "name", "?"));
            return;
        }
        const int count = jint(e, "count", 10);
        const std::string name = jstr(e, "name");
        claim(name);
        const Json* entry = &e;
        jobs.push_back({name, static_cast<double>(cw) * ch * count, [entry, name, cw, ch, count]() {
                            Image img(cw * count, ch);
                            paintImage("digits", img, Args(*entry, 0));
                            return saveImage(name, img);
                        }});
    }

    // A sheet is one job that writes two files, the plist and its texture. Only those two names
    // are claimed; the frame names live inside the sheet and may repeat names used elsewhere.
    void addSheet(const Json& e)
    {
        const std::string plist = jstr(e, "name");
        const std::string image = jstr(e, "image");
        claim(plist);
        claim(image);
        double cost = 0;
        const Json* framesList = jfind(e, "frames");
        if (!framesList || !framesList->is_array()) {
            errors.push_back("sheet without frames: " + plist);
            return;
        }
        for (const Json& f : *framesList) {
            int w = 0, h = 0;
            if (!sizeOf(f, w, h))
                errors.push_back("sheet " + plist + ": bad frame size for " + jstr(f, "name", "?"));
            if (painterRegistry().count(jstr(f, "paint")) == 0)
                errors.push_back("sheet " + plist + ": unknown painter '" + jstr(f, "paint") + "'");
            // A frame entry can stand for a series, so its area counts once per expanded name: 64
            // by 64 with a range of [1, 4] adds 16384.
            cost += static_cast<double>(w) * h * static_cast<double>(expandNames(f).size());
        }
        jobs.push_back({plist, cost, [framesList, plist, image]() {
                            std::vector<Frame> frames;
                            for (const Json& f : *framesList) {
                                int w = 0, h = 0;
                                // The result is not tested here because the planning loop has
                                // already rejected bad sizes, and the run would not have got this
                                // far.
                                sizeOf(f, w, h);
                                const std::string painter = jstr(f, "paint");
                                for (const auto& item : expandNames(f)) {
                                    Image img(w, h);
                                    paintImage(painter, img, Args(f, item.second));
                                    // The preview has to be taken before the image is moved into
                                    // frames on the next line, which leaves img without its
                                    // pixels.
                                    recordPreview(item.first, img);
                                    frames.push_back({item.first, std::move(img)});
                                }
                            }
                            const bool ok = writeSheet(plist, image, frames);
                            if (ok) {
                                recordFile(plist);
                                // The texture's size is settled inside writeSheet and isn't
                                // returned, so -1 is recorded in its place.
                                recordFile(image, -1, -1);
                            }
                            return ok;
                        }});
    }

    // One job builds the rig and writes three files: the config, the texture and its plist. The
    // rig name is checked now, but its contents can only be checked in the job, once the rig has
    // been built.
    void addArmature(const Json& e)
    {
        const std::string config = jstr(e, "name");
        const std::string image = jstr(e, "image");
        const std::string plist = jstr(e, "plist");
        const std::string rigName = jstr(e, "rig");
        claim(config);
        claim(image);
        claim(plist);
        if (rigRegistry().count(rigName) == 0) {
            errors.push_back("armature " + config + ": unknown rig '" + rigName + "'");
            return;
        }
        const Json* entry = &e;
        // The fixed cost ranks a rig like an image of about 632 by 632 pixels.
        jobs.push_back({config, 400000.0, [entry, config, image, plist, rigName]() {
                            const Rig rig = rigRegistry()[rigName](Args(*entry, 0));
                            if (!checkRig(*entry, rig))
                                return false;
                            // The game creates each armature by its file's name: "Hostage.ExportJson"
                            // holds the armature and animation "Hostage".
                            Rig exported = rig;
                            exported.name = config.substr(0, config.rfind('.'));
                            // The sheet is written first, and if that fails the config is not
                            // written. None of the three files is recorded unless both steps
                            // succeed.
                            const bool ok = writeSheet(plist, image, rigFrames(rig)) &&
                                            writeFile(config, exportJson(exported, image, plist).dump(1, '\t'));
                            if (ok) {
                                recordFile(config);
                                recordFile(plist);
                                recordFile(image, -1, -1);
                            }
                            // Posing every movement is extra work that recordPreview would only
                            // throw away, so it is skipped unless a contact sheet was asked for.
                            // Each movement is shown a third of the way through its duration.
                            if (g_keepPreviews) {
                                std::map<std::string, Col> tints;
                                // Bones the recipe lists as "tinted" are shown in one fixed light
                                // blue. The tint affects the preview only, not the exported files.
                                for (const std::string& b : Args(*entry, 0).strs("tinted"))
                                    tints[b] = hex(0x59c2ff);
                                for (const Movement& m : rig.movements)
                                    recordPreview(config + ":" + m.name, renderPose(rig, m.name, m.duration / 3, 1.f, tints));
                            }
                            return ok;
                        }});
    }

    // The rig must offer every bone and movement the recipe names, in the recipe's order.
    static bool checkRig(const Json& e, const Rig& rig)
    {
        bool ok = true;
        Args a(e, 0);
        for (const std::string& b : a.strs("bones")) {
            bool found = false;
            for (const Bone& bone : rig.bones)
                found = found || bone.name == b;
            if (!found) {
                std::fprintf(stderr, "assetgen: rig %s lacks bone %s\n", rig.name.c_str(), b.c_str());
                ok = false;
            }
        }
        // Where the game puts the armature's origin in its box, and the box's aspect: the
        // first movement's first frame must fill the box with the origin at that point.
        std::vector<float> origin = a.nums("origin"), boxSize = a.nums("boxSize");
        // The fit is checked only when the recipe gives both pairs and the rig has a movement to
        // pose.
        if (origin.size() == 2 && boxSize.size() == 2 && !rig.movements.empty()) {
            const Box b = poseBounds(rig, rig.movements.front().name, 0);
            const float bw = b.x1 - b.x0, bh = b.y1 - b.y0;
            // Turns the origin, which is 0,0 in rig space, into a fraction of the bounds. Bounds
            // of -50..50 by -20..80 give (0.5, 0.2) and an aspect of 1.
            const float fx = -b.x0 / bw, fy = -b.y0 / bh;
            const float aspect = bw / bh, want = boxSize[0] / boxSize[1];
            // The origin may be off by 0.03 of the box on each axis, an absolute difference, while
            // the aspect may differ by 6 percent of the wanted value. An aspect of 1.05 passes
            // against 1.0, and 1.07 does not.
            if (std::fabs(fx - origin[0]) > 0.03f || std::fabs(fy - origin[1]) > 0.03f || std::fabs(aspect - want) / want > 0.06f) {
                std::fprintf(stderr,
                             "assetgen: rig %s does not fit its box: bounds %.1f..%.1f x %.1f..%.1f put the origin at (%.3f, %.3f) with aspect %.3f, "
                             "the game expects (%.3f, %.3f) and %.3f\n",
                             rig.name.c_str(), b.x0, b.x1, b.y0, b.y1, fx, fy, aspect, origin[0], origin[1], want);
                ok = false;
            }
        }
        const Json* moves = jfind(e, "movements");
        if (moves && moves->is_array()) {
            std::size_t i = 0;
            for (const Json& m : *moves) {
                const std::string n = jstr(m, "name");
                // The rig's movement at this position must carry this name; a rig that runs out of
                // movements fails too. Further movements after the listed ones are accepted.
                if (i >= rig.movements.size() || rig.movements[i].name != n) {
                    std::fprintf(stderr, "assetgen: rig %s: movement %zu should be %s\n", rig.name.c_str(), i, n.c_str());
                    ok = false;
                }
                ++i;
            }
        }
        return ok;
    }

    // Writes a particle plist that carries its texture inside it, so no separate image file is
    // produced.
    void addParticle(const Json& e)
    {
        const std::string name = jstr(e, "name");
        claim(name);
        const Json* entry = &e;
        jobs.push_back({name, 5000.0, [entry, name]() {
                            const Json& j = *entry;
                            int w = 32, h = 32;
                            jpair(j, "textureSize", w, h);
                            Image tex(w, h);
                            paintImage(jstr(j, "texturePaint", "particle_blob"), tex, Args(j, 0));
                            PlistDict d;
                            const Json* params = jfind(j, "params");
                            if (params && params->is_object())
                                for (auto it = params->begin(); it != params->end(); ++it) {
                                    const std::string key = it.key();
                                    // The value's JSON type decides how it is written, except for
                                    // the three keys below, which are written as integers. Without
                                    // that case they would go out as reals like the other numbers.
                                    // Values that are neither strings nor numbers are left out.
                                    if (const auto* s = it->get_ptr<const Json::string_t*>())
                                        d.string(key, *s);
                                    else if (key == "emitterType" || key == "blendFuncSource" || key == "blendFuncDestination")
                                        d.integer(key, static_cast<long>(jvalue(*it)));
                                    else if (it->is_number())
                                        d.real(key, jvalue(*it));
                                }
                            d.string("textureFileName", jstr(j, "texture"));
                            // The texture is encoded as PNG in memory, then gzipped and turned
                            // into base64 text so that it can sit in the plist as a string.
                            d.string("textureImageData", gzipBase64(encodePng(tex)));
                            recordPreview(name, tex);
                            return saveText(name, d.document());
                        }});
    }

    // Effects and music share one job and differ only in the synth called. An unknown synth shows
    // up when the job runs, not while planning, because the synth call itself reports it.
    void addSound(const Json& e, bool isMusic)
    {
        const std::string name = jstr(e, "name");
        claim(name);
        const Json* entry = &e;
        jobs.push_back({name, 300000.0, [entry, name, isMusic]() {
                            std::vector<float> samples;
                            const Args a(*entry, 0);
                            const bool ok = isMusic ? synthMusic(a, samples) : synthEffect(a, samples);
                            if (!ok) {
                                std::fprintf(stderr, "assetgen: unknown synth for %s\n", name.c_str());
                                return false;
                            }
                            return saveText(name, wavBytes(samples));
                        }});
    }
};

// Deletes files that the previous manifest lists and the current plan no longer names. Files that
// were never in a manifest are left alone, so other things kept in the folder survive. On a first
// run there is no manifest, and nothing is removed.
void removeStale(const std::string& root, const std::set<std::string>& now)
{
    const std::string previous = readAll(root + "/" + kManifest);
    std::istringstream lines(previous);
    std::string line;
    while (std::getline(lines, line)) {
        // Takes the text before the first space: "a.png 64 64" gives "a.png". A line without a
        // space is used whole, since find then returns npos.
        const std::string name = line.substr(0, line.find(' '));
        if (!name.empty() && now.count(name) == 0) {
            // The error code form of remove doesn't throw, so a file that is already gone or
            // locked doesn't end the run.
            std::error_code ec;
            std::filesystem::remove(root + "/" + name, ec);
        }
    }
}

// Reads g_written without locking; the caller holds g_outLock.
void writeManifest(const std::string& root)
{
    std::string text;
    for (const auto& entry : g_written) {
        text += entry.first;
        if (entry.second.w != 0)
            text += " " + std::to_string(entry.second.w) + " " + std::to_string(entry.second.h);
        text += "\n";
    }
    // writeFile places the file under the current output root, so the root must still be the one
    // the assets were written to.
    writeFile(kManifest, text);
    (void)root;
}

// Set before the workers start and only read by them, like the preview flags.
bool g_profile = false;

// Runs all jobs and returns true only if none failed. A failure doesn't stop the others, so one
// run reports every failing file.
bool runJobs(std::vector<Job>& jobs, int threads)
{
    // Expensive jobs start first, so a long one is less likely to be left running alone at the end
    // while the other threads sit idle. Jobs of equal cost keep their recipe order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex errLock;
    auto worker = [&]() {
        for (;;) {
            // The atomic counter hands each index to exactly one thread, so the job list needs no
            // lock. It may run past the end, once per worker, which the next test catches.
            const std::size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            const auto t0 = std::chrono::steady_clock::now();
            const bool ok = jobs[i].run();
            if (g_profile) {
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                // errLock keeps printed lines from mixing; the jobs themselves run outside it.
                std::lock_guard<std::mutex> guard(errLock);
                std::printf("%8.1f ms  %s\n", ms, jobs[i].label.c_str());
            }
            if (!ok) {
                failures.fetch_add(1);
                std::lock_guard<std::mutex> guard(errLock);
                std::fprintf(stderr, "assetgen: failed: %s\n", jobs[i].label.c_str());
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: with threads at 4, three are spawned. With
    // 1, everything runs on the caller.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // Joining is what lets the code after runJobs use the shared tables and change the output
    // root. It is also required because the workers refer to local variables of this function.
    for (std::thread& t : pool)
        t.join();
    return failures.load() == 0;
}

// Lays previews out on a sheet with their names under them.
Image contactImage(const std::vector<const std::pair<const std::string, Image>*>& items)
{
    const int cell = 180, label = 26, cols = 12;
    const int count = static_cast<int>(items.size());
    // Rounds up to whole rows: 30 images give (30 + 11) / 12 = 3. With no images there is still
    // one row, so the sheet never has zero height.
    const int rows = std::max(1, (count + cols - 1) / cols);
    Image sheet(cols * cell, rows * (cell + label));
    sheet.clear(hex(0x3a3f4a));
    TextStyle st;
    st.face = FontFace::Regular;
    st.size = 11.f;
    st.fill = Col{0.92f, 0.94f, 1.f, 1.f};
    for (int i = 0; i < count; ++i) {
        const auto& entry = *items[static_cast<std::size_t>(i)];
        // Image 13 falls in column 1 of row 1, so its cell starts at x 180 and y 206, a row being
        // the cell plus the label strip.
        const int cx = (i % cols) * cell, cy = (i / cols) * (cell + label);
        // Checkerboard shows transparency.
        for (int y = 0; y < cell - 8; y += 10)
            for (int x = 0; x < cell - 8; x += 10)
                fillRect(sheet, {static_cast<float>(cx + 4 + x), static_cast<float>(cy + 4 + y), static_cast<float>(cx + 4 + std::min(x + 10, cell - 8)),
                                 static_cast<float>(cy + 4 + std::min(y + 10, cell - 8))},
                         ((x / 10 + y / 10) % 2) ? hex(0x596070) : hex(0x4c5260));
        // The 8 pixels taken off leave a margin of 4 around the picture, matching the
        // checkerboard. Smaller images are not enlarged, only centred.
        const Image t = thumbnail(entry.second, cell - 8);
        composite(sheet, t, static_cast<float>(cx + (cell - t.width()) / 2), static_cast<float>(cy + (cell - t.height()) / 2));
        std::string name = entry.first;
        // Names over 30 characters are cut to 29 plus a tilde, so labels stay at 30 and run less
        // into the next column.
        if (name.size() > 30)
            name = name.substr(0, 29) + "~";
        drawText(sheet, name, {static_cast<float>(cx + cell / 2), static_cast<float>(cy + cell + 4)}, 0.5f, 0.f, st);
    }
    return sheet;
}

// writePng works relative to the output root, so the root is switched to the target folder for one
// write and then restored. The root is shared by the whole program, so this must not be called
// while jobs are running.
bool savePngAt(const std::string& path, const Image& img)
{
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const std::string base = std::filesystem::path(path).filename().string();
    const std::string saved = outputRoot();
    setOutputRoot(dir.empty() ? "." : dir);
    const bool ok = writePng(base, img);
    setOutputRoot(saved);
    return ok;
}

// The whole sheet, plus pages of 84 images (FILE_p1.png, ...) small enough to look at.
bool writeContactSheet(const std::string& path)
{
    std::vector<const std::pair<const std::string, Image>*> all;
    for (const auto& entry : g_previews)
        all.push_back(&entry);
    bool ok = savePngAt(path, contactImage(all));
    const std::size_t perPage = 84;
    // Pages are added only when one page can't hold everything; 200 previews give pages of 84, 84
    // and 32. At 12 columns, 84 images fill exactly seven rows.
    if (all.size() > perPage) {
        // Drops the extension so the page number goes before it: "look.png" leads to
        // "look_p1.png". A path without ".png" is used whole.
        const std::string stem = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 ? path.substr(0, path.size() - 4) : path;
        for (std::size_t first = 0, page = 1; first < all.size(); first += perPage, ++page) {
            std::vector<const std::pair<const std::string, Image>*> part(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                                        all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + perPage)));
            // The save stands before "&& ok" so that the remaining pages are still written after
            // one has failed.
            ok = savePngAt(stem + "_p" + std::to_string(page) + ".png", contactImage(part)) && ok;
        }
    }
    return ok;
}

// Writes a blank image for each picture in another pack's manifest, with the same name and size.
// Sounds, plists and other files without a size are skipped.
bool writeBaseline(const std::string& fromPack)
{
    const std::string manifest = readAll(fromPack + "/" + kManifest);
    if (manifest.empty()) {
        std::fprintf(stderr, "assetgen: no manifest in %s\n", fromPack.c_str());
        return false;
    }
    std::istringstream lines(manifest);
    std::string line;
    std::vector<Job> jobs;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string name;
        int w = 0, h = 0;
        // A line that holds only a name leaves both numbers at 0, and the size test below then
        // skips it.
        f >> name >> w >> h;
        if (w == -1) {
            // Sheet textures: read the real size from the file's header.
            const std::string png = readAll(fromPack + "/" + name);
            if (png.size() > 24) {
                // PNG stores its numbers with the highest byte first, width at offset 16 and
                // height at offset 20. The cast to unsigned char keeps bytes of 0x80 and above
                // from turning negative: 00 00 01 00 reads as 256.
                auto be = [&png](std::size_t at) {
                    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
                };
                w = static_cast<int>(be(16));
                h = static_cast<int>(be(20));
            }
        }
        if (w <= 0 || h <= 0)
            continue;
        jobs.push_back({name, static_cast<double>(w) * h, [name, w, h]() { return saveImage(name, Image(w, h)); }});
    }
    // hardware_concurrency may return 0 when the count is unknown, so the result is held between 1
    // and 6.
    return runJobs(jobs, std::max(1, std::min(6, static_cast<int>(std::thread::hardware_concurrency()))));
}

}  // namespace

// Returns 0 on success, 1 when producing or writing something failed, and 2 when the recipe can't
// be read or has errors.
int runGenerator(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    // The root has to be set before any write, since the save functions take bare file names.
    setOutputRoot(options.out.empty() ? "." : options.out);
    std::error_code ec;
    std::filesystem::create_directories(outputRoot(), ec);
    // SDL expects this call when a program doesn't start through SDL's own main wrapper.
    SDL_SetMainReady();
    if (!(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG))
        std::fprintf(stderr, "assetgen: IMG_Init: %s\n", IMG_GetError());
    const int threads = options.threads > 0 ? options.threads
                                            : std::max(1, std::min(6, static_cast<int>(std::thread::hardware_concurrency())));

    // This mode needs no recipe, so it runs and returns before one is read.
    if (!options.baselineFrom.empty()) {
        const bool ok = writeBaseline(options.baselineFrom);
        IMG_Quit();
        return ok ? 0 : 1;
    }

    const std::string text = readAll(options.recipe);
    // The last argument turns exceptions off: broken or empty text gives a discarded value, which
    // is tested next.
    const Json recipe = Json::parse(text, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) {
        std::fprintf(stderr, "assetgen: cannot read the recipe %s\n", options.recipe.c_str());
        return 2;
    }
    // Font candidates are set before any job runs, as painters may draw text from several threads.
    if (const Json* fonts = jfind(recipe, "fonts")) {
        const Args f(*fonts, 0);
        setFontCandidates(FontFace::Regular, f.strs("regular"));
        setFontCandidates(FontFace::Bold, f.strs("bold"));
        setFontCandidates(FontFace::Narrow, f.strs("narrow"));
    }
    // Hands out the address of a local variable, so it may be used only while this function is
    // running.
    setCurrentRecipe(&recipe);
    g_profile = options.profile;
    g_keepPreviews = !options.contactSheet.empty();
    g_previewFilter = options.contactFilter;

    Plan plan;
    // A section that is missing or isn't an array is skipped, so a recipe may hold just some of
    // them. Entries are passed by reference because the plan stores their addresses.
    auto each = [&recipe](const char* section, const std::function<void(const Json&)>& fn) {
        const Json* list = jfind(recipe, section);
        if (list && list->is_array())
            for (const Json& e : *list)
                fn(e);
    };
    each("images", [&plan](const Json& e) { plan.addImage(e, "images"); });
    each("atlases", [&plan](const Json& e) { plan.addAtlas(e); });
    each("sheets", [&plan](const Json& e) { plan.addSheet(e); });
    each("armatures", [&plan](const Json& e) { plan.addArmature(e); });
    each("particles", [&plan](const Json& e) { plan.addParticle(e); });
    each("sounds", [&plan](const Json& e) { plan.addSound(e, false); });
    each("music", [&plan](const Json& e) { plan.addSound(e, true); });
    if (!plan.errors.empty()) {
        for (const std::string& e : plan.errors)
            std::fprintf(stderr, "assetgen: recipe: %s\n", e.c_str());
        return 2;
    }
    // Comes after the error check, so only a valid recipe is listed. The names are sorted, and no
    // asset is painted or written.
    if (options.list) {
        for (const std::string& n : plan.names)
            std::printf("%s\n", n.c_str());
        return 0;
    }

    bool ok = runJobs(plan.jobs, threads);
    // Must come before writeManifest, which overwrites the list this reads. It goes by the planned
    // names rather than the written ones, so the older copy of a file whose job failed is not
    // deleted here.
    removeStale(outputRoot(), plan.names);
    {
        std::lock_guard<std::mutex> guard(g_outLock);
        writeManifest(outputRoot());
    }
    // Mock screens and the contact sheet are made only if everything before them succeeded.
    if (ok && !options.mockDir.empty())
        ok = writeMockScreens(options.mockDir, outputRoot(), recipe);
    if (ok && !options.contactSheet.empty())
        ok = writeContactSheet(options.contactSheet);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu files in %.2f s (%d threads)\n", plan.names.size(), seconds, threads);
    // Text is shut down last because the contact sheet still draws its labels with it.
    shutdownText();
    IMG_Quit();
    return ok ? 0 : 1;
}

}  // namespace assetgen
