// The list of services and its print "LES PRESTATIONS".
#include "manufacturing/QM_presges.h"

#include "masters/common/list_prints.h"
#include "platform/print/report.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"

namespace manufacturing {

namespace {
// Lists the services in a grid and prints them as a ruled table. Form_Load opens the database and
// fills the grid; a click on a heading stores its sort in order_, and CmdImp_Click hands that same
// text to printServices, so the paper follows the order on screen. printServices reads the table
// afresh instead of using the grid's rows. When the load fails, Db1 and grid_ are left null, and
// the sort and print handlers return at once.
void printServicesHeader(print::PrintSurface& p, const QDateTime& now) {
    p.setFont(QStringLiteral("VERDANA"), 12, true);
    const QString title = QStringLiteral("LES PRESTATIONS");
    // The font is set first because the centring depends on the title's measured width: on a
    // surface 15000 wide, a title 3000 wide starts at 6000.
    p.printAt((p.scaleWidth() - p.textWidth(title)) / 2, 600, title);
    p.setFont(QStringLiteral("VERDANA"), 8, true);
    p.printAt(11500, 600,
              QStringLiteral("Edition du : ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                  now.toString(QStringLiteral("hh:mm")) + QStringLiteral("  /  Page : ") + QString::number(p.page()));
    p.box(0, 950, 10000, 1000);
    p.line(2900, 950, 2900, 1000);
    p.line(7900, 950, 7900, 1000);
    p.printAt(50, 1000, QStringLiteral("Référence "));
    p.printAt(8000, 1000, QStringLiteral("Coût horaire"));
}
} // namespace

// The order text is joined straight onto the select, so it must be empty or begin with a space, as
// " Order By pres_lib" does. The database must already be held by a shared pointer, since
// shared_from_this is called on it. An empty table still gets one page heading, and 0 is returned.
int printServices(print::PrintSurface& p, db::Database& prestation, const QString& order, const QDateTime& now) {
    auto rs = db::Recordset::open(prestation.shared_from_this(), allServices().sql + order);
    double y = 1300;
    int n = 0;
    printServicesHeader(p, now);
    for (; !rs->eof(); rs->moveNext()) {
        // Rows step by 400 from 1300, so the 22nd is drawn at 9700; the next would be at 10100,
        // past 10000, and opens a new page instead.
        if (y > 10000) {
            p.newPage();
            printServicesHeader(p, now);
            y = 1300;
        }
        p.setDrawWidth(3);
        p.box(0, y - 50, 10000, y + 700);
        // The edges at 2900 and 7900 also appear in the page heading and in the width limits
        // below; move them together, or text and rules no longer line up.
        p.line(2900, y - 50, 2900, y + 700);
        p.line(7900, y - 50, 7900, y + 700);
        p.setFont(QStringLiteral("VERDANA"), 8, false);
        // Each text stays in its column, whatever the font's width.
        masters::printFitted(p, 50, y, rs->text("pres_ref"), 2900 - masters::kColumnGap);
        masters::printFitted(p, 3000, y, rs->text("pres_lib"), 7900 - masters::kColumnGap);
        masters::printFitted(p, 8000, y, vb::Format(rs->number("pres_ch"), QStringLiteral("####0.0000")),
                             10000 - masters::kColumnGap);
        y += 400;
        ++n;
    }
    return n;
}

} // namespace manufacturing

using namespace manufacturing;

QM_presedt::QM_presedt(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_presedt"));
    setCaption(QStringLiteral("Liste des prestations"));
    using namespace ui::layout;
    const QStringList headings{QStringLiteral("Référence"), QStringLiteral("Désignation"), QStringLiteral("Cout horaire")};
    // clang-format off
    const Item items[] = {
        {"DBGrid1Caption", gridCaption("DBGrid1"), "",       "",       down()},
        {"DBGrid1",   DBGrid1,   "LES PRESTATIONS",          "",       down(1), {.headings = headings}, headClick(&QM_presedt::DBGrid1_HeadClick)},
        {"Frame5",    Frame5,    "",                         "",       down()},
        {"CmdImp",    CmdImp,    "&Editer",                  "Frame5", across(), {}, click(&QM_presedt::CmdImp_Click)},
        {"cmdquitte", cmdquitte, "&Quitter",                 "Frame5", across(), {}, click(&QM_presedt::cmdquitte_Click)},
        {"",          stretch(), "",                         "Frame5", across()},
    };
    // clang-format on
    build(this, items);
    resize(820, 520);
}

QM_presedt::~QM_presedt() = default;

void QM_presedt::Form_Load() {
    auto* model = new ui::QueryModel(this);
    const bool read = shell::guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("prestation.mdb")));
        req_sql1 = allServices();
        model->setQuery(Db1, req_sql1.sql, {}, serviceFields());
        model->setHeadings({QStringLiteral("Référence"), QStringLiteral("Désignation"), QStringLiteral("Cout horaire")});
    });
    if (!read) {
        // Reported; the screen opens without a list: nothing to sort or
        // print.
        delete model;
        Db1.reset();
        return;
    }
    // grid_ is set only after the query has worked, so a non-null grid_ tells DBGrid1_HeadClick
    // that Db1 is open.
    grid_ = model;
    DBGrid1->setModel(grid_);
    DBGrid1->setVisible(true);
}

void QM_presedt::DBGrid1_HeadClick(int col) {
    const QStringList fields = serviceFields();
    if (col < 0 || col >= fields.size() || !grid_) return;
    shell::guarded([this, col, &fields] {
        // The column name comes from the fixed list of serviceFields, so col 1 gives " Order By
        // pres_lib".
        order_ = QStringLiteral(" Order By ") + fields[col];
        grid_->setQuery(Db1, req_sql1.sql + order_, {}, fields);
    });
}

void QM_presedt::CmdImp_Click() {
    if (!Db1) return;
    Frame5->setVisible(false);
    print::ReportSetup s;
    s.title = QStringLiteral("LES PRESTATIONS");
    s.orientation = QPageLayout::Landscape;
    s.drawWidth = 0;
    s.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
    print::ReportRunner r(print::Printer(), s);
    ui::setMousePointer(ui::vbHourglass);
    const print::ReportOutcome o = r.run([this](print::ReportRunner& run) {
        printServices(run.surface(), *Db1, order_, vb::Now());
    });
    ui::setMousePointer(ui::vbDefault);
    if (o != print::ReportOutcome::Printed) ui::forms::unload(this);
}

void QM_presedt::cmdquitte_Click() { ui::forms::unload(this); }
