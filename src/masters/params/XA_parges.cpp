#include "masters/params/XA_parges.h"

#include "data/numberboxes.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace masters::params;

namespace {
ui::TextBox* box(QWidget* parent, const char* name, int width = 0) {
    auto* b = new ui::TextBox(parent, QString::fromLatin1(name));
    if (width > 0) b->setMaximumWidth(width);
    return b;
}
} // namespace

XA_parges::XA_parges() {
    setObjectName("XA_parges");
    setCaption(QStringLiteral("Les tables de paramètrage"));
    resize(1000, 640);

    Combo1 = new ui::ComboBox(this, "Combo1", false);
    Combo1->setMinimumWidth(320);
    Label1 = new ui::Label(QString(), this, "Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);

    // One grid per table; only the chosen table's grid is visible.
    auto* gridArea = new QVBoxLayout;
    gridArea->addWidget(Label1);
    for (const ParamTable& t : allGrids()) {
        if (grids.count(t.grid)) continue;
        ui::DataGrid* g = makeGrid(t);
        grids[t.grid] = g;
        gridArea->addWidget(g);
    }

    // Choice frame.
    Frame1 = new ui::Frame(QStringLiteral("Votre choix"), this, "Frame1");
    cmdajout = new ui::CommandButton(QStringLiteral("Ajouter"), Frame1, "cmdajout");
    cmdmodifier = new ui::CommandButton(QStringLiteral("Modifier"), Frame1, "cmdmodifier");
    cmdsupprime = new ui::CommandButton(QStringLiteral("Supprimer"), Frame1, "cmdsupprime");
    CmdImp = new ui::CommandButton(QStringLiteral("Imprimer"), Frame1, "CmdImp");
    cmdquitte = new ui::CommandButton(QStringLiteral("Quitter"), Frame1, "cmdquitte");
    auto* choice = new QVBoxLayout(Frame1);
    for (ui::CommandButton* b : {cmdajout, cmdmodifier, cmdsupprime, CmdImp, cmdquitte}) choice->addWidget(b);

    // Entry frame.
    Frame2 = new ui::Frame(QString(), this, "Frame2");
    Txtcod = box(Frame2, "Txtcod", 260);
    Txtlib = box(Frame2, "Txtlib");
    cmdValide = new ui::CommandButton(QStringLiteral("Valider"), Frame2, "cmdValide");
    cmdAnnule = new ui::CommandButton(QStringLiteral("Annuler"), Frame2, "cmdAnnule");

    Frame3 = new ui::Frame(QString(), Frame2, "Frame3");
    txta = box(Frame3, "txta", 40);
    txtb = box(Frame3, "txtb", 40);
    txtc = box(Frame3, "txtc", 40);
    auto* terms = new QGridLayout(Frame3);
    terms->addWidget(new ui::Label("A", Frame3, "Label3"), 0, 0);
    terms->addWidget(txta, 0, 1);
    terms->addWidget(new ui::Label(QStringLiteral(" A=1, si Fin de Mois, sinon A= 0"), Frame3, "Label4"), 0, 2);
    terms->addWidget(new ui::Label("B", Frame3, "Label5"), 1, 0);
    terms->addWidget(txtb, 1, 1);
    terms->addWidget(new ui::Label(QStringLiteral(" B=1, si +30 jours, =2, si +60 jours"), Frame3, "Label6"), 1, 2);
    terms->addWidget(new ui::Label(QStringLiteral(" B=8, si +10 jours, =9, si +45 jours"), Frame3, "Label7"), 2, 2);
    terms->addWidget(new ui::Label("C", Frame3, "Label8"), 3, 0);
    terms->addWidget(txtc, 3, 1);
    terms->addWidget(new ui::Label(QStringLiteral(" C = le N° jour, si FM le ..                  ex : C=5, si fin de mois le 5"),
                                   Frame3, "Label9"),
                     3, 2);

    Frame4 = new ui::Frame(QString(), Frame2, "Frame4");
    Combo3 = new ui::ComboBox(Frame4, "Combo3", false);
    Combo2 = new ui::ComboBox(Frame4, "Combo2", false);
    txttar_clt = box(Frame4, "txttar_clt", 80);
    txttar_ref = box(Frame4, "txttar_ref", 120);
    txttar_col = box(Frame4, "txttar_col", 50);
    txttar_pvt = box(Frame4, "txttar_pvt", 100);
    txttar_clt->setReadOnly(true);
    txttar_ref->setReadOnly(true);
    txttar_col->setReadOnly(true);
    auto* price = new QGridLayout(Frame4);
    price->addWidget(Combo3, 0, 0, 1, 5);
    price->addWidget(Combo2, 1, 0, 1, 5);
    price->addWidget(txttar_clt, 2, 0);
    price->addWidget(txttar_ref, 2, 1);
    price->addWidget(txttar_col, 2, 2);
    price->addWidget(new ui::Label(QStringLiteral("Tarif Spécial de cet article pour ce client"), Frame4, "Label10"), 2, 3);
    price->addWidget(txttar_pvt, 2, 4);

    Frame6 = new ui::Frame(QStringLiteral("Mode de calcul du tarif de rétrocession"), Frame2, "Frame6");
    const char* captions[4] = {"Aucun calcul           - Retrrocession = Dernier Prix d'achat",
                               "Montant fixe par col - Retrrocession = Dernier Prix d'achat   + ",
                               "Montant fixe par litre - Retrrocession = Dernier Prix d'achat   + ", "Montant combiné :"};
    for (int i = 0; i < 4; ++i)
        Option1[size_t(i)] = new ui::OptionButton(QString::fromUtf8(captions[i]), Frame6, QStringLiteral("Option1_%1").arg(i));
    txttyp = box(Frame6, "txttyp", 30);
    txttyp->setVisible(false);
    txtcol = box(Frame6, "txtcol", 80);
    txtlitre = box(Frame6, "txtlitre", 80);
    txtcol_c = box(Frame6, "txtcol_c", 80);
    txtlitre_c = box(Frame6, "txtlitre_c", 80);
    auto* retro = new QGridLayout(Frame6);
    retro->addWidget(Option1[0], 0, 0, 1, 3);
    retro->addWidget(Option1[1], 1, 0);
    retro->addWidget(txtcol, 1, 1);
    retro->addWidget(new ui::Label(" /col", Frame6, "Label11"), 1, 2);
    retro->addWidget(Option1[2], 2, 0);
    retro->addWidget(txtlitre, 2, 1);
    retro->addWidget(new ui::Label(" /litre", Frame6, "Label12"), 2, 2);
    retro->addWidget(Option1[3], 3, 0, 1, 3);
    retro->addWidget(new ui::Label(QStringLiteral("Montant fixe par col si contenance <= 1 litre , soit  "), Frame6, "Label13"),
                     4, 0);
    retro->addWidget(txtcol_c, 4, 1);
    retro->addWidget(new ui::Label(" /col", Frame6, "Label14"), 4, 2);
    retro->addWidget(new ui::Label(QStringLiteral("Montant fixe par litre si contenance >  1 litre , soit  "), Frame6, "Label15"),
                     5, 0);
    retro->addWidget(txtlitre_c, 5, 1);
    retro->addWidget(new ui::Label(" /litre", Frame6, "Label16"), 5, 2);

    auto* entry = new QGridLayout(Frame2);
    entry->addWidget(new ui::Label(QStringLiteral("Code "), Frame2, "Label17"), 0, 0);
    entry->addWidget(Txtcod, 0, 1);
    entry->addWidget(new ui::Label(QStringLiteral("Libellé "), Frame2, "Label18"), 1, 0);
    entry->addWidget(Txtlib, 1, 1);
    entry->addWidget(Frame3, 2, 0, 1, 2);
    entry->addWidget(Frame4, 3, 0, 1, 2);
    entry->addWidget(Frame6, 4, 0, 1, 2);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(cmdValide);
    entryButtons->addWidget(cmdAnnule);
    entry->addLayout(entryButtons, 5, 0, 1, 2);

    // Selection frame of the special prices.
    Frame5 = new ui::Frame(QString(), this, "Frame5");
    Combo4 = new ui::ComboBox(Frame5, "Combo4", false);
    Combo5 = new ui::ComboBox(Frame5, "Combo5", false);
    cmdvalimp = new ui::CommandButton(QStringLiteral("Appliquer"), Frame5, "cmdvalimp");
    auto* sel = new QVBoxLayout(Frame5);
    sel->addWidget(new ui::Label(QStringLiteral("Sélectionner les tarifs à afficher"), Frame5, "Label19"));
    sel->addWidget(Combo4);
    sel->addWidget(Combo5);
    sel->addWidget(cmdvalimp);

    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addWidget(Frame5);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(gridArea, 1);
    middle->addLayout(side);
    auto* main = new QVBoxLayout(contentArea());
    main->addWidget(Combo1, 0, Qt::AlignLeft);
    main->addLayout(middle, 1);
    main->addWidget(Frame2);

    connect(Combo1, &ui::ComboBox::Click, this, &XA_parges::Combo1_Click);
    connect(cmdajout, &ui::CommandButton::Click, this, &XA_parges::cmdajout_Click);
    connect(cmdmodifier, &ui::CommandButton::Click, this, &XA_parges::cmdmodifier_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &XA_parges::cmdsupprime_Click);
    connect(CmdImp, &ui::CommandButton::Click, this, &XA_parges::CmdImp_Click);
    connect(cmdquitte, &ui::CommandButton::Click, this, &XA_parges::cmdquitte_Click);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_parges::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_parges::cmdAnnule_Click);
    connect(cmdvalimp, &ui::CommandButton::Click, this, &XA_parges::cmdvalimp_Click);
    connect(Combo2, &ui::ComboBox::Click, this, &XA_parges::Combo2_Click);
    connect(Combo3, &ui::ComboBox::Click, this, &XA_parges::Combo3_Click);
    connect(Combo4, &ui::ComboBox::Click, this, &XA_parges::Combo4_Click);
    connect(Combo5, &ui::ComboBox::Click, this, &XA_parges::Combo5_Click);
    connect(Txtcod, &ui::TextBox::LostFocus, this, &XA_parges::Txtcod_LostFocus);
    connect(txta, &ui::TextBox::Validate, this, &XA_parges::txta_Validate);
    connect(txtb, &ui::TextBox::Validate, this, &XA_parges::txtb_Validate);
    connect(txtc, &ui::TextBox::Validate, this, &XA_parges::txtc_Validate);
    connect(txttar_pvt, &ui::TextBox::LostFocus, this, &XA_parges::txttar_pvt_LostFocus);
}

XA_parges::~XA_parges() = default;

void XA_parges::Form_Load() {
    // Kept: without its file the screen still opens, on its table list.
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    } catch (const db::RuntimeError& e) {
        ShowDataAccessError(e);
    }
    req_tar = {};
    ResetTableView();
    Frame1->setVisible(false);

    fromCode_ = true;
    Combo1->Clear();
    for (const QString& row : tableListRows(gl_spe_cod)) Combo1->AddItem(row);
    Combo1->setListIndex(0);
    fromCode_ = false;

    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

void XA_parges::Combo1_Click() {
    if (fromCode_) return;
    Combo1_Change();
}

void XA_parges::Combo1_Change() {
    txt_sel = vb::Left(Combo1->Text(), 2);
    std::optional<ParamTable> chosen = findTable(txt_sel, gl_spe_cod);
    ResetTableView();
    Rs1.reset();
    table_ = chosen;
    if (!table_) {
        // "00", or a number the edition does not offer: the screen as at opening.
        Frame1->setVisible(false);
        return;
    }
    const ParamTable& t = *table_;
    try {
        if (!Db1) db::raise(db::errFileNotFound, db::errorText(db::errFileNotFound));
        if (t.number == QLatin1String("10")) {
            ui::setMousePointer(ui::vbHourglass);
            FillCustomerPickList();
            FillArticlePickList();
            Frame4->setVisible(true);
        }
        req_fic = t.baseSelect();
        req_sql = {req_fic, {}};
        ui::DataGrid* g = grids.at(t.grid);
        g->setVisible(true);
        Label1->setText(t.caption);
        Txtcod->setMaxLength(t.codeLimit);
        Txtlib->setMaxLength(t.labelLimit);
        CmdImp->setVisible(t.printable);
        Frame6->setVisible(t.table == QLatin1String("strparassf"));
        // A special price has no code or label of its own: its boxes are the key and price boxes.
        showCodeAndLabel(t.number != QLatin1String("10"));
        RefreshTableGrid();
        if (t.gridOnly) Frame1->setVisible(false);
    } catch (const db::RuntimeError& e) {
        // Kept: a table missing from an older database, for instance, leaves
        // no list and no button behind.
        ShowDataAccessError(e);
        ResetTableView();
        Frame1->setVisible(false);
        table_.reset();
        Rs1.reset();
    }
    ui::setMousePointer(ui::vbDefault);
}

void XA_parges::ResetTableView() {
    for (auto& [name, g] : grids) g->setVisible(false);
    Label1->setText(QString());
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(false);
    Frame5->setVisible(false);
    Frame6->setVisible(false);
    Combo2->setEnabled(true);
    Combo3->setEnabled(true);
    CmdImp->setVisible(false);
    Txtcod->setMaxLength(3);
    Txtlib->setMaxLength(30);
    showCodeAndLabel(true);
    req_sql = {};
}

void XA_parges::showCodeAndLabel(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(Txtcod), static_cast<QWidget*>(Txtlib),
                       static_cast<QWidget*>(Frame2->findChild<ui::Label*>("Label17")),
                       static_cast<QWidget*>(Frame2->findChild<ui::Label*>("Label18"))})
        if (w) w->setVisible(on);
}

void XA_parges::ShowTariffSelection() {
    ui::setMousePointer(ui::vbHourglass);
    Frame1->setVisible(false);
    Frame5->setVisible(true);
    FillCustomerFilterList();
    FillArticleFilterList();
    ui::setMousePointer(ui::vbDefault);
}

void XA_parges::cmdajout_Click() {
    if (!table_) return;
    ClearEntryFields();
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    modifiedKey_.clear();
    Txtcod->setMaxLength(table_->codeLimit);
    Frame1->setVisible(false);
    Frame2->setVisible(true);
    Frame3->setVisible(txt_sel == QLatin1String("08"));
    Txtcod->setEnabled(true);
    if (txt_sel == QLatin1String("10")) Combo3->setFocus();
    else Txtcod->setFocus();
}

void XA_parges::cmdmodifier_Click() {
    if (!table_) return;
    if (txt_sel == QLatin1String("10") && Frame5->isHidden()) {
        ShowTariffSelection();
        return;
    }
    Frame5->setVisible(false);
    ClearEntryFields();
    aig = 0;
    ShowSelectedRecord();
    if (aig == 9) {
        cmdAnnule_Click();
        return;
    }
    Combo2->setEnabled(false);
    Combo3->setEnabled(false);
    gl_ajout = vbFalse;
    gl_modif = vbTrue;
    Frame1->setVisible(false);
    Frame2->setVisible(true);
    Frame3->setVisible(txt_sel == QLatin1String("08"));
    Txtcod->setEnabled(false);
    if (txt_sel == QLatin1String("10")) txttar_pvt->setFocus();
    else Txtlib->setFocus();
}

QVariantList XA_parges::entryKey() const {
    // A row opened by Modify keeps its own key: the code box may show it cut
    // to the box's length.
    if (gl_modif == vbTrue && !modifiedKey_.isEmpty()) return modifiedKey_;
    if (txt_sel == QLatin1String("10")) return {txttar_clt->Text(), txttar_ref->Text(), txttar_col->Text()};
    return {Txtcod->Text()};
}

void XA_parges::cmdValide_Click() {
    if (!table_) return;
    const ParamTable& t = *table_;
    if (t.number != QLatin1String("10")) {
        Txtcod->setText(vb::UCase(Txtcod->Text()));
        if (vb::Trim(Txtcod->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral(" Code obligatoire"));
            Txtcod->setFocus();
            return;
        }
        if (vb::Trim(Txtlib->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral(" Libellé obligatoire"));
            Txtlib->setFocus();
            return;
        }
        // The payment-term boxes keep a refused value only while the focus is
        // held in them: Validate stores none of those values either.
        if (t.number == QLatin1String("08")) {
            const std::pair<ui::TextBox*, bool> terms[] = {{txta, acceptEndOfMonth(txta->Text())},
                                                           {txtb, acceptDelay(txtb->Text())},
                                                           {txtc, acceptDay(txtc->Text())}};
            for (const auto& [box, ok] : terms)
                if (!ok) {
                    box->setFocus();
                    return;
                }
        }
        // The retrocession amounts fill number fields: read as every number
        // box reads, refused before the row is written.
        if (t.table == QLatin1String("strparassf")) {
            // Only the boxes of the chosen kind are written; the others become 0.
            const std::pair<ui::TextBox*, const char*> amounts[] = {
                {Option1[1]->value() ? txtcol : nullptr, "Le montant par col"},
                {Option1[2]->value() ? txtlitre : nullptr, "Le montant par litre"},
                {Option1[3]->value() ? txtcol_c : nullptr, "Le montant par col"},
                {Option1[3]->value() ? txtlitre_c : nullptr, "Le montant par litre"}};
            for (const auto& [box, subject] : amounts) {
                if (!box) continue;
                const data::NumberReading r =
                    data::readNumberBox(box->Text(), {QString::fromUtf8(subject), data::NumberKind::PositiveAmount});
                if (r.accepted()) continue;
                ui::MsgBox(r.refusal, ui::vbOKOnly + ui::vbExclamation);
                if (box->isVisibleTo(this)) box->setFocus();
                return;
            }
        }
    } else {
        const data::NumberReading special =
            data::readNumberBox(txttar_pvt->Text(), {QStringLiteral("Le tarif spécial"), data::NumberKind::Amount});
        if (!special.accepted() && !special.notANumber) {
            ui::MsgBox(special.refusal, ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        if (special.value == 0) {
            ui::MsgBox(QStringLiteral("Tarif Spécial =0 "));
            return;
        }
        // A special price belongs to one customer and one article.
        const QString clt = txttar_clt->Text();
        const QString ref = txttar_ref->Text();
        if (vb::Trim(clt).isEmpty() || clt == kAll || vb::Trim(ref).isEmpty() || ref == kAll) {
            ui::MsgBox(QStringLiteral("Choisissez un client et un article"));
            return;
        }
    }
    try {
        const Select s = rowSelect(t, entryKey());
        req_sql = s;
        openList(s);
        const bool found = Rs1->recordCount() > 0;
        if (found && gl_ajout == vbTrue) {
            ui::MsgBox(QStringLiteral("Ce code existe déjà"));
            cmdAnnule_Click();
            return;
        }
        if (found || gl_modif != vbTrue) {
            ui::setMousePointer(ui::vbHourglass);
            if (gl_ajout == vbTrue) Rs1->addNew();
            else {
                Rs1->moveFirst();
                Rs1->edit();
            }
            WriteRecord();
            Rs1->update();
            cmdAnnule_Click();
            return;
        }
        ui::MsgBox(QStringLiteral("Ce code n'existe pas"));
        cmdAnnule_Click();
    } catch (const db::RuntimeError& e) {
        // Kept: a refused write is dropped, and the entry stays open with
        // what was typed.
        if (Rs1) Rs1->cancelUpdate();
        ShowDataAccessError(e);
    }
}

void XA_parges::cmdAnnule_Click() { RefreshTableGrid(); }

void XA_parges::cmdsupprime_Click() {
    if (!table_) return;
    const ParamTable& t = *table_;
    QVariantList key;
    QString shown;
    Rs1 ? Rs1->setAbsolutePosition(currentRow()) : db::raise(db::errNoCurrentRecord);
    if (t.number == QLatin1String("10")) {
        txttar_clt->setText(Rs1->text("tar_clt"));
        txttar_ref->setText(Rs1->text("tar_ref"));
        txttar_col->setText(Rs1->text("tar_col"));
        key = {Rs1->value("tar_clt"), Rs1->value("tar_ref"), Rs1->value("tar_col")};
        shown = Rs1->text("tar_clt") + "-" + Rs1->text("tar_ref") + "-" + Rs1->text("tar_col");
    } else {
        key = {Rs1->value(t.codeField())};
        shown = Rs1->text(t.codeField());
    }
    Txtcod->setText(shown);
    const int answer = ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer le code ") + shown + QStringLiteral("? "),
                                  ui::vbYesNo + ui::vbQuestion);
    if (answer == ui::vbYes) {
        const Select s = rowSelect(t, key);
        req_sql = s;
        openList(s);
        if (Rs1->recordCount() > 0) {
            Rs1->moveFirst();
            Rs1->deleteCurrent();
        }
    }
    RefreshTableGrid();
}

void XA_parges::cmdquitte_Click() { ui::forms::unload(this); }

#include "moc_XA_parges.cpp"
