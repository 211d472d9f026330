/*
 * Builds and shows a follow-up of customers' turnover around a reference month. The constructor
 * lays out a criteria panel and a hidden grid, and Form_Load opens the three databases.
 * cmdValide_Click turns the month and the limits into dates and has buildFollowUp prepare the
 * lines, after which cmdvisu appears; cmdvisu_Click then chooses one of four views and swaps the
 * panel for the grid. view_ holds the chosen query without its order and viewOrdered_ the one on
 * screen, so that a click on a heading can sort again and printing follows the same order.
 */
#include "masters/prospects/XA_suivi.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "masters/common/list_screen.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::prospects;

namespace {

// The restriction groups: the "Tous" option, the options that use boxes and the boxes.
struct Group {
    // The numbers are indexes into Option1. The constructor ticks this one in each group, so the
    // screen opens with no restriction.
    int all;
    int one;
    int several;   // -1: none
};
// The order is customers, their family and sub-family, then article family, article sub-family and
// article. In the last two groups the "Un" option has the lower number (6 and 10), unlike in the
// others.
const Group kGroups[] = {{0, 1, 16}, {2, 3, -1}, {4, 5, -1}, {8, 9, -1}, {7, 6, -1}, {11, 10, -1}};

// The capital MM matters: in a Qt format, mm in small letters would be minutes. The texts made
// here are also reused as they stand in the grid headings and on the printed list.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A month count or threshold as its box keeps it: a text that is no number
// becomes `fallback`, then two digits.
void twoDigits(ui::TextBox* box, const QString& fallback) {
    const QString t = box->Text().trimmed();
    const QString v = vb::IsNumeric(t) ? t : fallback;
    // For instance "5" becomes "05", and "ab" becomes "00" with the fallback "0" or "01" with the
    // fallback "1". The callers can then convert the box without testing it again.
    box->setText(vb::Format(vb::Val(v), QStringLiteral("00")));
}

// An empty box stays empty, because filter() hands it on as no restriction; a text that is not a
// number is also left as typed.
void sixDigits(ui::TextBox* box) {
    const QString t = box->Text().trimmed();
    if (!t.isEmpty() && vb::IsNumeric(t)) box->setText(data::code6(t));
}

} // namespace

// The table describes the whole screen: the fourth column names the container of each item, so a
// container stands above what it holds. The boxes that go with "Un" and "Plusieurs" start hidden,
// which agrees with the "Tous" options ticked after the build, and so do cmdvisu, the grid and its
// two buttons, until there is something to show.
XA_suivi::XA_suivi(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_suivi"));
    setCaption(QStringLiteral("le Suivi des Clients"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        // name               member            caption                                   in            place
        {"criteria",          criteria,         "",                                       "",           down(1)},
        {"",                  label(),          "VEUILLEZ  SAISIR VOTRE CRITERES DE SELECTION", "criteria", down()},
        {"dates",             panel(),          "",                                       "criteria",   down(), {.stretchColumn = 5}},
        {"",                  label(),          "Mois - Année de référence",              "dates",      cell(0, 0)},
        {"mskref",            mskref,           "",                                       "dates",      cell(0, 1)},
        {"",                  label(),          "soit, depuis le",                        "dates",      cell(0, 2)},
        {"mskdatref",         mskdatref,        "",                                       "dates",      cell(0, 3)},
        {"",                  label(),          "Les clients n'ayant pas eu de factures depuis ", "dates", cell(1, 0)},
        {"txtmois1",          txtmois1,         "",                                       "dates",      cell(1, 1), {.length = 2}, lostFocus(&XA_suivi::txtmois1_LostFocus)},
        {"",                  label(),          "mois, soit depuis le",                   "dates",      cell(1, 2)},
        {"mskocc",            mskocc,           "",                                       "dates",      cell(1, 3)},
        {"",                  label(),          "seront considérés comme occasionnels",   "dates",      cell(1, 4)},
        {"",                  label(),          "Les clients n'ayant pas eu de factures depuis ", "dates", cell(2, 0)},
        {"txtmois2",          txtmois2,         "",                                       "dates",      cell(2, 1), {.length = 2}, lostFocus(&XA_suivi::txtmois2_LostFocus)},
        {"",                  label(),          "mois, soit depuis le",                   "dates",      cell(2, 2)},
        {"msknul",            msknul,           "",                                       "dates",      cell(2, 3)},
        {"",                  label(),          "ne seront pas considérés dans ce suivi", "dates",      cell(2, 4)},
        {"",                  label(),          "On considérera qu'un client est en baisse de CA,\nsi le CA du mois de référence est inférieur ou égal\nà ", "dates", cell(3, 0)},
        {"txtca",             txtca,            "",                                       "dates",      cell(3, 1), {.length = 2}, lostFocus(&XA_suivi::txtca_LostFocus)},
        {"",                  label(),          "%  du CA moyen des 11 mois précédents",  "dates",      cell(3, 2, 1, 3)},
        {"Frame6",            panel(),          "",                                       "criteria",   down()},
        {"period",            Slot(Slot::makerOf<ui::Frame>()), "Période de calcul des Chiffres d'Affaire", "Frame6", across()},
        {"",                  label(),          ">=",                                     "period",     across()},
        {"Mskdeb",            Mskdeb,           "",                                       "period",     across()},
        {"",                  label(),          "et <",                                   "period",     across()},
        {"Mskfin",            Mskfin,           "",                                       "period",     across()},
        {"",                  stretch(),        "",                                       "Frame6",     across()},
        {"groups",            panel(),          "",                                       "criteria",   down()},
        {"grpclt",            Slot(Slot::makerOf<ui::Frame>()), "Clients",                "groups",     cell(0, 0)},
        {"Option1(0)",        Option1[0],       "Tous",                                   "grpclt",     cell(0, 0), {}, click(&XA_suivi::Option1_Click, 0)},
        {"Option1(1)",        Option1[1],       "Un",                                     "grpclt",     cell(1, 0), {}, click(&XA_suivi::Option1_Click, 1)},
        {"txtselclt",         txtselclt,        "",                                       "grpclt",     cell(1, 1), {.length = 6, .hidden = true}, lostFocus(&XA_suivi::txtselclt_LostFocus)},
        {"Option1(16)",       Option1[16],      "Plusieurs",                              "grpclt",     cell(2, 0), {}, click(&XA_suivi::Option1_Click, 16)},
        {"txtcdeb",           txtcdeb,          "",                                       "grpclt",     cell(2, 1), {.length = 6, .hidden = true}, lostFocus(&XA_suivi::txtcdeb_LostFocus)},
        {"txtcfin",           txtcfin,          "",                                       "grpclt",     cell(2, 2), {.length = 6, .hidden = true}, lostFocus(&XA_suivi::txtcfin_LostFocus)},
        {"grpfam",            Slot(Slot::makerOf<ui::Frame>()), "Famille Clients",        "groups",     cell(0, 1)},
        {"Option1(2)",        Option1[2],       "Tous",                                   "grpfam",     cell(0, 0), {}, click(&XA_suivi::Option1_Click, 2)},
        {"Option1(3)",        Option1[3],       "Un",                                     "grpfam",     cell(1, 0), {}, click(&XA_suivi::Option1_Click, 3)},
        {"txtselfam",         txtselfam,        "",                                       "grpfam",     cell(1, 1), {.length = 3, .hidden = true}},
        {"grpsfa",            Slot(Slot::makerOf<ui::Frame>()), "Sous Famille Clients",   "groups",     cell(0, 2)},
        {"Option1(4)",        Option1[4],       "Tous",                                   "grpsfa",     cell(0, 0), {}, click(&XA_suivi::Option1_Click, 4)},
        {"Option1(5)",        Option1[5],       "Un",                                     "grpsfa",     cell(1, 0), {}, click(&XA_suivi::Option1_Click, 5)},
        {"txtselsfa",         txtselsfa,        "",                                       "grpsfa",     cell(1, 1), {.length = 3, .hidden = true}},
        {"grpfama",           Slot(Slot::makerOf<ui::Frame>()), "Famille Articles",       "groups",     cell(1, 0)},
        {"Option1(8)",        Option1[8],       "Tous",                                   "grpfama",    cell(0, 0), {}, click(&XA_suivi::Option1_Click, 8)},
        {"Option1(9)",        Option1[9],       "Un",                                     "grpfama",    cell(1, 0), {}, click(&XA_suivi::Option1_Click, 9)},
        {"txtselfama",        txtselfama,       "",                                       "grpfama",    cell(1, 1), {.length = 3, .hidden = true}},
        {"grpsfaa",           Slot(Slot::makerOf<ui::Frame>()), "Sous Famille Articles",  "groups",     cell(1, 1)},
        {"Option1(7)",        Option1[7],       "Tous",                                   "grpsfaa",    cell(0, 0), {}, click(&XA_suivi::Option1_Click, 7)},
        {"Option1(6)",        Option1[6],       "Un",                                     "grpsfaa",    cell(1, 0), {}, click(&XA_suivi::Option1_Click, 6)},
        {"txtselsfaa",        txtselsfaa,       "",                                       "grpsfaa",    cell(1, 1), {.length = 3, .hidden = true}},
        {"grpart",            Slot(Slot::makerOf<ui::Frame>()), "Articles",               "groups",     cell(1, 2)},
        {"Option1(11)",       Option1[11],      "Tous",                                   "grpart",     cell(0, 0), {}, click(&XA_suivi::Option1_Click, 11)},
        {"Option1(10)",       Option1[10],      "Un",                                     "grpart",     cell(1, 0), {}, click(&XA_suivi::Option1_Click, 10)},
        {"txtselref",         txtselref,        "",                                       "grpart",     cell(1, 1), {.length = 13, .hidden = true}},
        {"txtselcok",         txtselcok,        "",                                       "grpart",     cell(1, 2), {.length = 3, .hidden = true}},
        {"bottom",            rowGroup(),       "",                                       "criteria",   down()},
        {"Frame3",            Slot(Slot::makerOf<ui::Frame>()), "Validation de la sélection", "bottom", across()},
        {"cmdValide",         cmdValide,        "&Valider",                               "Frame3",     across(), {}, click(&XA_suivi::cmdValide_Click)},
        {"cmdAnnule",         cmdAnnule,        "&Annuler",                               "Frame3",     across(), {}, click(&XA_suivi::cmdAnnule_Click)},
        {"Frame4",            Slot(Slot::makerOf<ui::Frame>()), "",                       "bottom",     across(1)},
        {"Option2(0)",        Option2[0],       "CA tous les clients / 12 mois",          "Frame4",     cell(0, 0)},
        {"Option2(1)",        Option2[1],       "CA des clients occasionnels ",           "Frame4",     cell(1, 0)},
        {"Option2(3)",        Option2[3],       "CA des clients qui ne viennent plus ",   "Frame4",     cell(2, 0)},
        {"Option2(2)",        Option2[2],       "CA des clients - en baisse de CA ",      "Frame4",     cell(3, 0)},
        {"cmdvisu",           cmdvisu,          "&Visu",                                  "Frame4",     cell(0, 1, 4, 1), {.hidden = true}, click(&XA_suivi::cmdvisu_Click)},
        {"",                  stretch(),        "",                                       "criteria",   down()},
        {"DBGrid10Caption",   gridCaption("DBGrid10"), "",                                "",           down()},
        {"DBGrid10",          DBGrid10,         "LE SUIVI DES CLIENTS",                   "",           down(1), {.hidden = true}, headClick(&XA_suivi::DBGrid10_HeadClick)},
        {"viewButtons",       panel(),          "",                                       "",           down()},
        {"cmdretour",         cmdretour,        "&Retour sélection",                      "viewButtons", across(), {.hidden = true}, click(&XA_suivi::cmdretour_Click)},
        {"CmdImp",            CmdImp,           "&Imprimer",                              "viewButtons", across(), {.hidden = true}, click(&XA_suivi::CmdImp_Click)},
        {"",                  stretch(),        "",                                       "viewButtons", across()},
    };
    // clang-format on
    build(this, items);
    // cmdValide_Click reads this box by position, two characters for the month and the last four
    // for the year, so the mask and that code must change together.
    mskref->setMask(QStringLiteral("##/####"));
    for (const Group& g : kGroups) Option1[size_t(g.all)]->setChecked(true);
    Option2[0]->setChecked(true);
    resize(1180, 640);
}

XA_suivi::~XA_suivi() = default;

// The three files are opened in one try: if one fails, those after it are not opened either, which
// is why the later methods test the databases before using them.
void XA_suivi::Form_Load() {
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Db2 = openFollowUpFile();
        Db3 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // This count of document lines is replaced by the number of follow-up lines once
        // cmdValide_Click has built them.
        gl_nb_enr = int(data::documentLineCount(*Db1));
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// Shows the boxes that belong to the option clicked and hides the others of its group. The text of
// a hidden box is kept, so it is there again if the user comes back to the option.
void XA_suivi::Option1_Click(int index) {
    // The customers have three options, one code, a range or all, so they are handled apart from
    // the groups of two.
    const bool clients = index == 0 || index == 1 || index == 16;
    if (clients) {
        txtselclt->setVisible(index == 1);
        txtcdeb->setVisible(index == 16);
        txtcfin->setVisible(index == 16);
        return;
    }
    const auto show = [&](std::initializer_list<ui::TextBox*> boxes, bool on) {
        for (ui::TextBox* b : boxes) b->setVisible(on);
    };
    // Each case takes both options of a group and compares with its "Un" option: 3, 5 and 9, but 6
    // and 10 in the groups numbered the other way round. Comparing with the wrong one would show
    // the box for "Tous".
    switch (index) {
    case 2: case 3: show({txtselfam}, index == 3); break;
    case 4: case 5: show({txtselsfa}, index == 5); break;
    case 8: case 9: show({txtselfama}, index == 9); break;
    case 6: case 7: show({txtselsfaa}, index == 6); break;
    case 10: case 11: show({txtselref, txtselcok}, index == 10); break;
    default: break;
    }
}

// The percentage falls back to 1 and not to 0, the same value cmdvisu_Click takes when the box
// holds no number. The two month counts fall back to 0.
void XA_suivi::txtca_LostFocus() { twoDigits(txtca, QStringLiteral("1")); }
void XA_suivi::txtmois1_LostFocus() { twoDigits(txtmois1, QStringLiteral("0")); }
void XA_suivi::txtmois2_LostFocus() { twoDigits(txtmois2, QStringLiteral("0")); }
void XA_suivi::txtselclt_LostFocus() { sixDigits(txtselclt); }
void XA_suivi::txtcdeb_LostFocus() { sixDigits(txtcdeb); }
void XA_suivi::txtcfin_LostFocus() { sixDigits(txtcfin); }

FollowUpFilter XA_suivi::filter() const {
    // a box hidden by its "Tous" restricts nothing
    const auto used = [](ui::OptionButton* o, ui::TextBox* b) { return o->isChecked() ? b->Text().trimmed() : QString(); };
    FollowUpFilter f;
    // At most one of the single code and the range is filled, as their options exclude each other.
    // With "Plusieurs" ticked, 000100 in the first box and nothing in the second, customerFrom is
    // 000100 while customer and customerTo stay empty.
    f.customer = used(Option1[1], txtselclt);
    f.customerFrom = used(Option1[16], txtcdeb);
    f.customerTo = used(Option1[16], txtcfin);
    f.customerFamily = used(Option1[3], txtselfam);
    f.customerSubFamily = used(Option1[5], txtselsfa);
    f.articleFamily = used(Option1[9], txtselfama);
    // Here "Un" is option 6; 7 is the "Tous" of this group.
    f.articleSubFamily = used(Option1[6], txtselsfaa);
    // The reference and the colour share option 10, so both are used or both are ignored; either
    // may still be empty.
    f.article = used(Option1[10], txtselref);
    f.articleColour = used(Option1[10], txtselcok);
    return f;
}

void XA_suivi::cmdValide_Click() {
    // Without a reference month the whole operation is given up: after the two messages
    // cmdAnnule_Click unloads the form, so nothing may follow but the return.
    if (mskref->isEmpty()) {
        ui::MsgBox(QStringLiteral("mois:année obligatoire"), ui::vbOKOnly);
        ui::MsgBox(QStringLiteral("Opération abandonnée"), ui::vbOKOnly);
        cmdAnnule_Click();
        return;
    }
    const QString ref = mskref->Text();
    // Places not filled in the mask are read as underscores and removed: "03/2024" gives 3 and
    // 2024, and "3_/2024" gives the same month.
    const int month = int(vb::Val(ref.left(2).remove(QLatin1Char('_'))));
    const int year = int(vb::Val(ref.right(4).remove(QLatin1Char('_'))));
    // Called directly because a validation by the keyboard may come while one of these boxes still
    // has the focus. They leave two-digit numbers, which the toInt calls below rely on.
    txtmois1_LostFocus();
    txtmois2_LostFocus();
    txtca_LostFocus();
    const auto dates = followUpDates(month, year, txtmois1->Text().toInt(), txtmois2->Text().toInt());
    // Tested before any date box is written, so after a refused month the boxes still show the
    // previous dates, and the user is taken back to the month.
    if (!dates) {
        ui::MsgBox(QStringLiteral("Date invalide"), ui::vbOKOnly + ui::vbExclamation);
        mskref->setFocus();
        return;
    }
    // The month is written back in full form, 3 and 2024 as "03/2024", since CmdImp_Click takes
    // this text for the printed heading.
    mskref->setText(vb::Format(double(month), QStringLiteral("00")) + QLatin1Char('/') + vb::Format(double(year), QStringLiteral("0000")));
    mskdatref->setText(dmy(dates->reference));
    Mskfin->setText(dmy(dates->end));
    Mskdeb->setText(dmy(dates->start));
    mskocc->setText(dmy(dates->occasional));
    msknul->setText(dmy(dates->lapsed));
    // Both boxes are put in capitals before filter() reads them, so the search uses the text the
    // user sees.
    txtselref->setText(txtselref->Text().toUpper());
    txtselcok->setText(txtselcok->Text().toUpper());
    // Tested only here, so the computed dates are shown even when a database could not be opened.
    if (!Db1 || !Db2 || !Db3) return;
    ui::setMousePointer(ui::vbHourglass);
    try {
        // The databases are passed as Db1, Db3, Db2, which is not the order of their numbers. Db2,
        // given last, is the one the grid and the printing read afterwards.
        const int lines = buildFollowUp(*Db1, *Db3, *Db2, *dates, filter());
        gl_nb_enr = lines;
        ui::setMousePointer(ui::vbDefault);
        // An empty selection closes the form, as cmdAnnule_Click unloads it; the return keeps the
        // code below from touching the screen after that.
        if (lines == 0) {
            ui::MsgBox(QStringLiteral("Edition vide"), ui::vbOKOnly);
            cmdAnnule_Click();
            return;
        }
        // Hidden until a first build has given lines, so no view can be asked for before there is
        // anything to read.
        cmdvisu->setVisible(true);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
}

// Closes the form for good and does not merely reset the criteria; cmdValide_Click uses it too
// when it gives up, and returns at once.
void XA_suivi::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

// Puts a query in the grid for both cmdvisu_Click and DBGrid10_HeadClick. It catches nothing
// itself: an exception goes up to the caller, which reports it.
void XA_suivi::showView(const masters::SqlQuery& q) {
    // The model is made once and used again for every view, so the formats are set a single time.
    // The form is its parent and deletes it.
    if (!model_) {
        model_ = new ui::QueryModel(this);
        // Columns 0 and 1 hold the code and the name and stay as text; the seven others are
        // figures with two decimals.
        for (int c = 2; c <= 8; ++c)
            model_->setFormat(c, [](const QVariant& v) {
                // The rounding is done on the Money value before it becomes a double, so that
                // halves go away from zero: 12.345 is shown as 12.35 and -12.345 as -12.35.
                return vb::Format(vb::Money::fromVariant(v).roundHalfAway(2).toDouble(), QStringLiteral("#####0.00"));
            });
    }
    model_->setQuery(Db2, q.sql, q.params, followUpFields());
    // Set again for each query because the last two headings carry the dates of mskocc and msknul,
    // which change with each validation. The nine texts must stay in the order of the fields.
    model_->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom du client"), QStringLiteral("CA (11 mois)"),
                         QStringLiteral("CA (mois réf)"), QStringLiteral("CA Total "), QStringLiteral("Moy /11 mois"),
                         QStringLiteral("Taux"), QStringLiteral("CA> ") + mskocc->Text(), QStringLiteral("CA> ") + msknul->Text()});
    DBGrid10->setModel(model_);
    // Recorded last, once the query has been accepted, so that a failure leaves the previous one
    // for printing.
    viewOrdered_ = q;
}

void XA_suivi::cmdvisu_Click() {
    if (!Db2) return;
    int view = 0;
    // The index of the option is the view number. On the screen option 3 stands above option 2, so
    // view 2 is the fall in turnover and view 3 the customers who no longer come.
    for (int i = 0; i < 4; ++i)
        if (Option2[size_t(i)]->isChecked()) view = i;
    const QString t = txtca->Text().trimmed();
    // The percentage goes into the view only, not into buildFollowUp, so it can be changed and the
    // view shown again without a new validation.
    const double threshold = vb::IsNumeric(t) ? vb::Val(t) : 1;
    try {
        // Kept without an order, so that each click on a heading starts from the bare query and
        // does not add a second order to it.
        view_ = followUpView(view, threshold);
        // Customers with falling turnover are sorted on column 6, the rate; the other views start
        // on column 0, the customer code.
        showView(masters::withOrder(view_, view == 2 ? followUpOrder(6) : followUpOrder(0)));
        // The panel gives way to the grid only after the query has worked; on an error the
        // criteria stay in view.
        criteria->setVisible(false);
        DBGrid10->setVisible(true);
        cmdretour->setVisible(true);
        CmdImp->setVisible(true);
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

void XA_suivi::DBGrid10_HeadClick(int col) {
    // view_ is empty until cmdvisu_Click has chosen a view, and there is then nothing to sort.
    if (!Db2 || view_.sql.isEmpty()) return;
    try {
        showView(masters::withOrder(view_, followUpOrder(col)));
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// Only the display changes: the lines already built and the chosen view are kept, so cmdvisu can
// show them again at once.
void XA_suivi::cmdretour_Click() {
    DBGrid10->setVisible(false);
    cmdretour->setVisible(false);
    CmdImp->setVisible(false);
    criteria->setVisible(true);
}

void XA_suivi::CmdImp_Click() {
    // The three texts are copied here and captured by value, so the printing does not depend on
    // the boxes of the form while it runs.
    const FollowUpHeading h{mskref->Text(), mskocc->Text(), msknul->Text()};
    // Passing viewOrdered_ rather than view_ makes the printed list follow the last heading
    // clicked.
    masters::printListAndClose(*this, Db2, viewOrdered_,
                               [h](print::PrintSurface& p, db::Cursor& rs) { return printFollowUp(p, rs, h); },
                               QStringLiteral("Edition vide"), QStringLiteral("Suivi des clients"));
}

#include "moc_XA_suivi.cpp"
