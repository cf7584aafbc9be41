/*
 * Turns the level table file into level configs and collects readable faults on the way, so that
 * one run reports many problems instead of stopping at the first. A TableReader does the work for
 * both uses: Check reads without loading sprites and returns the faults, while Load also resolves
 * the sprites, logs the faults and hands over the levels. Read has to run before the reader's
 * results are used. It takes the entries in order and remembers the names of the readable ones;
 * the check across entries and the list of shown pictures then work from those names.
 */
#include "levels/LevelTable.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "levels/CatalogueCheck.h"

namespace {

constexpr std::string_view kShadow = "shadow:";

// The indices whose empty entries become the two drag levels.
bool IsDragTemplateIndex(size_t index) {
    return index == 9 || index == 19;
}

// Only a leading prefix is dropped, and once: "shadow:dog" is looked up as "dog", while "shadow:"
// alone leaves an empty name and counts as unknown.
bool IsKnownPicture(const engine::Resources& assets, std::string_view name) {
    if (name.starts_with(kShadow)) name.remove_prefix(kShadow.size());
    return !name.empty() && assets.HasSprite(name);
}

// The match is exact, case included. Drag and Drag1 are recognised although the table may not use
// them, so that ReadKind can say what to write instead of calling them unknown.
std::optional<LevelSate> KindOf(std::string_view kind) {
    if (kind == "Line") return LevelSate::Line;
    if (kind == "Drag") return LevelSate::Drag;
    if (kind == "Drag1") return LevelSate::Drag1;
    if (kind == "Drag2") return LevelSate::Drag2;
    if (kind == "Drag3") return LevelSate::Drag3;
    return std::nullopt;
}

class TableReader {
public:
    // With resolve false the sprite lists hold only null pointers, but in full length, so the
    // count rules give the same result as in a real load.
    TableReader(const std::string& path, engine::Resources& assets, bool resolve)
        : path_(path), assets_(assets), resolve_(resolve) {}

    std::vector<std::string> faults;
    std::vector<Level_Config> levels;

    // Each picture the read entries show (a silhouette as its picture), with where it is first shown.
    std::vector<PictureUse> PicturesShown() const {
        std::vector<PictureUse> shown;
        std::set<std::string> seen;
        for (const EntryNames& e : names_) {
            for (const auto& [side, names] : {std::pair{"left", &e.left}, std::pair{"right", &e.right}}) {
                for (size_t j = 0; j < names->size(); ++j) {
                    std::string_view name = (*names)[j];
                    if (name.starts_with(kShadow)) name.remove_prefix(kShadow.size());
                    // The set holds names without the prefix, so "dog" and a later "shadow:dog"
                    // give one result, placed at the first. Empty names, such as NamesOf leaves
                    // for an item that is not a string, are passed over.
                    if (name.empty() || !seen.emplace(name).second) continue;
                    shown.push_back({std::string(name), "levels[" + std::to_string(e.index) + "]." + side +
                                                            "[" + std::to_string(j) + "]"});
                }
            }
        }
        return shown;
    }

    // The picture names of one entry as written, for the rules that look at whole entries.
    struct EntryNames {
        // Kept with the names because entries that could not be read are left out, so a position
        // in names_ need not match the one in the table.
        size_t index = 0;
        std::vector<std::string> left, right;
    };

    void Read() {
        engine::Json root;
        std::string error;
        if (!engine::ReadJsonFile(path_, root, error)) {
            faults.push_back(error);
            return;
        }
        if (!root.is_object()) {
            faults.push_back(path_ + ": top level: expected an object with \"levels\"");
            return;
        }
        engine::JsonFields top(root, path_, {}, &faults);
        const engine::Json* entries = top.Find("levels");
        top.ReportUnknown();
        if (entries == nullptr || !entries->is_array()) {
            top.Fault("levels", "expected an array of level entries");
            return;
        }
        if (entries->size() < 3) {
            top.Fault("levels", "has " + std::to_string(entries->size()) +
                                    " entries; the table needs at least three (levels past its end pick "
                                    "from the third entry on)");
        }
        levels.reserve(entries->size());
        // One config is pushed for each entry, even an empty or faulty one, so levels[i] stays the
        // entry at index i of the file.
        for (size_t i = 0; i < entries->size(); ++i) levels.push_back(ReadEntry(top, i, (*entries)[i]));
        // Runs after the last entry because a pair in a later entry can give an earlier one its
        // second answer.
        CheckSecondAnswers(top);
    }

private:
    Level_Config ReadEntry(engine::JsonFields& top, size_t index, const engine::Json& entry) {
        const std::string where = "levels[" + std::to_string(index) + "]";
        if (!entry.is_object()) {
            top.Fault(where, "expected an object ({} for an empty entry)");
            return {};
        }
        if (entry.empty()) {
            if (!IsDragTemplateIndex(index))
                top.Fault(where,
                          "an empty entry plays no board here; only indices 9 and 19 hold the drag levels");
            return {};
        }
        engine::JsonFields fields(entry, path_, where + ".", &faults);
        const engine::Json* kindField = fields.Find("kind");
        const engine::Json* leftField = fields.Find("left");
        const engine::Json* rightField = fields.Find("right");
        fields.ReportUnknown();
        // All three fields are read before the entry is given up, so a bad kind does not hide
        // faults in the picture lists.
        const std::optional<LevelSate> kind = ReadKind(fields, kindField);
        LevelAttribute attribute;
        if (kind) attribute.LevelSate = *kind;
        const bool leftRead = ReadPictures(fields, "left", leftField, attribute.Sp_Left);
        const bool rightRead = ReadPictures(fields, "right", rightField, attribute.Sp_Right);
        // Past this line kind has a value and both field pointers point to arrays, which the
        // dereferences below rely on. An unknown picture does not stop the entry here; it has
        // become a null sprite.
        if (!kind || !leftRead || !rightRead) return {};
        CheckRepeatedPictures(fields, *leftField, *rightField);
        names_.push_back({index, NamesOf(*leftField), NamesOf(*rightField)});
        // Both lists are as long as their arrays in the file, null sprites included, so a misspelt
        // name does not also raise a count fault. For a Line entry, 3 left and 5 right pass, while
        // 4 left and 3 right fault on right.
        const size_t left = attribute.Sp_Left.size(), right = attribute.Sp_Right.size();
        if (*kind == LevelSate::Line) {
            if (left != 3 && left != 4) {
                fields.Fault("left", "a Line level needs 3 or 4 pictures, has " + std::to_string(left));
            }
            if (right < left) {
                fields.Fault("right", "needs at least as many pictures as left (" + std::to_string(left) +
                                          "), has " + std::to_string(right));
            }
        } else {
            const std::string name = *kind == LevelSate::Drag2 ? "Drag2" : "Drag3";
            if (left < 2 || left > 4) {
                fields.Fault("left",
                             "a " + name + " level needs 2 to 4 pictures, has " + std::to_string(left));
            }
            if (right != left) {
                fields.Fault("right", "needs as many pictures as left (" + std::to_string(left) + "), has " +
                                          std::to_string(right));
            }
        }
        // A count fault keeps the entry: the boards cope with it and the fault is reported.
        Level_Config config;
        config.LevelConfig.push_back(std::move(attribute));
        return config;
    }

    static std::vector<std::string> NamesOf(const engine::Json& pictures) {
        std::vector<std::string> names;
        // An item that is not a string still takes a place, as an empty name, since left[i] and
        // right[i] are matched by index.
        for (const engine::Json& item : pictures)
            names.push_back(item.is_string() ? item.get<std::string>() : "");
        return names;
    }

    // A picture shown twice in one level leaves the player two identical cells to choose between.
    static void CheckRepeatedPictures(engine::JsonFields& fields, const engine::Json& left,
                                      const engine::Json& right) {
        // Names are compared as written, so a picture and its silhouette may stand in one entry:
        // "dog" and "shadow:dog" are two different keys.
        std::map<std::string, std::string> firstSeen;  // name -> where it first appears
        for (const auto& [side, pictures] : {std::pair{"left", &left}, std::pair{"right", &right}}) {
            for (size_t j = 0; j < pictures->size(); ++j) {
                if (!(*pictures)[j].is_string()) continue;
                const std::string at = std::string(side) + "[" + std::to_string(j) + "]";
                const auto [it, fresh] = firstSeen.emplace((*pictures)[j].get<std::string>(), at);
                if (!fresh)
                    fields.Fault(at,
                                 "picture '" + it->first + "' is used twice (also at " + it->second + ")");
            }
        }
    }

    // The table's own pairs are its knowledge of what goes with what: an entry in which a left picture
    // could also go with another of its right pictures, because some entry pairs those two, has two
    // right answers, and a player who picks the other one is judged wrong.
    void CheckSecondAnswers(engine::JsonFields& top) {
        // With left [dog, cat] and right [bone, milk] in entry 0, the map holds (bone, dog) and
        // (cat, milk). If entry 4 has dog at left[0] and bone at right[2], the lookup finds (bone,
        // dog) and the fault names levels[0]. Right pictures beyond the left count form no pair,
        // but they are still tested as second answers.
        std::map<std::pair<std::string, std::string>, size_t> pairedIn;  // unordered pair -> first entry
        // Sorting the two names makes the pair independent of sides: bone on the left with dog on
        // the right gives the same key.
        auto key = [](const std::string& a, const std::string& b) {
            return a < b ? std::pair{a, b} : std::pair{b, a};
        };
        for (const EntryNames& e : names_)
            for (size_t i = 0; i < e.left.size() && i < e.right.size(); ++i)
                pairedIn.emplace(key(e.left[i], e.right[i]), e.index);
        for (const EntryNames& e : names_) {
            const std::string where = "levels[" + std::to_string(e.index) + "]";
            for (size_t i = 0; i < e.left.size(); ++i) {
                for (size_t j = 0; j < e.right.size(); ++j) {
                    // The entry's own pairs are its right answers and are in the map themselves,
                    // so they must be skipped.
                    if (i == j) continue;
                    const auto it = pairedIn.find(key(e.left[i], e.right[j]));
                    if (it == pairedIn.end()) continue;
                    top.Fault(where, "two right answers: left[" + std::to_string(i) + "] '" + e.left[i] +
                                         "' also goes with right[" + std::to_string(j) + "] '" + e.right[j] +
                                         "', as levels[" + std::to_string(it->second) + "] pairs them");
                }
            }
        }
    }

    static std::optional<LevelSate> ReadKind(engine::JsonFields& fields, const engine::Json* field) {
        if (field == nullptr) {
            fields.Fault("kind", "missing (Line, Drag2 or Drag3)");
            return std::nullopt;
        }
        if (!field->is_string()) {
            fields.Fault("kind", "expected a string (Line, Drag2 or Drag3)");
            return std::nullopt;
        }
        const std::string& text = field->get_ref<const std::string&>();
        const std::optional<LevelSate> kind = KindOf(text);
        if (!kind) {
            fields.Fault("kind", "unknown kind '" + text + "' (Line, Drag2 or Drag3)");
            return std::nullopt;
        }
        if (*kind == LevelSate::Drag || *kind == LevelSate::Drag1) {
            fields.Fault("kind", "'" + text +
                                     "' levels come from their own template: write an empty entry {} at "
                                     "index 9 or 19");
            return std::nullopt;
        }
        return kind;
    }

    // Returns false only when there is no array to read. A bad item inside one costs a fault and a
    // null sprite, so the result has one element per item and left and right stay aligned by
    // index.
    bool ReadPictures(engine::JsonFields& fields, const std::string& side, const engine::Json* field,
                      std::vector<const engine::Sprite*>& out) {
        if (field == nullptr) {
            fields.Fault(side, "missing (an array of picture names)");
            return false;
        }
        if (!field->is_array()) {
            fields.Fault(side, "expected an array of picture names");
            return false;
        }
        out.reserve(field->size());
        for (size_t j = 0; j < field->size(); ++j) {
            const engine::Json& item = (*field)[j];
            const std::string itemAt = side + "[" + std::to_string(j) + "]";
            if (!item.is_string()) {
                fields.Fault(itemAt, "expected a picture name (string)");
                out.push_back(nullptr);
                continue;
            }
            const std::string& name = item.get_ref<const std::string&>();
            if (!IsKnownPicture(assets_, name)) {
                fields.Fault(itemAt, "unknown picture '" + name + "'");
                out.push_back(nullptr);
                continue;
            }
            out.push_back(resolve_ ? assets_.LoadSprite(name) : nullptr);
        }
        return true;
    }

    // Held by reference: the path string must outlive the reader, as it does in the three
    // functions below.
    const std::string& path_;
    engine::Resources& assets_;
    bool resolve_;
    std::vector<EntryNames> names_;
};

}  // namespace

std::vector<std::string> LevelTable::Check(const std::string& path) {
    TableReader reader(path, engine::Runtime::Current().Assets(), false);
    reader.Read();
    // A member of a local is not moved out implicitly; without std::move the vector would be
    // copied.
    return std::move(reader.faults);
}

std::vector<std::string> LevelTable::Check(const std::string& path, const std::string& textFolder) {
    TableReader reader(path, engine::Runtime::Current().Assets(), false);
    reader.Read();
    // Taking the faults away leaves the reader's names untouched, so PicturesShown still has its
    // data.
    std::vector<std::string> faults = std::move(reader.faults);
    for (std::string& fault : CatalogueCheck::Check(textFolder, reader.PicturesShown()))
        faults.push_back(std::move(fault));
    return faults;
}

bool LevelTable::Load(const std::string& path, std::vector<Level_Config>& levels) {
    TableReader reader(path, engine::Runtime::Current().Assets(), true);
    reader.Read();
    for (const std::string& fault : reader.faults) engine::Log::Error("level table " + fault);
    levels = std::move(reader.levels);
    return reader.faults.empty();
}
