// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/NumberFormat.h"

#include <QTest>

// Number formats as a spreadsheet shows them on a Turkish system.
class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void display_data();
    void display();
    void builtInDefaultDateIsTurkish();
    void serialDates_data();
    void serialDates();
};

// Each row streams its values in the order of the columns below: code, value, date system,
// expected text. A type that differs from its column stops the test.
void TestNumberFormat::display_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("expected");

    QTest::newRow("general integer") << "General" << 42.0 << false << "42";
    QTest::newRow("general identity number") << "General" << 12345678901.0 << false << "12345678901";
    // Whole numbers are shown in full here, although a fraction is cut to ten significant digits
    // further down.
    QTest::newRow("general 15 digits") << "General" << 123456789012345.0 << false << "123456789012345";
    QTest::newRow("general huge") << "General" << 1.5e20 << false << "1,5E+20";
    QTest::newRow("general tiny") << "General" << 1.25e-12 << false << "1,25E-12";
    QTest::newRow("general ten digits") << "General" << 3.14159265358979 << false << "3,141592654";
    // The sum is 0.30000000000000004 as a double; rounding to the digits shown hides the tail.
    QTest::newRow("general float noise") << "General" << 0.1 + 0.2 << false << "0,3";
    QTest::newRow("general negative") << "" << -0.5 << false << "-0,5";
    QTest::newRow("fixed") << "0.00" << 3.5 << false << "3,50";
    // 2.25 is exact in binary, so this is a true half. It goes away from zero to 2,3, where
    // rounding to even would give 2,2.
    QTest::newRow("fixed rounds") << "0.0" << 2.25 << false << "2,3";
    QTest::newRow("grouped") << "#,##0" << 1234567.0 << false << "1.234.567";
    QTest::newRow("grouped small") << "#,##0" << 12.0 << false << "12";
    QTest::newRow("grouped zero") << "#,##0" << 0.0 << false << "0";
    // The comma at the end divides by a thousand: 1234567 becomes 1234.567, which rounds to 1.235
    // with the dot as grouping mark.
    QTest::newRow("thousands scaled") << "#,##0," << 1234567.0 << false << "1.235";
    QTest::newRow("optional decimals") << "0.##" << 2.5 << false << "2,5";
    QTest::newRow("percent") << "0%" << 0.25 << false << "25%";
    QTest::newRow("percent decimals") << "0.00%" << 0.12345 << false << "12,35%";
    QTest::newRow("leading zeros") << "00000" << 123.0 << false << "00123";
    // The digits are filled in across the literal, so it does not split the number into two.
    QTest::newRow("literal between digits") << "000-00" << 12345.0 << false << "123-45";
    QTest::newRow("quoted suffix") << "0\" puan\"" << 85.0 << false << "85 puan";
    QTest::newRow("currency tag") << "#,##0.00 [$₺-41F]" << 1500.0 << false << "1.500,00 ₺";
    // The second section shows the value without its sign; the brackets take the place of the
    // minus.
    QTest::newRow("negative section") << "0.00;(0.00)" << -2.5 << false << "(2,50)";
    QTest::newRow("zero section") << "0;-0;\"yok\"" << 0.0 << false << "yok";
    QTest::newRow("colour ignored") << "[Red]0.0" << 1.0 << false << "1,0";
    QTest::newRow("scientific") << "0.00E+00" << 12345.0 << false << "1,23E+04";
    QTest::newRow("text format shows number") << "@" << 123.0 << false << "123";
    QTest::newRow("fraction shown as general") << "# ?/?" << 1.5 << false << "1,5";
    // An unescaped slash stands for the system's date separator, a dot in Turkish. The escaped
    // slash in the next row is a plain character and stays.
    QTest::newRow("slash date is Turkish") << "dd/mm/yyyy" << 45306.0 << false << "15.01.2024";
    QTest::newRow("escaped slash stays") << "dd\\/mm\\/yyyy" << 45306.0 << false << "15/01/2024";
    QTest::newRow("iso date") << "yyyy-mm-dd" << 45306.0 << false << "2024-01-15";
    QTest::newRow("upper-case date") << "DD.MM.YYYY" << 45306.0 << false << "15.01.2024";
    QTest::newRow("month name") << "d mmmm yyyy" << 45306.0 << false << "15 Ocak 2024";
    QTest::newRow("short month") << "d-mmm-yy" << 45337.0 << false << "15-Şub-24";
    QTest::newRow("day name") << "dddd" << 45306.0 << false << "Pazartesi";
    // The letters mm mean minutes after an hour or before seconds, and months elsewhere. The value
    // is 12.5 hours divided by 24.
    QTest::newRow("minutes after hours") << "hh:mm" << 0.5208333333 << false << "12:30";
    QTest::newRow("minutes before seconds") << "mm:ss" << 0.5208333333 << false << "30:00";
    // The time rounds up to a full day and must wrap to 00:00:00, not show 24:00:00 or 23:59:60.
    QTest::newRow("time rounds to second") << "hh:mm:ss" << 0.99999999 << false << "00:00:00";
    QTest::newRow("am pm") << "h:mm AM/PM" << 0.75 << false << "6:00 ÖS";
    // Square brackets count hours past a full day: 1.5 days are 36 hours, where hh would show 12.
    QTest::newRow("elapsed hours") << "[h]:mm" << 1.5 << false << "36:00";
    // The value is 1.26 seconds as part of a day, rounded to the one decimal in the code.
    QTest::newRow("fraction of second") << "mm:ss.0" << 1.0 / 86400 * 1.26 << false << "00:01,3";
    QTest::newRow("date and time") << "dd.mm.yyyy hh:mm" << 45306.354166667 << false << "15.01.2024 08:30";
    // The 1904 system starts 1462 days later: 43844 + 1462 = 45306, the serial used for this date
    // above.
    QTest::newRow("1904 system") << "dd.mm.yyyy" << 43844.0 << true << "15.01.2024";
    // There is no date before the first serial, so the plain number is shown.
    QTest::newRow("negative date") << "dd.mm.yyyy" << -1.0 << false << "-1";
}

void TestNumberFormat::display()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    QFETCH(bool, date1904);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(code).display(value, date1904), expected);
}

void TestNumberFormat::builtInDefaultDateIsTurkish()
{
    const NumberFormat date(NumberFormat::builtInCode(14));
    QVERIFY(date.isDate());
    QCOMPARE(date.display(45306), QStringLiteral("15.01.2024"));
    // The fraction 0.75 is three quarters of a day, so 18:00.
    QCOMPARE(NumberFormat(NumberFormat::builtInCode(22)).display(45306.75),
             QStringLiteral("15.01.2024 18:00"));
    QVERIFY(NumberFormat(NumberFormat::builtInCode(0)).isGeneral());
    // This code has one section, so a negative number gets its minus in front.
    QCOMPARE(NumberFormat(NumberFormat::builtInCode(4)).display(-1234.5), QStringLiteral("-1.234,50"));
}

void TestNumberFormat::serialDates_data()
{
    QTest::addColumn<qint64>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("day one") << qint64(1) << false << QDate(1900, 1, 1);
    // Spreadsheets count a 29 February 1900 that never existed, as serial 60. Serials 59 and 61
    // are therefore neighbouring days, and the conversion has to shift by one between them.
    QTest::newRow("before the false leap day") << qint64(59) << false << QDate(1900, 2, 28);
    QTest::newRow("after the false leap day") << qint64(61) << false << QDate(1900, 3, 1);
    QTest::newRow("modern") << qint64(45306) << false << QDate(2024, 1, 15);
    QTest::newRow("1904 day zero") << qint64(0) << true << QDate(1904, 1, 1);
    // A serial past the supported range gives an invalid date, which compares equal to a default
    // QDate.
    QTest::newRow("out of range") << qint64(3000000) << false << QDate();
}

void TestNumberFormat::serialDates()
{
    QFETCH(qint64, serial);
    QFETCH(bool, date1904);
    QFETCH(QDate, expected);
    QCOMPARE(NumberFormat::serialToDate(serial, date1904), expected);
}

// Formatting needs no window, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_number_format.moc"
