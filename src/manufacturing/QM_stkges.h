#pragma once
// "Entrées / Sorties de stock" of the workshop (manufacturing edition, the
// workshop's user): one movement of the journal at a time, stepped through in date,
// reference and colour order, added (entry, exit or inventory count) or
// deleted; the movements of one article in a list. It is the stock-movement
// screen's card form: the same edition profile (stkgesProfile), the same
// posting and deletion (postMovement, deleteMovement: one transaction each,
// counters through the counter module).
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "stock/XA_stkges.h"
#include "stock/movements.h"

#include <optional>

namespace ui {
class QueryModel;
}

namespace manufacturing {
// A place in the journal, in its order tri_stk, ref_stk, col_stk (rowid last,
// so that equal movements keep one order). The card steps from one to the
// next without reading the journal whole, whatever its size.
struct JournalPlace {
    QString tri, ref, col;
    qint64 rowid = 0;
};
enum class JournalStep { First, Last, Next, Previous };
// The movement one step from `from` (First and Last ignore it); empty when
// there is none that way. `stocks` reaches strmvtstk of stocks.mdb unqualified.
std::optional<JournalPlace> journalStep(db::Database& stocks, JournalStep step, const JournalPlace& from = {});
} // namespace manufacturing

class QM_stkges : public ui::Form {
    Q_OBJECT
public:
    explicit QM_stkges(QWidget* parent = nullptr);
    ~QM_stkges() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    ui::Frame* Frame1;
    ui::TextBox *txtref, *txtcol, *Txtlib, *txteta, *txtqte, *txtpri, *txtcom;
    ui::MemoBox* txtmemo;
    ui::CommandButton *cmdref, *cmdli1;
    ui::MaskedDate *mskdatstk, *mskdatjour;
    ui::Label* Label6;
    ui::Frame* Frmopt;   // "Options"
    ui::CommandButton *cmdFirst, *CmdPrecede, *cmdsuivant, *cmdLast, *cmdajout, *cmdsupprime, *cmdquitte;
    ui::Frame* frmmaj;   // "Mise à jour"
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::DataGrid* DBGrid1;   // articles
    ui::DataGrid* DBGrid2;   // movements of one article

    db::DatabasePtr Db1, Db2;   // zendaro.mdb, stocks.mdb
    QString xtyp;               // "RS2" journal, "RSLOC" history, "" none shown
    QString ancref, anccol;
    QString xdatjour;
    std::optional<manufacturing::JournalPlace> place_;   // the journal's current movement
    qint64 shownRow_ = 0;       // rowid of the movement on the card (0: none)

    void ClearMovement();
    void ShowMovement();

    void cmdFirst_Click();
    void CmdPrecede_Click();
    void cmdsuivant_Click();
    void cmdLast_Click();
    void cmdajout_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdsupprime_Click();
    void cmdquitte_Click();
    void cmdref_Click();
    void cmdli1_Click();
    void Txtlib_LostFocus();
    void txtcol_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid2_DblClick();
    void txteta_LostFocus();
    void txtqte_LostFocus();
    void mskdatstk_LostFocus();
    void txtpri_LostFocus();

private:
    void step(manufacturing::JournalStep s);
    void showRow(qint64 rowid);
    void showArticleList(const QString& sql, const QVariantList& params);
    void showArticleStock(const QString& ref, const QString& col);
    // An article's label and the "Stock actuel" caption of its stock.
    struct ArticleStock {
        QString label, stock;
    };
    std::optional<ArticleStock> articleStock(const QString& ref, const QString& col);
    bool adding() const;
    db::Database& stockFiles();
    db::DatabasePtr stockFiles_;
    stock::StkgesProfile profile_;
    ui::QueryModel *articles_ = nullptr, *history_ = nullptr;
};
