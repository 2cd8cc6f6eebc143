// validate-content DIR: reports every breach of what the game relies on in the content pack in
// DIR, one line each ("file:line: record: what is wrong"). Exit status 0 only when the pack is
// sound, 1 when it has breaches, 2 when the check could not run.
#include <cstdio>
#include <cstring>
#include <string>

#include "ContentValidator.h"
#include "TableSupport.h"

namespace {

// Returns the status for a check that could not run, so a bad command line can end with `return
// usage()`.
int usage()
{
    std::fprintf(stderr,
                 "usage: validate-content [--inventory FILE] [--tables-only] DIR\n"
                 "  Checks the content pack in DIR: the eight XML tables and every asset file the game uses.\n"
                 "  --inventory FILE  the asset inventory (the asset generator's recipe) instead of the built-in one\n"
                 "  --tables-only     check the tables alone\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir;
    std::string inventoryFile;
    bool tablesOnly = false;
    // Options and DIR may come in either order. The first argument that is not an option becomes
    // DIR, and a repeated --inventory keeps the last file.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the file name, whatever it looks like. With nothing after it,
        // --inventory falls through to the '-' test below and ends in the usage text.
        if (arg == "--inventory" && i + 1 < argc) {
            inventoryFile = argv[++i];
        } else if (arg == "--tables-only") {
            tablesOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            // Asking for help is no failure, so the 2 from usage() is dropped.
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (dir.empty()) {
            dir = arg;
        } else {
            return usage();
        }
    }
    // Also catches an empty DIR argument, which leaves `dir` as it was.
    if (dir.empty()) return usage();

    std::vector<contentcheck::Finding> findings;
    // The inventory is not loaded on this path, so an --inventory file given with --tables-only is
    // never opened.
    if (tablesOnly) {
        findings = contentcheck::validateTables(dir);
    } else {
        contentcheck::AssetInventory inventory;
        std::string error;
        bool ok = false;
        if (inventoryFile.empty()) {
            ok = contentcheck::builtInInventory(inventory, error);
        } else {
            std::string text;
            if (!contentcheck::support::readWholeFile(inventoryFile, text)) {
                error = "cannot read " + inventoryFile;
            } else {
                ok = contentcheck::parseInventory(text, inventory, error);
            }
        }
        // `error` holds the reason from whichever step failed. It goes to stderr with status 2, so
        // stdout carries only findings and the closing line.
        if (!ok) {
            std::fprintf(stderr, "validate-content: %s\n", error.c_str());
            return 2;
        }
        findings = contentcheck::validatePack(dir, inventory);
    }

    for (const contentcheck::Finding& finding : findings) {
        std::printf("%s\n", contentcheck::formatFinding(finding).c_str());
    }
    // The status depends on the number of findings alone: none gives 0, one or more gives 1.
    if (findings.empty()) {
        std::printf("validate-content: %s is sound\n", dir.c_str());
        return 0;
    }
    std::printf("validate-content: %zu breach%s in %s\n", findings.size(), findings.size() == 1 ? "" : "es",
                dir.c_str());
    return 1;
}
