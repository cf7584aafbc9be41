#pragma once
// Checks the captions of a scene dump as a player sees them: every shown text inside its box (its lines at
// the size drawn, "textLayout.fits"), on the screen, and clear of every other shown text, unless something
// drawn between the two (a popup's backdrop) covers the lower one whole. One line per fault, naming
// the texts by path and string.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pairlink::testing {

struct CaptionCheckOptions {
    // Subtrees a player never reads (a developer's panel).
    std::vector<std::string> skipUnder = {"/Canvas/Debug"};
    // When set, the scene shown (a scene opened over another, whose camera draws over all below it): only
    // its texts and those of the objects kept across scenes are read.
    std::string scene;
    // Canvas units two texts' lines may share before they count as overlapping (rounding).
    float overlapSlack = 1.f;
    // The alpha from which an image drawn between two texts hides the one below.
    float coverAlpha = 0.5f;
};

std::vector<std::string> CaptionFaults(const nlohmann::json& dump, const CaptionCheckOptions& options = {});

}  // namespace pairlink::testing
