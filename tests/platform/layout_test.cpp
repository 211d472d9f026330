#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"

#include <QGridLayout>
#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ui;
using namespace ui::layout;

namespace {

class Carte : public Form {
public:
    Carte() {
        setObjectName("Carte");
        const Item items[] = {
            {"Frame4", Frame4, "Fiche", "", down(1)},
            {"Label11", Label11, "Référence", "Frame4", cell(0, 0)},
            {"txtref", txtref, "", "Frame4", cell(0, 1), {.length = 13}},
            {"Txtnom", Txtnom, "", "Frame4", cell(1, 1), {.length = 30}},
            {"Combo1", Combo1, "", "Frame4", cell(2, 1), {.editable = false}},
            {"pnlOpt", panel(), "", "Frame4", cell(3, 0, 1, 2)},
            {"Option3(0)", Option3[0], "Oui", "pnlOpt", across()},
            {"Option3(1)", Option3[1], "Non", "pnlOpt", across()},
            {"", stretch(), "", "pnlOpt", across()},
            {"DBGrid1", DBGrid1, "LES ARTICLES", "", down(2)},
            {"Frame9", Frame9, "", "", down(), {.hidden = true}},
            {"cmdok", cmdok, "&OK", "Frame9", twips(150, 300, 1500, 450)},
            {"", label(), "Sans nom", "Frame9", twips(1800, 300, 1500, 300)},
        };
        built = build(this, items);
    }
    Frame* Frame4 = nullptr;
    Frame* Frame9 = nullptr;
    Label* Label11 = nullptr;
    TextBox* txtref = nullptr;
    TextBox* Txtnom = nullptr;
    ComboBox* Combo1 = nullptr;
    std::array<OptionButton*, 2> Option3{};
    DataGrid* DBGrid1 = nullptr;
    CommandButton* cmdok = nullptr;
    Built built;
};

} // namespace

TEST(Layout, TableMakesNamedControlsInTheirContainers) {
    Carte c;
    ASSERT_NE(c.txtref, nullptr);
    EXPECT_EQ(c.txtref->objectName(), "txtref");
    EXPECT_EQ(c.txtref->parentWidget(), c.Frame4);
    EXPECT_EQ(c.txtref->maxLength(), 13);
    EXPECT_EQ(c.Label11->Caption(), "Référence");
    EXPECT_EQ(c.Frame4->title(), "Fiche");
    EXPECT_FALSE(c.Combo1->isEditable());
    EXPECT_EQ(c.Option3[1]->objectName(), "Option3(1)");
    EXPECT_EQ(c.Option3[1]->text(), "Non");
    EXPECT_EQ(c.Option3[0]->parentWidget()->objectName(), "pnlOpt");
    EXPECT_EQ(c.DBGrid1->windowTitle(), "LES ARTICLES");
    EXPECT_TRUE(c.Frame9->isHidden());
    EXPECT_EQ(c.built.get<CommandButton>("cmdok"), c.cmdok);
    EXPECT_EQ(c.findChild<QWidget*>("txtref"), c.txtref);

    auto* grid = qobject_cast<QGridLayout*>(c.Frame4->layout());
    ASSERT_NE(grid, nullptr);
    int row, col, rs, cs;
    grid->getItemPosition(grid->indexOf(c.Txtnom), &row, &col, &rs, &cs);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
}

TEST(Layout, TwipsPlaceExactlyAndBoxesShowTheirFieldLength) {
    Carte c;
    EXPECT_EQ(c.cmdok->geometry(), QRect(int(150 / twipsPerPixelX()), int(300 / twipsPerPixelY()), int(1500 / twipsPerPixelX()),
                                         int(450 / twipsPerPixelY())));
    // A 30-character name shows 30 capitals.
    const QFontMetrics fm(c.Txtnom->font());
    EXPECT_GE(c.Txtnom->minimumWidth(), fm.horizontalAdvance(QString(30, 'N')));
    EXPECT_LT(c.txtref->minimumWidth(), c.Txtnom->minimumWidth());
}

TEST(Layout, MistakesInATableAreReportedWhenTheScreenIsBuilt) {
    QWidget w;
    Label* a = nullptr;
    Label* b = nullptr;
    EXPECT_THROW(build(&w, {{"a", a, "", "inconnu", down()}}), std::logic_error);
    EXPECT_THROW(build(&w, {{"a", a, "", "", down()}, {"a", b, "", "", down()}}), std::logic_error);
    QWidget w2;
    EXPECT_THROW(build(&w2, {{"a", a, "", "", down()}, {"b", b, "", "", cell(0, 0)}}), std::logic_error);
    QWidget w3;
    EXPECT_THROW(build(&w3, {{"a", a, "", "", twips(0, 0, 100, 100)}, {"b", b, "", "", down()}}), std::logic_error);
}
