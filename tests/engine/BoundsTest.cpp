// The one check every reader of outside numbers goes through: what reads, what is refused, and how a
// fault words the range.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs each text through both readers, since they differ in what they accept. An empty range
// stands for every 32-bit integer, so those rows test the limits of int itself, and 2147483648 is
// refused for being one too many.
TEST(BoundsTest, TextAndJsonReadOnlyWithinTheRange) {
    struct Case {
        const char* text;  // also parsed as JSON where it is one
        IntRange range;
        std::optional<int> asText, asJson;
    };
    const Case cases[] = {
        {" +7 ", {}, 7, std::nullopt},
        {"-2147483648", {}, INT_MIN, INT_MIN},
        {"2147483648", {}, std::nullopt, std::nullopt},
        {"18446744073709551616", {}, std::nullopt, std::nullopt},
        {"9223372036854775807", {}, std::nullopt, std::nullopt},
        {"0", {1, INT_MAX}, std::nullopt, std::nullopt},
        {"60", {0, 60}, 60, 60},
        {"61", {0, 60}, std::nullopt, std::nullopt},
        {"1.0", {}, std::nullopt, std::nullopt},
        {"1e3", {}, std::nullopt, std::nullopt},
        {"12x", {}, std::nullopt, std::nullopt},
        {"", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInt(c.text, c.range), c.asText) << c.text;
        // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
        // " +7 " takes that way out because JSON allows no plus sign, so its JSON column is not
        // compared.
        const Json json = Json::parse(c.text, nullptr, false);
        if (!json.is_discarded()) {
            EXPECT_EQ(IntIn(json, c.range), c.asJson) << c.text;
        }
    }
    EXPECT_EQ(NumberIn(Json::parse("1e300"), {0.0, 60.0}), std::nullopt);
    EXPECT_EQ(NumberIn(Json::parse("1e300"), {}), std::nullopt) << "past what a float holds";
    EXPECT_EQ(NumberIn(Json::parse("-0.5"), {-1.0, 60.0}), -0.5);
    // Built from a string, this is the JSON text "60" and not the number that parsing 60 would
    // give.
    EXPECT_EQ(NumberIn(Json("60"), {0.0, 60.0}), std::nullopt) << "text is not a number";
}

TEST(BoundsTest, FaultsWordTheRangeAndStoredValuesAreKeptAtTheNearestEndWithALine) {
    EXPECT_EQ(Describe(IntRange{}), "a 32-bit integer");
    // An upper end of INT_MAX counts as no limit, so the wording names only the lower one.
    EXPECT_EQ(Describe(IntRange{1, INT_MAX}), "a whole number, 1 or more");
    EXPECT_EQ(Describe(IntRange{0, 100}), "a whole number from 0 to 100");
    EXPECT_EQ(Describe(NumberRange{}), "a number");
    EXPECT_EQ(Describe(NumberRange{0.0, 0.5}), "a number from 0 to 0.5");

    // Has to be in place before the calls below, whose lines are read back from it afterwards.
    ScopedLogCapture log;
    EXPECT_EQ(KeepInRange("profile", "Coins", -5, {0, INT_MAX}), 0);
    EXPECT_EQ(KeepInRange("profile", "Coins", 12, {0, INT_MAX}), 12);
    EXPECT_EQ(KeepInRange("shop", "VideoWatched", INT_MAX, {0, 1000}), 1000);
    EXPECT_FLOAT_EQ(KeepInRange("grades", "NowGrade", -3.5f, {0.0, 100.0}, 0.f), 0.f);
    EXPECT_EQ(log.Text().find("\"Coins\" = 12"), std::string::npos) << "a value in range is not logged";
    // The same rule shapes this line: with INT_MAX on top it says "below 0", while a range with
    // two real ends says "outside 0 to 1000".
    EXPECT_TRUE(log.Contains("profile: stored \"Coins\" = -5 is below 0; using 0")) << log.Text();
    EXPECT_TRUE(log.Contains("shop: stored \"VideoWatched\" = 2147483647 is outside 0 to 1000; using 1000"))
        << log.Text();
    EXPECT_TRUE(log.Contains("grades: stored \"NowGrade\" = -3.5 is outside 0 to 100; using 0"))
        << log.Text();
}

}  // namespace
}  // namespace engine
