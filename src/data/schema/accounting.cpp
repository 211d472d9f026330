#include "data/catalogue.h"
#include "data/schema/all.h"

namespace data {

namespace {

// Gives `file` the document table `table` as the invoices' file declares it.
void copyDocumentTable(Catalogue& c, const QString& file, const QString& table) {
    const TableDef* from = c.findTable(table, QStringLiteral("vente.mdb"));
    if (!from) return;
    const TableDef copy = *from;
    c.table(file, table);
    for (TableDef& t : c.file(file).tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            t.fields = copy.fields;
            t.key = copy.key;
            t.indexes = copy.indexes;
        }
}

} // namespace

void declareAccountingTables(Catalogue& c) {
    // Transfer notes between depots (VK): documents of the usual layout in
    // their own file of the data folder.
    c.file("bontrs.mdb", Location::Data);
    copyDocumentTable(c, "bontrs.mdb", "strfacent");
    copyDocumentTable(c, "bontrs.mdb", "strfaclig");
    c.table("bontrs.mdb", "strfacent")
        .text("fac_depd", 6)  // departure depot of the note
        .text("fac_depa", 6); // arrival depot
    // Work copy of the invoices of a GV transfer, on the workstation.
    c.file("tricpt.mdb", Location::Local);
    copyDocumentTable(c, "tricpt.mdb", "strfacent");
    copyDocumentTable(c, "tricpt.mdb", "strfaclig");

    // Amounts and depot codes the accounting transfer reads from documents.
    QStringList files = documentFiles();
    files << "bontrs.mdb" << "tricpt.mdb";
    c.table(files, "strfacent")
        .dbl("fac_tvmaj")     // VAT on the surcharge (GV)
        .dbl("fac_consig")    // deposit charged (GV)
        .dbl("fac_decons");   // deposit returned (GV)
    c.table(files, "strfaclig")
        .text("fac_depd", 6)  // sending depot of a transfer note, "DEP045"
        .text("fac_depa", 6)  // receiving depot
        .dbl("fac_pri")       // cost price written by the transfer-note posting
        .text("fac_cpt", 1);  // posting mark of a transfer-note line

    // Accounting entry: one line of an accounting piece. The accounting file
    // of the data folder holds the posted entries; the workstation's work file
    // tricpt.mdb holds the same table for the entries of a GV posting run
    // before they are copied into the accounting file.
    c.file("compta.mdb", Location::Data);
    c.file("tricpt.mdb", Location::Local);
    c.table(QStringList{"compta.mdb", "tricpt.mdb"}, "strecrit")
        .text("mvt_num", 2)       // journal: "02" sales, "04" credit notes (XA), "17" transfer notes
        .dbl("mvt_pie")           // piece number, counted per journal and month
        .dbl("mvt_mvt")           // line inside the piece, 1 the customer line
        .text("mvt_lib", 50)      // label of the piece
        .text("mvt_licp", 50)
        .text("mvt_cpt", 9)       // account
        .dbl("mvt_mon")           // amount, never negative on the writer's lines
        .text("mvt_cod", 1)       // "D" debit, "C" credit
        .text("mvt_let", 10)      // matching code
        .text("mvt_rel1", 10)
        .text("mvt_rel2", 10)
        .text("dte_mvt", 10)      // entry date dd/mm/yyyy
        .text("dech_mvt", 10)     // due date dd/mm/yyyy
        .text("tri_mvt", 8)       // entry date yyyymmdd
        .text("mvt_tri", 10)
        .text("mvt_glv", 10)
        .text("mvt_d", 20)        // amount as text on the debit side
        .text("mvt_c", 20)        // amount as text on the credit side
        .text("mvt_bqe", 10)      // bank date dd/mm/yyyy
        .text("tri_bqe", 8)       // bank date yyyymmdd
        .text("mvt_ana1", 10)     // analytic codes
        .text("mvt_ana2", 10)
        .text("mvt_ana3", 10)
        .text("mvt_ana4", 10)
        .text("mvt_ana5", 10)
        .text("mvt_ana6", 10)
        .index("mvt_mois", {"mvt_num", "tri_mvt", "mvt_pie"})   // last piece of a journal and month
        .index("mvt_compte", {"mvt_cpt", "tri_mvt"});

    // Work rows of the last export file for the outside accounting package:
    // one row per exported entry, already cut to the file's columns.
    c.table("compta.mdb", "strciel")
        .text("c1", 10)
        .text("c2", 2)
        .text("c3", 8)
        .text("c4", 8)
        .text("c5", 12)
        .text("c6", 11)
        .text("c7", 25)
        .text("c8", 16)
        .text("c9", 1)
        .text("c10", 12)
        .text("c11", 6)
        .text("c12", 34)
        .text("c13", 1);
}

} // namespace data
