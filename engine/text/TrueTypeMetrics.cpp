/*
 * Measures text from the tables of TrueType files, or by a fixed rule when there is no font. Load
 * reads a whole file, checks its tables and only then replaces the face's members, so a failed
 * load leaves that face as it was. Width decodes UTF-8 one character at a time with NextCharacter
 * and adds up the face's advances. Advances are kept in ems and multiplied by the font size at the
 * end, so one loaded face serves every size.
 */
#include "engine/text/TrueTypeMetrics.h"

#include <algorithm>

#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr size_t kMaxFontBytes = 32u << 20;

// Big-endian reads that stay inside the file: a short or damaged file reads as a fault, never past its end.
struct Reader {
    // Held by reference, so the string must outlive the reader.
    const std::string& bytes;
    // Once false it stays false, so a caller can make a run of reads and test it once afterwards.
    // Failed reads return 0 in the meantime.
    bool ok = true;
    uint16_t U16(size_t at) {
        if (at + 2 > bytes.size()) return Fail();
        return static_cast<uint16_t>((static_cast<uint8_t>(bytes[at]) << 8) |
                                     static_cast<uint8_t>(bytes[at + 1]));
    }
    int16_t S16(size_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) { return (static_cast<uint32_t>(U16(at)) << 16) | U16(at + 2); }
    uint16_t Fail() {
        ok = false;
        return 0;
    }
};

// The offset counts from the start of the file. `found` is the only sign of success, because a
// default Table also has offset 0.
struct Table {
    size_t offset = 0, length = 0;
    bool found = false;
};

// Walks the table directory: a 12-byte header, then 16-byte records with the tag first, the offset
// at byte 8 and the length at byte 12. The third record thus starts at 12 + 32 = 44. A table that
// would run past the end of the file counts as not found.
Table FindTable(Reader& in, const char (&tag)[5]) {
    const uint16_t count = in.U16(4);
    for (uint16_t i = 0; i < count && in.ok; ++i) {
        const size_t record = 12 + 16u * i;
        if (record + 16 > in.bytes.size()) break;
        if (in.bytes.compare(record, 4, tag) != 0) continue;
        Table table{in.U32(record + 8), in.U32(record + 12), true};
        if (table.offset + table.length > in.bytes.size()) break;
        return table;
    }
    return {};
}

}  // namespace

bool TrueTypeFace::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadFileCapped(path, kMaxFontBytes, bytes, error)) return false;
    Reader in{bytes};
    const Table head = FindTable(in, "head"), hhea = FindTable(in, "hhea"), hmtx = FindTable(in, "hmtx"),
                cmap = FindTable(in, "cmap");
    if (!head.found || !hhea.found || !hmtx.found || !cmap.found) {
        error = path + ": not a TrueType font with horizontal metrics and a character map";
        return false;
    }
    const uint16_t unitsPerEm = in.U16(head.offset + 18);
    const int ascender = in.S16(hhea.offset + 4), descender = in.S16(hhea.offset + 6),
              lineGap = in.S16(hhea.offset + 8);
    const uint16_t metricCount = in.U16(hhea.offset + 34);
    // A zero em would be divided by later, and zero metrics would leave Lookup without a last
    // entry to fall back on. Each metric takes 4 bytes, of which only the first two, the advance,
    // are read.
    if (!in.ok || unitsPerEm == 0 || metricCount == 0 || 4u * metricCount > hmtx.length) {
        error = path + ": damaged font header or metrics";
        return false;
    }
    std::vector<uint16_t> advances(metricCount);
    for (uint16_t g = 0; g < metricCount; ++g) advances[g] = in.U16(hmtx.offset + 4u * g);

    // The Windows Unicode BMP map (platform 3, encoding 1), or a Unicode one (platform 0), in format 4.
    size_t map = 0;
    const uint16_t maps = in.U16(cmap.offset + 2);
    for (uint16_t i = 0; i < maps && in.ok; ++i) {
        const size_t record = cmap.offset + 4 + 8u * i;
        const uint16_t platform = in.U16(record), encoding = in.U16(record + 2);
        const size_t at = cmap.offset + in.U32(record + 4);
        if ((platform == 3 && encoding == 1) || platform == 0) {
            // A platform 0 map is kept while the search goes on, since a platform 3 map may still
            // follow and replace it. If that one is not in format 4, the earlier choice stands.
            if (in.U16(at) == 4) map = at;
            if (platform == 3) break;
        }
    }
    if (map == 0 || !in.ok) {
        error = path + ": no Unicode character map of format 4";
        return false;
    }
    const size_t mapLength = in.U16(map + 2);
    // The file stores twice the segment count.
    const uint16_t segments = in.U16(map + 6) / 2;
    std::vector<uint16_t> ends(segments), starts(segments), rangeOffsets(segments);
    std::vector<int16_t> deltas(segments);
    // Four parallel arrays follow a 14-byte header, with 2 padding bytes after the ends. For two
    // segments the ends are at 14, the starts at 20, the deltas at 24, the offsets at 28 and the
    // glyph ids at 32, counted from the map.
    const size_t endsAt = map + 14, startsAt = endsAt + 2u * segments + 2,
                 deltasAt = startsAt + 2u * segments, offsetsAt = deltasAt + 2u * segments,
                 idsAt = offsetsAt + 2u * segments;
    for (uint16_t s = 0; s < segments; ++s) {
        ends[s] = in.U16(endsAt + 2u * s);
        starts[s] = in.U16(startsAt + 2u * s);
        deltas[s] = in.S16(deltasAt + 2u * s);
        rangeOffsets[s] = in.U16(offsetsAt + 2u * s);
    }
    std::vector<uint16_t> ids;
    // The ids run to the map's stated length or the end of the file, whichever comes first.
    // GlyphOf checks its index against what was read here.
    for (size_t at = idsAt; at + 2 <= map + mapLength && at + 2 <= bytes.size(); at += 2)
        ids.push_back(in.U16(at));
    if (!in.ok) {
        error = path + ": damaged character map";
        return false;
    }
    unitsPerEm_ = unitsPerEm;
    // The descender is normally negative, so subtracting it adds its depth: 1900 + 500 + 0 over an
    // em of 2000 gives 1.2.
    lineSkip_ = static_cast<float>(ascender - descender + lineGap) / unitsPerEm_;
    advances_ = std::move(advances);
    ends_ = std::move(ends);
    starts_ = std::move(starts);
    deltas_ = std::move(deltas);
    rangeOffsets_ = std::move(rangeOffsets);
    glyphIds_ = std::move(ids);
    // Must come last, because Lookup reads the members assigned above.
    for (char32_t c = 0; c < ascii_.size(); ++c) ascii_[c] = Lookup(c);
    return true;
}

// Finds the first segment whose end is not below the character, which needs the ends in ascending
// order. A character below that segment's start lies in a gap between segments. Glyph 0, the
// missing glyph, is the answer for whatever the map does not cover.
uint16_t TrueTypeFace::GlyphOf(char32_t character) const {
    if (character > 0xFFFF) return 0;
    const auto segment = std::lower_bound(ends_.begin(), ends_.end(), static_cast<uint16_t>(character));
    if (segment == ends_.end()) return 0;
    const size_t s = static_cast<size_t>(segment - ends_.begin());
    if (character < starts_[s]) return 0;
    // The sum wraps at 65536, which is how a negative delta works: character 65 with delta -29
    // gives glyph 36.
    if (rangeOffsets_[s] == 0) return static_cast<uint16_t>(character + static_cast<uint16_t>(deltas_[s]));
    // The offset counts from its own place in the offsets array into the glyph ids that follow it.
    const size_t index = rangeOffsets_[s] / 2 + (character - starts_[s]) - (rangeOffsets_.size() - s);
    // With four segments, s = 2, an offset of 8 and the segment's second character, the index is 4
    // + 1 - 2 = 3. An offset too small for its place wraps to a huge index and is caught here. A
    // stored 0 means missing, so the delta is not added to it.
    if (index >= glyphIds_.size() || glyphIds_[index] == 0) return 0;
    return static_cast<uint16_t>(glyphIds_[index] + static_cast<uint16_t>(deltas_[s]));
}

float TrueTypeFace::Advance(char32_t character) const {
    // An unloaded face answers with the same 0.6 em as EstimatedMetrics, and Lookup is never
    // reached with an empty table.
    if (advances_.empty()) return 0.6f;
    if (character < ascii_.size()) return ascii_[character];
    return Lookup(character);
}

float TrueTypeFace::Lookup(char32_t character) const {
    const uint16_t glyph = GlyphOf(character);
    // Glyphs beyond the last metric share its advance, as TrueType allows for runs of equal width.
    const uint16_t units = advances_[std::min<size_t>(glyph, advances_.size() - 1)];
    return static_cast<float>(units) / unitsPerEm_;
}

bool TrueTypeMetrics::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    // The bold file is not read if the regular one fails. If only the bold one fails, the regular
    // face stays loaded.
    return faces_[0].Load(regularPath, error) && faces_[1].Load(boldPath, error);
}

float TrueTypeMetrics::Width(std::string_view utf8, float size, bool bold) const {
    const TrueTypeFace& face = faces_[bold ? 1 : 0];
    float ems = 0.f;
    for (size_t at = 0; at < utf8.size();) ems += face.Advance(NextCharacter(utf8, at));
    return ems * size;
}

float TrueTypeMetrics::LineSkip(float size, bool bold) const {
    return faces_[bold ? 1 : 0].LineSkip() * size;
}

float EstimatedMetrics::Width(std::string_view utf8, float size, bool) const {
    size_t characters = 0;
    // Counts characters, not bytes, so a two-byte letter adds 0.6 em once.
    for (size_t at = 0; at < utf8.size(); ++characters) NextCharacter(utf8, at);
    return 0.6f * size * static_cast<float>(characters);
}

// Needs `at` inside the text. It moves `at` by at least one byte on every path, which is what ends
// the loops in both Width methods.
char32_t NextCharacter(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // A stray continuation byte has no valid length, and a sequence may be cut off by the end of
    // the text. Only one byte is skipped, so decoding picks up again at the next lead byte.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return c;
}

}  // namespace engine
