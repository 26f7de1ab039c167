// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown/NumberText.h"

#include <QTest>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

using countdown::readLeadingNumber;
using countdown::readWholeNumber;
using countdown::writeNumber;

namespace {

constexpr double largest = std::numeric_limits<double>::max();

// QCOMPARE on doubles is fuzzy, and near 0 it takes any tiny number for 0; the conversions' values
// are exact, so they are compared exactly.
void compareExactly(double actual, double expected) {
    // 0.0 and -0.0 pass as equal, and NaN equals nothing. In the message 17 significant digits
    // tell any two different doubles apart. A failed check returns from this helper only, so a
    // loop has to look at currentTestFailed() itself.
    QVERIFY2(
        actual == expected,
        qPrintable(QStringLiteral("%1, not %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

} // namespace

// Holds two readers and one writer to a single form of number, whatever decimal sign the C locale
// has: readLeadingNumber takes what it can from the front of a text, readWholeNumber gives 0
// unless all of it is a number, and writeNumber writes what both can read.
class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsLeadingNumber_data();
    void readsLeadingNumber();
    void writesNumber_data();
    void writesNumber();
    void readsWholeNumber_data();
    void readsWholeNumber();
    void everythingWrittenReadsBack();
};

// Qt programs take the C locale from the environment at start-up; so does this test. Under the
// Turkish run the locale must really be in force, or the test would pass for nothing.
void NumberTextTest::initTestCase() {
    // Qt Test runs this slot before the others, so the locale is in force for them all. The empty
    // name asks for the environment's locale; null comes back when that cannot be set, which fails
    // only the run that expects a comma.
    const char* applied = std::setlocale(LC_ALL, "");
    if (std::getenv("EXPECT_DECIMAL_COMMA") != nullptr) {
        QVERIFY2(applied != nullptr, "the Turkish locale is not installed");
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
}

void NumberTextTest::readsLeadingNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << QByteArray("60") << 60.0;
    QTest::newRow("leading blank, unit after") << QByteArray(" 45 sn") << 45.0;
    QTest::newRow("fraction") << QByteArray("7.5") << 7.5;
    QTest::newRow("comma ends the number") << QByteArray("3,5") << 3.0;
    QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
    QTest::newRow("capital exponent") << QByteArray("1E2") << 100.0;
    QTest::newRow("negative exponent") << QByteArray("25e-1") << 2.5;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("blank between digits") << QByteArray("1 2") << 12.0;
    // Blanks, tabs and line feeds are dropped wherever they stand, which leaves 12.5e1, or 125.
    QTest::newRow("tabs and line feeds anywhere") << QByteArray("\t1\n2 . 5 e 1") << 125.0;
    QTest::newRow("plus sign") << QByteArray("+5") << 5.0;
    QTest::newRow("blank after minus") << QByteArray("- 5") << -5.0;
    QTest::newRow("no digit before point") << QByteArray(".5") << 0.5;
    QTest::newRow("no digit after point") << QByteArray("5.") << 5.0;
    QTest::newRow("second point ends it") << QByteArray("1..2") << 1.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("two signs") << QByteArray("+-5") << 0.0;
    QTest::newRow("exponent letter alone") << QByteArray("1e") << 1.0;
    QTest::newRow("exponent sign alone") << QByteArray("1e+") << 1.0;
    QTest::newRow("point after exponent ends it") << QByteArray("1e2.5") << 100.0;
    QTest::newRow("exponent first is a letter") << QByteArray("e5") << 0.0;
    QTest::newRow("leading zeros") << QByteArray("00012") << 12.0;
    QTest::newRow("inf starts with a letter") << QByteArray("inf") << 0.0;
    QTest::newRow("nan starts with a letter") << QByteArray("nan") << 0.0;
    QTest::newRow("signed infinity") << QByteArray("-infinity") << 0.0;
    QTest::newRow("radix prefix not read") << QByteArray("&H10") << 0.0;
    QTest::newRow("carriage return is no blank") << QByteArray("1\r2") << 1.0;
    QTest::newRow("leading carriage return") << QByteArray("\r5") << 0.0;
    // In UTF-8 this character is two bytes, neither of them an ASCII digit or one of the blanks
    // that are skipped, so reading ends there; digits of other scripts end it likewise.
    QTest::newRow("no-break space is no blank") << QByteArray("5\u00a05") << 5.0;
    QTest::newRow("leading no-break space") << QByteArray("\u00a05") << 0.0;
    QTest::newRow("Arabic-Indic digit") << QByteArray("\u0663") << 0.0;
    QTest::newRow("ASCII then Arabic-Indic digit") << QByteArray("3\u0663") << 3.0;
    QTest::newRow("fullwidth digit") << QByteArray("\uff15") << 0.0;
    QTest::newRow("invalid UTF-8 after digits") << QByteArray("7\xff\xfe") << 7.0;
    QTest::newRow("overflow") << QByteArray("1e400") << largest;
    QTest::newRow("negative overflow") << QByteArray("-1e400") << -largest;
    QTest::newRow("400 digits") << QByteArray(400, '9') << largest;
    // The exponent fits no 64-bit integer; wrapping round could make it small or negative, so it
    // has to count as simply huge.
    QTest::newRow("exponent beyond any integer")
        << QByteArray("1e99999999999999999999999999") << largest;
    QTest::newRow("underflow") << QByteArray("1e-400") << 0.0;
    QTest::newRow("negative exponent beyond any integer")
        << QByteArray("1e-99999999999999999999999999") << 0.0;
    // A zero stays zero under any exponent, so overflow must not be decided by the exponent alone.
    QTest::newRow("zero with huge exponent") << QByteArray("0e99999999999") << 0.0;
    QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << largest;
    QTest::newRow("just beyond the largest") << QByteArray("1.8e308") << largest;
    QTest::newRow("smallest normal")
        << QByteArray("2.2250738585072014e-308") << std::numeric_limits<double>::min();
    // The 1 stands at decimal place 32001, so the value is 10^(32005 - 32001) = 10000. Digits and
    // exponent have to be weighed together: alone, the one would underflow and the other overflow.
    QTest::newRow("long zeros then a digit")
        << "0." + QByteArray(32000, '0') + "1e32005" << 10000.0;
    QTest::newRow("long digits scaled down") << "1" + QByteArray(32000, '0') + "e-32000" << 1.0;
}

void NumberTextTest::readsLeadingNumber() {
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    compareExactly(readLeadingNumber(text.toStdString()), value);
}

void NumberTextTest::writesNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("whole") << 59.0 << QByteArray("59");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("0");
    QTest::newRow("negative") << -1.0 << QByteArray("-1");
    QTest::newRow("million in plain digits") << 1e6 << QByteArray("1000000");
    QTest::newRow("fraction with full stop") << 6.5 << QByteArray("6.5");
    QTest::newRow("negative fraction") << -0.5 << QByteArray("-0.5");
    // The subtraction may be off in the last binary digits; rounding to 15 significant digits
    // keeps that out of the text.
    QTest::newRow("inexact fraction") << 2.5 - 1 - 0.1 << QByteArray("1.4");
    QTest::newRow("15 significant digits") << 1.0 / 3.0 << QByteArray("0.333333333333333");
    // Fifteen significant digits are the limit of the plain form: this value fills it, while 10^15
    // needs a sixteenth and goes over to an exponent.
    QTest::newRow("largest plain whole") << 999999999999999.0 << QByteArray("999999999999999");
    QTest::newRow("10^15 in exponent form") << 1e15 << QByteArray("1e+15");
    QTest::newRow("16 digits rounded to 15")
        << 1234567890123456.0 << QByteArray("1.23456789012346e+15");
    QTest::newRow("tiny") << 1.5e-7 << QByteArray("1.5e-07");
    // Rounded to 15 digits the text lies slightly above the largest double, so reading it back
    // relies on overflow giving the largest double again.
    QTest::newRow("largest double") << largest << QByteArray("1.79769313486232e+308");
}

void NumberTextTest::writesNumber() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(writeNumber(value)), text);
}

void NumberTextTest::readsWholeNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << QByteArray("9") << 9.0;
    QTest::newRow("negative fraction") << QByteArray("-0.5") << -0.5;
    QTest::newRow("exponent form") << QByteArray("1.5e+15") << 1.5e15;
    // readLeadingNumber would stop after the 9 and keep it; here any text left over makes the
    // result 0.
    QTest::newRow("trailing text is not a whole number") << QByteArray("9 sn") << 0.0;
    QTest::newRow("comma is not a whole number") << QByteArray("9,5") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("infinity is not a number") << QByteArray("inf") << 0.0;
}

void NumberTextTest::readsWholeNumber() {
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    compareExactly(readWholeNumber(text.toStdString()), value);
}

// The next tick goes on from what is shown: whatever writeNumber writes, both readers read back to
// one value, which writes the same text again, and no text carries a comma, grouping or blank.
void NumberTextTest::everythingWrittenReadsBack() {
    // The fixed seed makes a failing value come up again on the next run with the same standard
    // library.
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double value = 0.0;
        switch (i % 3) {
        case 0:
            // Spreads the values over the magnitudes, from subnormal ones up to products beyond
            // the range, which become infinite and are skipped below.
            value = std::ldexp(mantissa(random), 0) * std::pow(10.0, exponent(random));
            break;
        case 1:
            value = std::bit_cast<double>(bits(random));
            break;
        default:
            // Gives quarter steps of moderate size, with few digits: a mantissa of 1.0001 becomes
            // 10001 / 4 - 1 = 2499.25.
            value = std::round(mantissa(random) * 1e4) / 4 - 1;
            break;
        }
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = writeNumber(value);
        // The two readings are compared with each other and not with value, because 15 digits can
        // lose the last bits: 1.0 / 3.0 does not come back as the same double.
        const double whole = readWholeNumber(text);
        compareExactly(readLeadingNumber(text), whole);
        QCOMPARE(writeNumber(whole), text);
        // Leaves at the first bad value, since a failure inside compareExactly() does not end this
        // loop and later rounds could report again.
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(text.find_first_of(", \t\n") == std::string::npos, text.c_str());
    }
}

QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
