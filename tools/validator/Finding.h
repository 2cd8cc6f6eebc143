#pragma once

#include <string>
#include <vector>

namespace contentcheck {

// One breach of what the game relies on: the file it is in, the record (empty when the breach
// concerns the whole file) and what is wrong, said so that a content author can fix it.
struct Finding {
    std::string file;
    std::string record;
    std::string message;
    int line = 0;  // 0 when not known
};

// "file:line: record: message", leaving out the parts that are empty.
std::string formatFinding(const Finding& finding);

// Where a record sits, for the findings about it.
struct Place {
    std::string file;
    std::string record;
    int line = 0;
};

// The findings of one run, in the order they were made.
class Findings {
public:
    void add(const Place& place, std::string message);
    void add(std::string file, std::string record, std::string message, int line = 0);

    std::vector<Finding> take() { return std::move(list_); }

private:
    std::vector<Finding> list_;
};

}  // namespace contentcheck
