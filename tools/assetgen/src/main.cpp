// prismhold-assetgen: writes the default content pack (images, sheets, armatures, particles,
// sounds) described by recipe.json into a directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Generator.h"

namespace {

void usage()
{
    std::puts(
        "usage: prismhold-assetgen [--recipe FILE] --out DIR [options]\n"
        "  --recipe FILE          the recipe (default: this tree's tools/assetgen/recipe.json)\n"
        "  --contact-sheet FILE   also save a contact sheet PNG of the images (and FILE_pN.png pages)\n"
        "  --contact-filter TEXT  only images whose name contains TEXT on the contact sheet\n"
        "  --mock DIR             save mock screens laid out from the generated images\n"
        "  --threads N            worker threads (default: up to 6)\n"
        "  --baseline-from DIR    write blank images of the sizes in DIR's manifest (benchmark baseline)\n"
        "  --list                 print every file name of the recipe and stop\n"
        "  --profile              print the time each file took");
}

}  // namespace

// Collects the arguments into an Options value and returns what runGenerator gives as the exit
// code. Arguments are handled from left to right, so --help ends with 0 as soon as it is met,
// while an unknown or incomplete command line prints the usage and ends with 2.
int main(int argc, char** argv)
{
    assetgen::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and is reported as
        // unknown. Otherwise the next argument is taken as the value whatever it looks like.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--recipe" && hasValue) {
            o.recipe = argv[++i];
        } else if (arg == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            o.contactSheet = argv[++i];
        } else if (arg == "--contact-filter" && hasValue) {
            o.contactFilter = argv[++i];
        } else if (arg == "--mock" && hasValue) {
            o.mockDir = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            o.threads = std::atoi(argv[++i]);
        } else if (arg == "--baseline-from" && hasValue) {
            o.baselineFrom = argv[++i];
        } else if (arg == "--profile") {
            o.profile = true;
        } else if (arg == "--list") {
            o.list = true;
        } else {
            std::fprintf(stderr, "prismhold-assetgen: unknown argument %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
#ifdef ASSETGEN_DEFAULT_RECIPE
    // Has to run before the check below, so that --recipe may be left out when a default was built
    // in.
    if (o.recipe.empty())
        o.recipe = ASSETGEN_DEFAULT_RECIPE;
#endif
    // A baseline run can do without a recipe, and --list can do without an output directory
    // because it only prints names.
    if ((o.recipe.empty() && o.baselineFrom.empty()) || (o.out.empty() && !o.list)) {
        usage();
        return 2;
    }
    return assetgen::runGenerator(o);
}
