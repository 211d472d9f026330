// Text widths of the print surface are remembered per font; they must stay
// those of the font's own layout.
#include "platform/print/surface.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace print;

TEST(PrintMeasure, RememberedWidthsEqualTheFontLayout) {
    const QStringList texts{"0,00",         "-1 234,5678", "REFERENCE",  "DESIGNATION", "Total Inventaire",
                            "Valeur Stock", "S/FAM.",      "A Cder",     "Tarif 12",    "Marge %     Montant",
                            "office",       "ﬁ souffle",   "Réference",  "AV To WA",    "",
                            "Edition du : 31/01/2024 à 09:05  /  Page : 12"};
    struct Font { const char* name; double size; bool bold; };
    const Font fonts[] = {{"VERDANA", 8, false}, {"VERDANA", 8, true}, {"Times New Roman", 9, false},
                          {"Times New Roman", 12, true}, {"Arial", 10, false}, {"Courier New", 7, false}};
    RecordingSurface s;
    for (const Font& f : fonts) {
        s.setFont(f.name, f.size, f.bold);
        const QFontMetricsF fm(twipsFont(f.name, f.size, f.bold, false, false));
        for (int round = 0; round < 2; ++round)   // measured, then remembered
            for (const QString& t : texts)
                EXPECT_DOUBLE_EQ(s.textWidth(t), fm.horizontalAdvance(t)) << f.name << " " << t.toStdString();
        EXPECT_DOUBLE_EQ(s.textHeight(), fm.height());
        // The baseline the pages are drawn on.
        EXPECT_DOUBLE_EQ(s.textAscent(), fm.ascent());
    }
    // A right-aligned figure still ends on its edge.
    s.setFont("VERDANA", 8, false);
    s.printRight(8000, 1000, "12,50");
    const QFontMetricsF fm(twipsFont("VERDANA", 8, false, false, false));
    EXPECT_DOUBLE_EQ(s.current().texts.back().x + fm.horizontalAdvance("12,50"), 8000);
}
