/*
 * Checks the rectangle, point and centre arithmetic, the random source and the seed parser against
 * small worked cases. A test with a table runs once per row, filled in by the function of the same
 * name ending in _data and read through QFETCH. Tests that judge the draws themselves replace real
 * time with a clock lambda or a given seed. No application object is created, as nothing here
 * needs a window or an event loop.
 */
#include "geometry.h"
#include "random.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

// Lets a TRect travel in a data-table column, which holds its values as QVariant;
// addColumn<TRect>() below relies on it.
Q_DECLARE_METATYPE(TRect)

char* toString(const TRect& r) {
    // QCOMPARE finds this overload by argument type to print rectangles that differ. The char
    // array is newly allocated, and QCOMPARE deletes it.
    return QTest::toString(
        QStringLiteral("(%1, %2, %3, %4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
}
char* toString(const TPoint& p) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y));
}

class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void aPointIsInsideOnlyBelowRightAndBottom_data();
    void aPointIsInsideOnlyBelowRightAndBottom();
    void rectanglesOverlapOnlyWhenTheyShareArea_data();
    void rectanglesOverlapOnlyWhenTheyShareArea();
    void centreTruncatesTowardZero_data();
    void centreTruncatesTowardZero();
    void randomStaysInRangeAndIsUniform_data();
    void randomStaysInRangeAndIsUniform();
    void randomOfNothingIsZero();
    void aClockThatStandsStillStillGivesFreshDraws();
    void aSeedReplaysTheSameDraws();
    void seedsAreDigitsThatFit_data();
    void seedsAreDigitsThatFit();
};

void GeometryTest::aPointIsInsideOnlyBelowRightAndBottom_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("inside");
    // rectangle (10, 20, 35, 45)
    QTest::newRow("top-left corner") << 10 << 20 << true;
    // Right and Bottom are exclusive, so the last pixel inside is (35 - 1, 45 - 1).
    QTest::newRow("last pixel") << 34 << 44 << true;
    QTest::newRow("on Right") << 35 << 30 << false;
    QTest::newRow("on Bottom") << 20 << 45 << false;
    QTest::newRow("left of Left") << 9 << 30 << false;
    QTest::newRow("above Top") << 20 << 19 << false;
}

void GeometryTest::aPointIsInsideOnlyBelowRightAndBottom() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, inside);
    QCOMPARE(PtInRect(TRect{10, 20, 35, 45}, TPoint{x, y}), inside);
}

void GeometryTest::rectanglesOverlapOnlyWhenTheyShareArea_data() {
    QTest::addColumn<TRect>("other");
    QTest::addColumn<bool>("overlap");
    QTest::addColumn<TRect>("intersection");
    // against (100, 100, 125, 125)
    QTest::newRow("same") << TRect{100, 100, 125, 125} << true << TRect{100, 100, 125, 125};
    QTest::newRow("one pixel each way")
        << TRect{124, 124, 149, 149} << true << TRect{124, 124, 125, 125};
    // Without shared area the result must be a default TRect, not the sliver (125, 100, 125, 125)
    // that the larger Left and the smaller Right would give.
    QTest::newRow("touching on the right edge") << TRect{125, 100, 150, 125} << false << TRect{};
    QTest::newRow("touching on the bottom edge") << TRect{100, 125, 125, 150} << false << TRect{};
    QTest::newRow("touching at a corner") << TRect{125, 125, 150, 150} << false << TRect{};
    // The spans across share 110 to 120, but Top 130 lies below Bottom 125: both axes have to
    // overlap.
    QTest::newRow("overlapping across, not down") << TRect{110, 130, 120, 140} << false << TRect{};
    QTest::newRow("inside") << TRect{105, 110, 106, 111} << true << TRect{105, 110, 106, 111};
}

void GeometryTest::rectanglesOverlapOnlyWhenTheyShareArea() {
    QFETCH(TRect, other);
    QFETCH(bool, overlap);
    QFETCH(TRect, intersection);
    const TRect rect{100, 100, 125, 125};
    for (const auto& [a, b] : {std::pair{rect, other}, std::pair{other, rect}}) {
        // Filled with odd values so that a call that leaves dst alone when nothing overlaps fails
        // the comparison.
        TRect dst{1, 2, 3, 4};
        QCOMPARE(IntersectRect(dst, a, b), overlap);
        QCOMPARE(dst, intersection);
    }
}

void GeometryTest::centreTruncatesTowardZero_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("centre");
    QTest::newRow("dot 1") << 56 << 25 << 68;
    QTest::newRow("dot 4") << 80 << 17 << 88;
    // Half of 25 is cut to 12, and -40 + 12 = -28. Halving the sum of both edges would give -55 /
    // 2 = -27 in integer arithmetic, so this row tells the two ways apart.
    QTest::newRow("negative place") << -40 << 25 << -28;
}

void GeometryTest::centreTruncatesTowardZero() {
    QFETCH(int, left);
    QFETCH(int, size);
    QFETCH(int, centre);
    const Piece piece{left, left, size, size, true, {}};
    QCOMPARE(piece.Centre(), (TPoint{centre, centre}));
    QCOMPARE(piece.BoundsRect(), (TRect{left, left, left + size, left + size}));
}

void GeometryTest::randomStaysInRangeAndIsUniform_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("1") << 1;
    QTest::newRow("10") << 10;
    QTest::newRow("50") << 50;
    QTest::newRow("200") << 200;
}

void GeometryTest::randomStaysInRangeAndIsUniform() {
    QFETCH(int, n);
    ClockRandom random([] { return std::uint64_t(7); });
    const int perValue = 2000;
    std::vector<int> counts(std::size_t(n), 0);
    for (int i = 0; i < n * perValue; ++i) {
        const int draw = random.Random(n);
        // Has to come before the count below: a draw outside 0 to n - 1 would index outside the
        // vector, and QVERIFY2 leaves the function when it fails.
        QVERIFY2(draw >= 0 && draw < n, qPrintable(QString::number(draw)));
        ++counts[std::size_t(draw)];
    }
    // Chi-square against uniform; 99.9th percentile for up to 199 degrees of freedom is < 273.
    double chi = 0;
    // With 2000 draws expected per value, one that comes up 2100 times adds 100 * 100 / 2000 = 5.
    for (int c : counts)
        chi += double(c - perValue) * double(c - perValue) / perValue;
    QVERIFY2(chi < 273.0, qPrintable(QString::number(chi)));
}

void GeometryTest::randomOfNothingIsZero() {
    ClockRandom random;
    QCOMPARE(random.Random(0), 0);
    QCOMPARE(random.Random(-5), 0);
}

// Seedings at one clock reading must give different streams, and not the same stream entered
// later: at shift 2, draws 2 to 7 of the first are compared with draws 0 to 5 of the second.
void GeometryTest::aClockThatStandsStillStillGivesFreshDraws() {
    std::uint64_t now = 1000;
    ClockRandom random([&now] { return now; });
    const auto draws = [&random] {
        random.Randomize();
        std::array<int, 8> out{};
        for (int& d : out)
            d = random.Random(1000);
        return out;
    };
    // two seedings within one step of a coarse clock, as two timers that tick together make
    const auto first = draws();
    const auto second = draws();
    QVERIFY(second != first);
    // and no stream is another's a draw or two later (the chasers draw two numbers a tick)
    for (int shift = 1; shift < 4; ++shift)
        QVERIFY(!std::equal(first.begin() + shift, first.end(), second.begin()));
}

void GeometryTest::aSeedReplaysTheSameDraws() {
    const auto play = [](std::uint64_t seed) {
        ClockRandom random = ClockRandom::seeded(seed);
        std::vector<int> out;
        // Two draws follow each seeding, so the replay covers Randomize() too: the later seedings
        // must follow from the seed, not from the clock.
        for (int seeding = 0; seeding < 4; ++seeding) {
            random.Randomize();
            out.push_back(random.Random(1000));
            out.push_back(random.Random(1000));
        }
        return out;
    };
    QCOMPARE(play(7), play(7));
    QVERIFY(play(7) != play(8));
}

void GeometryTest::seedsAreDigitsThatFit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seed"); // -1: no seed
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("a number") << "12345" << qint64(12345);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("signed") << "-3" << qint64(-1);
    QTest::newRow("plus") << "+3" << qint64(-1);
    QTest::newRow("trailing text") << "12a" << qint64(-1);
    QTest::newRow("space") << " 1" << qint64(-1);
    // One more than the largest 64-bit value; it must be refused rather than wrap round to 0.
    QTest::newRow("beyond 64 bits") << "18446744073709551616" << qint64(-1);
}

void GeometryTest::seedsAreDigitsThatFit() {
    QFETCH(QString, text);
    QFETCH(qint64, seed);
    const std::string utf8 = text.toStdString();
    const std::optional<std::uint64_t> parsed = parseSeed(utf8);
    QCOMPARE(parsed.has_value(), seed >= 0);
    if (parsed)
        QCOMPARE(qint64(*parsed), seed);
    // The largest seed does not fit the signed column of the table, where -1 stands for no seed,
    // so it is checked here.
    QCOMPARE(parseSeed("18446744073709551615"), std::optional<std::uint64_t>(UINT64_MAX));
}

QTEST_APPLESS_MAIN(GeometryTest)
#include "geometry_test.moc"
