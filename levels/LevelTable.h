#pragma once
// The level table file (assets/levels.json):
//   {"levels": [ {"kind": "Line", "left": ["dog", ...], "right": ["bone", ...]}, {}, ... ]}
// One object per level in level order; {} is an empty entry (the drag levels at indices 9 and 19).
// Pictures are names of the picture manifest; "shadow:<name>" is that picture's silhouette.
#include <string>
#include <vector>

#include "levels/LevelData.h"

class LevelTable {
public:
    LevelTable() = delete;

    // Every fault of the file, each naming the file, the entry index and the field; empty when clean.
    // Picture names are checked against the current runtime's resource store.
    static std::vector<std::string> Check(const std::string& path);
    // Check's faults, then those of the text catalogues in `textFolder` (assets/text): every text in every
    // language, and a name in every language for each picture the table shows.
    static std::vector<std::string> Check(const std::string& path, const std::string& textFolder);

    // Reads the file into `levels` (replacing its contents), pictures resolved through the resource
    // store. Each fault is logged; a faulty entry loads as an empty one and a faulty picture as none.
    // Returns false when there was any fault (or the file could not be read: `levels` is then empty).
    static bool Load(const std::string& path, std::vector<Level_Config>& levels);
};
