#pragma once
// The text catalogues (assets/text/<language>.json) checked for the level checker, against the English
// one and the level table: every English key has a text in every language, of the same kind (a counted
// text has every plural category of its language) and with no placeholder the English lacks; no language
// keeps a key the English dropped; every picture a level shows is named in every language, to be spoken.
#include <string>
#include <vector>

// A picture a level shows and the first place it is shown ("levels[3].left[1]").
struct PictureUse {
    std::string name;
    std::string where;
};

class CatalogueCheck {
public:
    CatalogueCheck() = delete;

    // Every fault of the catalogues in `folder` (en.json the reference), each naming the file, the
    // language and the key; empty when clean.
    static std::vector<std::string> Check(const std::string& folder, const std::vector<PictureUse>& pictures);
};
