/*
 * Stores findings in the order they are added and turns a single one into a line of text for
 * display.
 */
#include "Finding.h"

namespace contentcheck {

std::string formatFinding(const Finding& finding)
{
    std::string text = finding.file;
    if (finding.line > 0) text += ":" + std::to_string(finding.line);
    if (!text.empty()) text += ": ";
    if (!finding.record.empty()) text += finding.record + ": ";
    return text + finding.message;
}

void Findings::add(const Place& place, std::string message)
{
    // Copies the file and record, so one Place can serve many findings.
    list_.push_back({place.file, place.record, std::move(message), place.line});
}

void Findings::add(std::string file, std::string record, std::string message, int line)
{
    list_.push_back({std::move(file), std::move(record), std::move(message), line});
}

}  // namespace contentcheck
