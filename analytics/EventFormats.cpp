/*
 * Builds analytics events from format records and call arguments, then sends them to the analytics
 * service. Marks in braces are filled from the arguments, and the record's kind decides which
 * service call gets the texts.
 */
#include "analytics/EventFormats.h"

#include <optional>
#include <vector>

#include "engine/core/Bounds.h"

namespace analytics {

namespace {

// The text of one mark, the part between its braces.
std::string_view MarkText(std::string_view mark, std::span<const EventArg> args) {
    if (const size_t bar = mark.find('|'); bar != std::string_view::npos) {
        for (const EventArg& arg : args) {
            // The first flag among the arguments decides, wherever it stands: "win|lose" gives
            // "win" for true and "lose" for false or when there is no flag.
            if (arg.isFlag) return arg.flag ? mark.substr(0, bar) : mark.substr(bar + 1);
        }
        return mark.substr(bar + 1);
    }
    // Only the first character counts, so digits reach arguments 0 to 9, and an empty mark means
    // argument 0. An index past the end gives empty text.
    const size_t index = static_cast<size_t>(mark.empty() ? 0 : mark[0] - '0');
    return index < args.size() ? std::string_view(args[index].text) : std::string_view();
}

// Splits before filling, so a colon inside an argument does not add a level: "a:{0}" with "x:y"
// gives "a" and "x:y".
std::vector<std::string> SplitNames(std::string_view names, std::span<const EventArg> args) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        const size_t colon = names.find(':', start);
        out.push_back(FillEventText(names.substr(start, colon - start), args));
        if (colon == std::string_view::npos) return out;
        start = colon + 1;
    }
}

}  // namespace

std::string FillEventText(std::string_view text, std::span<const EventArg> args) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // An opening brace without a closing one is copied as plain text with the rest.
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        out += MarkText(text.substr(open + 1, close - open - 1), args);
        at = close + 1;
    }
    return out;
}

void SendEvent(const EventFormat& format, std::span<const EventArg> args) {
    sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    switch (format.kind) {
        case EventKind::Design:
            service.DesignEvent(FillEventText(format.name, args));
            return;
        case EventKind::Progression: {
            std::optional<int> score;
            // An empty format or unparsable text leaves the event without a score.
            if (!format.score.empty()) score = engine::ParseInt(FillEventText(format.score, args));
            service.ProgressionEvent(format.status, SplitNames(format.name, args), score);
            return;
        }
        case EventKind::Resource:
            service.ResourceEvent(
                format.flow, format.currency,
                static_cast<float>(engine::ParseInt(FillEventText(format.amount, args)).value_or(0)),
                format.itemType, FillEventText(format.name, args));
            return;
    }
}

}  // namespace analytics
