#pragma once
// Rebuilding a damaged preferences file from the rows that still read.
#include <string>

namespace engine {

struct SalvageOutcome {
    bool built = false;  // a store at the rebuilt path holds the rows below
    long rows = 0;       // rows copied
    int lostRanges = 0;  // runs of rows that could not be read (a damaged page each, as a rule)
    std::string fault;   // why nothing was built
};

// Reads the table of the store at `damaged` through the table itself, never its key index, in rowid
// order; a range that cannot be read is stepped over by seeking past it. Every row read is copied as it
// is (values of the wrong kind included: the open that follows judges them) into a fresh store at
// `rebuilt`, created with `schema`. The damaged file is opened read-only and left as it was.
SalvageOutcome SalvageRows(const std::string& damaged, const std::string& rebuilt, const char* schema);

// `path` as the path of a file: URI, with the characters a URI gives a meaning to escaped.
std::string UriPath(const std::string& path);

}  // namespace engine
