// Innings as people read them: whole innings and outs, from the rounded number of outs of the stored
// decimal.
#include "league/Innings.h"

#include <gtest/gtest.h>

TEST(Innings, ThirdsFromTheRoundedOuts) {
    const struct {
        QVariant stored;
        const char* text;
    } cases[] = {
        {15.333333, "15.1"},
        {4.666667, "4.2"},
        {6.666667, "6.2"},
        {222.999999, "223.0"},
        {212.333333, "212.1"},
        {212.333332, "212.1"},
        {0.333333, "0.1"},
        {0, "0.0"},
        {9, "9.0"},
        {22.7, "22.2"},
        {22.3, "22.1"},
        {-0.666667, "-0.2"},
        {QString("11.333333"), "11.1"},
        {QVariant(), ""},
        {QString("x"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(league::inningsEnTercios(c.stored), c.text) << c.stored.toString().toStdString();
}

// A minimum is written as the fewest whole outs that reach it, so that the listed leaders are the players
// at or above the figure printed.
TEST(Innings, MinimumRoundedUpToTheNextOut) {
    const struct {
        double minimum;
        const char* text;
    } cases[] = {
        {112.4999995, "112.2"}, {112.5, "112.2"}, {21, "21.0"}, {20.999999, "21.0"},
        {21.000001, "21.0"},    {21.2, "21.1"},   {0, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(league::minimoEnTercios(c.minimum), c.text) << c.minimum;
}

TEST(Innings, TheSettingBringsBackTheDecimalForm) {
    const league::TextoNumero decimal = [](const QVariant& v) { return "d" + v.toString(); };
    EXPECT_EQ(league::textoInnings(config::InningsDisplay::Decimal, decimal)(15.333333), "d15.333333");
    EXPECT_EQ(league::textoInnings(config::InningsDisplay::Thirds, decimal)(15.333333), "15.1");
}
