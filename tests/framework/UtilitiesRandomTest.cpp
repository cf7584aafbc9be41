/*
 * Checks the range types, the polar conversion and the random helpers. The random tests fix a
 * seed, so their counts repeat from run to run, and they compare frequencies or sets of results
 * instead of single draws, except where the exact order of draws matters. Two generators are
 * involved: picks and shuffles are seeded through RandomTools::Rand(), signed and plain range
 * draws through engine::Random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "framework/RandomTools.h"
#include "framework/Ranges.h"

namespace framework {
namespace {

TEST(UtilitiesRandomTest, IntRangeIncludesBothEnds) {
    const IntRange range{2, 5};
    for (int v : {2, 3, 5}) EXPECT_TRUE(range.In(v)) << v;
    for (int v : {1, 6}) EXPECT_FALSE(range.In(v)) << v;
}

TEST(UtilitiesRandomTest, FloatRangeMeasuresAndParses) {
    const FloatRange range{1.f, 3.f};
    EXPECT_FLOAT_EQ(range.Midlle(), 2.f);
    EXPECT_FLOAT_EQ(range.Distance(), 2.f);
    // (4 - 1) / 2 = 1.5: a value beyond Max gives more than 1.
    EXPECT_FLOAT_EQ(range.Percent(4.f), 1.5f);  // not clamped

    struct Case {
        const char* text;
        bool ok;
        float min, max;
    };
    // The text is split at the dashes and the first two pieces are used, so "1-2-3" reads as 1 to
    // 2. A leading minus leaves an empty first piece, which is why "-1-2" fails.
    const Case cases[] = {
        {"1.5-3", true, 1.5f, 3.f}, {"0.5-2", true, 0.5f, 2.f}, {"1-2-3", true, 1.f, 2.f}, {"4", false, 0, 0},
        {"-1-2", false, 0, 0},      {"a-2", false, 0, 0},       {"1-", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = FloatRange::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        // A failed parse holds no value, so Min and Max must not be read.
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(parsed->Min, c.min) << c.text;
        EXPECT_FLOAT_EQ(parsed->Max, c.max) << c.text;
    }
}

TEST(UtilitiesRandomTest, FloatRangeCompareLooksAtMinOnly) {
    EXPECT_TRUE(FloatRangeCompare::Equals({1.f, 2.f}, {1.f, 9.f}));
    // A difference of 0.00005 still counts as equal, while 0.001 below does not.
    EXPECT_TRUE(FloatRangeCompare::Equals({1.f, 2.f}, {1.00005f, 2.f}));
    EXPECT_FALSE(FloatRangeCompare::Equals({1.f, 2.f}, {1.001f, 2.f}));
    // The hash has to ignore Max as well: ranges that compare equal must share a hash, or the set
    // below would keep both.
    EXPECT_EQ(FloatRangeCompare::GetHashCode({1.f, 2.f}), FloatRangeCompare::GetHashCode({1.f, 5.f}));
    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> set;
    set.insert({1.f, 2.f});
    set.insert({1.f, 7.f});
    EXPECT_EQ(set.size(), 1u);
}

TEST(UtilitiesRandomTest, PolarConversions) {
    // The second argument is a point, not an offset from the centre. The case below shows it:
    // centre (2, 2) and point (0, 2) give the offset (-2, 0), hence 180 degrees.
    const Polar up({0.f, 0.f}, engine::Vec2{0.f, 1.f});
    EXPECT_FLOAT_EQ(up.radius, 1.f);
    EXPECT_FLOAT_EQ(up.angle, 90.f);
    EXPECT_NEAR(up.ToVector2().x, 0.f, 1e-5f);
    EXPECT_NEAR(up.ToVector2().y, 1.f, 1e-5f);
    // ToVector2Start counts the angle clockwise from straight up, so 90 degrees points right.
    // ToVector2 counts it from the right, and 90 points up.
    EXPECT_NEAR(up.ToVector2Start().x, 1.f, 1e-5f);
    EXPECT_NEAR(up.ToVector2Start().y, 0.f, 1e-5f);

    const Polar left({2.f, 2.f}, engine::Vec2{0.f, 2.f});
    EXPECT_FLOAT_EQ(left.angle, 180.f);
    const Polar stored({1.f, 1.f}, 2.f, 0.f);
    EXPECT_NEAR(stored.ToVector2().x, 3.f, 1e-5f);
    // Angle 0 means up here: 1 + 2 = 3 on y, where ToVector2 adds the radius to x.
    EXPECT_NEAR(stored.ToVector2Start().y, 3.f, 1e-5f);
}

TEST(UtilitiesRandomTest, WeightedPickFollowsTheWeights) {
    RandomTools::Rand().Seed(7);
    const std::vector<std::string> values{"a", "b", "c"};
    std::array<int, 3> counts{};
    for (int i = 0; i < 4000; ++i) {
        // Weights 0, 3 and 1 give "b" about 3000 and "c" about 1000 of the 4000 picks, a ratio
        // near 3, and leave "a" out entirely.
        const std::string pick = RandomTools::PickRandomOne(values, {0, 3, 1});
        counts[static_cast<size_t>(pick[0] - 'a')] += 1;
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(static_cast<double>(counts[1]) / counts[2], 3.0, 0.4);

    // All weights 0: the walk falls through to the first; more weights than values cap at the last.
    EXPECT_EQ(RandomTools::PickRandomOne(values, {0, 0, 0}), "a");
    // All the weight sits at index 4, past the three values, so the pick is held at the last one.
    EXPECT_EQ(RandomTools::PickRandomOne(values, {0, 0, 0, 0, 5}), "c");
}

TEST(UtilitiesRandomTest, PickRandomGivesDistinctElementsAndOneFewerForAll) {
    RandomTools::Rand().Seed(11);
    const std::vector<int> values{10, 20, 30, 40, 50};
    struct Case {
        int asked;
        size_t expected;
    };
    // Asking for all five, or for more, yields four: at least one element is left out. Smaller
    // requests are met exactly.
    for (const Case c : {Case{5, 4}, Case{9, 4}, Case{3, 3}, Case{0, 0}}) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<int> picked = RandomTools::PickRandom(values, c.asked);
            ASSERT_EQ(picked.size(), c.expected) << c.asked;
            // A set drops repeats, so an equal size proves that the picks are distinct.
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), c.expected);
            for (int v : picked) EXPECT_NE(std::find(values.begin(), values.end(), v), values.end());
        }
    }
}

TEST(UtilitiesRandomTest, PickAndShuffleCoverEveryElement) {
    RandomTools::Rand().Seed(3);
    const std::vector<int> values{1, 2, 3, 4};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomTools::PickRandomOne(values));
    EXPECT_EQ(seen.size(), 4u);
    const int array[] = {5, 6};
    for (int i = 0; i < 50; ++i) {
        const int pick = RandomTools::PickRandomOne(array);
        EXPECT_TRUE(pick == 5 || pick == 6);
    }
    // An empty list gives the type's default value, 0 for int.
    EXPECT_EQ(RandomTools::PickRandomOne(std::vector<int>{}), 0);

    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list = values;
        RandomTools::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // A shuffle may only reorder: sorted again, the copy has to match the original, which is
        // already in ascending order.
        ASSERT_EQ(sorted, values);
        orders.insert(list);
    }
    // Four elements have 4! = 24 orders, and 300 shuffles give each about 12 chances to appear.
    EXPECT_EQ(orders.size(), 24u);  // every permutation turns up
}

TEST(UtilitiesRandomTest, SignedDrawsUseTheEngineGenerator) {
    engine::Runtime rt;
    engine::Random::InitState(5);
    int negative = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = RandomTools::RandomSign({2.f, 3.f});
        EXPECT_GE(std::abs(v), 2.f);
        EXPECT_LE(std::abs(v), 3.f);
        negative += v < 0.f ? 1 : 0;
        const float plain = RandomTools::Random({2.f, 3.f});
        EXPECT_GE(plain, 2.f);
        EXPECT_LE(plain, 3.f);
    }
    // An even chance of either sign gives about 500 negatives in 1000 draws, so these limits leave
    // wide room.
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);

    // The sign is drawn before the value: seed 2 draws 0.2529 then 0.5254 (negative, 2.5254), seed 5
    // draws 0.7839 then 0.1198 (positive, 2.1198). Drawn the other way round, both signs would flip.
    struct Case {
        uint32_t seed;
        float expected;
    };
    for (const Case c : {Case{2, -2.52544737f}, Case{5, 2.11978602f}}) {
        // Seeded again for each case, so the expected value depends only on the first two draws.
        engine::Random::InitState(c.seed);
        EXPECT_FLOAT_EQ(RandomTools::RandomSign({2.f, 3.f}), c.expected) << "seed " << c.seed;
    }
}

}  // namespace
}  // namespace framework
