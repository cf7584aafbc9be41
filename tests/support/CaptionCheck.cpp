/*
 * Walks the object list of a scene dump and turns what it finds into readable fault lines. A first
 * pass keeps the captions that can be seen and reports those that overflow their box. A second
 * holds each kept caption against the rect of its root object, and a third compares the captions
 * in pairs. The captions stay in dump order throughout, which the third pass needs to tell the
 * lower text from the upper one and to find a cover between them.
 */
#include "support/CaptionCheck.h"

#include <algorithm>
#include <sstream>

namespace pairlink::testing {
namespace {

using nlohmann::json;

struct Box {
    float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    // The shared stretch must exceed the slack on both axes. With a slack of 1, spans 0..10 and
    // 9.5..20 share 0.5 and pass; boxes that lie apart give a negative stretch.
    bool Overlaps(const Box& o, float slack) const {
        return std::min(right, o.right) - std::max(left, o.left) > slack &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > slack;
    }
    // Meaningful once Overlaps has held with a slack of zero or more; for boxes that lie apart the
    // edges come out crossed.
    Box Meet(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }
    bool Holds(const Box& o) const {
        return left <= o.left && bottom <= o.bottom && right >= o.right && top >= o.top;
    }
};

Box BoxOf(const json& rect) {
    const float x = rect.value("x", 0.f), y = rect.value("y", 0.f);
    return {x, y, x + rect.value("w", 0.f), y + rect.value("h", 0.f)};
}

// The root must end at a slash or at the end of the path, so /Canvas/Debug takes in
// /Canvas/Debug/Log but not /Canvas/DebugPanel.
bool Under(const std::string& path, const std::string& root) {
    return path.rfind(root, 0) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

struct Caption {
    size_t index;  // in the dump, which is draw order within a canvas
    std::string path, text;
    Box lines;
};

std::string Name(const Caption& c) {
    return c.path + " \"" + c.text + "\"";
}

std::string Describe(const Box& b) {
    std::ostringstream out;
    out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
    return out.str();
}

}  // namespace

std::vector<std::string> CaptionFaults(const json& dump, const CaptionCheckOptions& options) {
    std::vector<std::string> faults;
    const json& objects = dump.at("objects");
    std::vector<Caption> captions;
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& o = objects[i];
        if (!o.contains("textLayout") || !o.value("active", false)) continue;
        if (const std::string scene = o.value("scene", "");
            !options.scene.empty() && scene != options.scene && scene != "DontDestroyOnLoad")
            continue;
        const json& laid = o["textLayout"];
        const std::string path = o.value("path", ""), text = o.value("text", "");
        if (!laid.value("enabled", true) || laid.value("alpha", 1.f) <= 0.f ||
            text.find_first_not_of(" \n") == std::string::npos)
            continue;
        if (std::any_of(options.skipUnder.begin(), options.skipUnder.end(),
                        [&](const std::string& root) { return Under(path, root); }))
            continue;
        Caption caption{i, path, text, BoxOf(laid["rect"])};
        // An overflowing caption is still kept below, so it can also be reported for leaving the
        // screen or for an overlap.
        if (!laid.value("fits", true)) {
            std::ostringstream out;
            out << Name(caption) << " does not fit its box " << Describe(BoxOf(o["rect"])) << ": "
                << laid.value("lines", 0) << " lines at size " << laid.value("size", 0.f) << " take "
                << Describe(caption.lines);
            faults.push_back(out.str());
        }
        captions.push_back(std::move(caption));
    }
    // The screen each caption's canvas covers: its root object's rect.
    for (const Caption& c : captions) {
        // The search starts past the leading slash: /Canvas/Menu/Title gives /Canvas. A caption on
        // the root itself finds no second slash and keeps its whole path.
        const std::string root = c.path.substr(0, c.path.find('/', 1));
        for (const json& o : objects) {
            if (o.value("path", "") != root) continue;
            // A root rect without width gives no screen to compare with, so the caption is passed
            // over.
            if (const Box screen = BoxOf(o["rect"]); screen.right > screen.left && !screen.Holds(c.lines))
                faults.push_back(Name(c) + " runs off the screen " + Describe(screen) + ": " +
                                 Describe(c.lines));
            break;
        }
    }
    for (size_t a = 0; a < captions.size(); ++a) {
        for (size_t b = a + 1; b < captions.size(); ++b) {
            const Caption &below = captions[a], &above = captions[b];
            if (!below.lines.Overlaps(above.lines, options.overlapSlack)) continue;
            // A picture drawn after the lower caption and before the upper one that covers the lower one
            // whole (a popup's backdrop) hides it; one that covers only part of it cuts it, which is a fault
            // of its own.
            const Box meet = below.lines.Meet(above.lines);
            bool hidden = false;
            for (size_t k = below.index + 1; k < above.index && !hidden; ++k) {
                const json& o = objects[k];
                if (!o.value("active", false) || !o.contains("image")) continue;
                const json& color = o["image"]["color"];
                // An image whose colour is not an array of four numbers hides nothing.
                hidden = color.is_array() && color.size() == 4 &&
                         color[3].get<float>() >= options.coverAlpha && BoxOf(o["rect"]).Holds(below.lines);
            }
            if (!hidden) faults.push_back(Name(above) + " overlaps " + Name(below) + " at " + Describe(meet));
        }
    }
    return faults;
}

}  // namespace pairlink::testing
