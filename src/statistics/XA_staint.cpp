#include "statistics/XA_staint.h"

#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

namespace {

const char* const kHeadingFields[] = {"clt_cod", "clt_nom", "clt_stat"};

} // namespace

XA_staint::XA_staint() {
    setObjectName(QStringLiteral("XA_staint"));
    setCaption(QStringLiteral("Les intitulés des statistiques"));
    using namespace ui::layout;
    const Item items[] = {
        {"", gridCaption("DBGrid1"), QString(), "", down()},
        {"DBGrid1", DBGrid1, QString(), "", down(1),
         {.minWidth = 700, .minHeight = 400, .tip = QStringLiteral("LES CLIENTS ET LEURS INTITULES"),
          .headings = {QStringLiteral("Code"), QStringLiteral("Nom du Client"), QStringLiteral("Intitulé  Stat")}}},
        {"Frame1", Frame1, QString(), "", down()},
        {"lblclt", lblclt, QString(), "Frame1", across()},
        {"txtstat", txtstat, QString(), "Frame1", across(), {.length = 30}},
        {"cmdenr", cmdenr, QStringLiteral("&Enregistrer"), "Frame1", across()},
        {"", stretch(), QString(), "Frame1", across(1)},
    };
    build(this, items);
    Data1 = new ui::QueryModel(this);
    Data1->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom du Client"), QStringLiteral("Intitulé  Stat")});
    connect(DBGrid1, &ui::DataGrid::HeadClick, this, &XA_staint::DBGrid1_HeadClick);
    connect(DBGrid1, &ui::DataGrid::Click, this, &XA_staint::DBGrid1_Click);
    connect(cmdenr, &ui::CommandButton::Click, this, &XA_staint::cmdenr_Click);
    setDefaultButton(cmdenr);
}

void XA_staint::Form_Load() {
    gl_ajout = false;
    gl_modif = false;
    Frame1->setEnabled(false);
    try {
        db_ = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        req_sql = QStringLiteral("select * from strclient");
        Data1->setQuery(db_, req_sql + QStringLiteral(" order by clt_cod"), {},
                        {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_stat")});
        DBGrid1->setModel(Data1);
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
    ui::setMousePointer(ui::vbDefault);
}

void XA_staint::DBGrid1_HeadClick(int col) {
    if (!db_ || col < 0 || col > 2) return;
    // The sort is one of three fixed fields.
    try {
        Data1->setQuery(db_, req_sql + QStringLiteral(" Order By ") + QString::fromLatin1(kHeadingFields[col]), {},
                        {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_stat")});
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

void XA_staint::DBGrid1_Click() {
    const int row = DBGrid1->Row();
    if (!db_ || row < 0 || row >= Data1->rowCount()) return;
    if (hasUnsavedChanges() && !confirmLeave()) return;
    try {
        auto rs = db::Recordset::open(db_, QStringLiteral("select * from strclient where clt_cod = ?"),
                                      {Data1->text(row, QStringLiteral("clt_cod"))});
        if (rs->eof()) return;
        code_ = rs->text("clt_cod");
        image_ = db::RowImage::of(*rs);
        read_ = rs->text("clt_stat");
        lblclt->setCaption(code_ + QStringLiteral("  ") + rs->text("clt_nom"));
        txtstat->setText(read_);
        Frame1->setEnabled(true);
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

bool XA_staint::hasUnsavedChanges() const { return !code_.isEmpty() && txtstat->Text() != read_; }

bool XA_staint::saveChanges() {
    if (code_.isEmpty()) return true;
    try {
        db::Transaction tx(*db_);
        auto rs = db::Recordset::open(db_, QStringLiteral("select * from strclient where clt_cod = ?"), {code_});
        // Another workstation changed the customer since it was read: nothing is overwritten.
        image_.checkUnchanged(*rs);
        rs->edit();
        (*rs)["clt_stat"] = txtstat->Text();
        rs->update();
        tx.commit();
        image_ = db::RowImage::of(*rs);
        read_ = txtstat->Text();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return false;
    }
    const int top = DBGrid1->Row();
    Data1->refresh();
    if (top >= 0 && top < Data1->rowCount()) DBGrid1->setRow(top);
    return true;
}

void XA_staint::cmdenr_Click() { saveChanges(); }

#include "moc_XA_staint.cpp"
