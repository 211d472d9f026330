/*
 * Declares two forms: one goes from a vehicle to its invoices and their print, the other lists the
 * vehicles of one make with their latest invoice. Both keep their queries as members, so that a
 * heading click can sort again and a print can run the query behind the grid. Form_Load has to
 * open the databases before the handlers can do their work.
 */
#pragma once
// "Visu de l'historique": the invoices and invoice lines of one registration,
// from the current invoices or the archive, and their print.
#include "masters/vehicles/vehicle_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

namespace ui {
class QueryModel;
}

class XA_vehhis : public ui::Form {
    Q_OBJECT
public:
    explicit XA_vehhis(QWidget* parent = nullptr);
    ~XA_vehhis() override;
    void Form_Load() override;

    ui::DataGrid *DBGrid2, *DBGrid1, *DBGrid3, *DBGrid4;
    ui::Frame* Frame1;            // "Recherche"
    std::array<ui::OptionButton*, 2> Option1;   // 0 "Factures", 1 "Historique"
    ui::CommandButton *cmdrec, *CmdImp, *CmdFin;
    ui::TextBox *Txtcod, *Txtnom, *txtimm;

    // Db1 holds customers and vehicles. Db2 changes during use: a vehicle double-click reopens it
    // on vente.mdb or historic.mdb.
    db::DatabasePtr Db1, Db2;
    db::RecordsetPtr rs4;

    void DBGrid2_DblClick();
    void DBGrid1_DblClick();
    void DBGrid3_DblClick();
    void DBGrid2_HeadClick(int col);
    void DBGrid1_HeadClick(int col);
    void DBGrid3_HeadClick(int col);
    void ResetSearch();
    void CmdImp_Click();
    void CmdFin_Click();

private:
    masters::vehicles::HistoryHeading historyHeading() const;
    void bind(ui::DataGrid* grid, ui::QueryModel*& model, const db::DatabasePtr& db, const masters::SqlQuery& q,
              const QStringList& fields, const QStringList& captions);
    // The three req_sql queries are kept without an order clause, ready for a heading click to add
    // one; lines_ is what the print reads.
    masters::SqlQuery req_sql1, req_sql2, req_sql3, lines_;
    ui::QueryModel *customers_ = nullptr, *vehicles_ = nullptr, *invoices_ = nullptr, *lineModel_ = nullptr;
};

class XA_vehsuivi : public ui::Form {
    Q_OBJECT
public:
    explicit XA_vehsuivi(QWidget* parent = nullptr);
    ~XA_vehsuivi() override;
    void Form_Load() override;

    ui::TextBox* txtmarq;
    ui::MaskedDate* Mskdate;
    ui::CommandButton *cmdrec, *CmdImp, *CmdFin;
    ui::Label* Label2;
    ui::DataGrid* DBGrid1;

    db::DatabasePtr Db1, Db2;
    db::RecordsetPtr Rs1;

    void cmdrec_Click();
    void Mskdate_GotFocus();
    void DBGrid1_HeadClick(int col);
    void CmdImp_Click();
    void CmdFin_Click();

private:
    void showList(const masters::SqlQuery& q);
    // req_sql1 is the search without an order; shown_ is the same search as last sorted.
    masters::SqlQuery req_sql1, shown_;
    ui::QueryModel* model_ = nullptr;
};
