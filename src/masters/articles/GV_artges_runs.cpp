// Beverage article screen: the special prices of an article, the price
// recalculation by coefficient and the retrocession recalculation run with
// its report.
#include "masters/articles/GV_artges.h"

#include "masters/articles/art_prices.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

using namespace masters::articles;
namespace bev = masters::articles::beverage;
using vb::Money;

namespace {
// The box holding a number: its text as "###0.000"; a text that is no number becomes 0.
void formatAmountBox(ui::TextBox* box) {
    // The text is trimmed before parsing and written back with three decimals, so 12 becomes 12
    // with three zeros behind the decimal sign. The special price handlers parse the box again
    // instead of keeping this value.
    const std::optional<Money> m = Money::parse(vb::Trim(box->Text()));
    box->setText((m ? *m : Money()).toText(3));
}
} // namespace

// ------------------------------------------------------------ special prices

void GV_artges::showSpecialPrices() {
    // The rows are gathered in full before the grid is touched, so a read that throws leaves the
    // previous rows on screen. Nothing is caught here: both callers run it inside their own try
    // block and report the error.
    std::vector<QStringList> rows;
    db::Cursor cur(Db1,
                   QStringLiteral("select tar_clt, tar_maj, tar_ref, tar_col, tar_pvt, tar_nom, tar_lib from strtarspe "
                                  "where tar_ref = ? and tar_col = ? order by tar_clt"),
                   {txtref->Text(), txtcol->Text()});
    // Field positions follow the select list: 0 is tar_clt and 4 is tar_pvt, the one column read
    // as a value and turned into text by vb::Str. A column inserted in the query shifts every
    // position after it.
    while (cur.next())
        rows.push_back({cur.text(0), cur.text(1), cur.text(2), cur.text(3), vb::Str(cur.value(4)), cur.text(5), cur.text(6)});
    DBGrid8->setRows(rows);
}

void GV_artges::cmdtarspe1_Click() { cmdtarspe2_Click(); }

void GV_artges::cmdtarspe2_Click() {
    // While gl_ajout is set the button does nothing, not even a message.
    if (gl_ajout) return;
    try {
        // The returned count decides what follows. At 0 the user is told there is no special price
        // and Frame20 is not opened.
        if (bev::alignSpecialPriceFlags(*Db1, txtref->Text(), txtcol->Text()) == 0) {
            ui::MsgBox(QStringLiteral(" Aucun tarif spécial pour cette référence"));
            return;
        }
        ui::MsgBox(QStringLiteral("Affichage des tarifs spéciaux de cette référence"));
        showSpecialPrices();
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    // Reached only when the grid has been filled without an exception; an error leaves the frame
    // as it was.
    Frame20->setVisible(true);
    // Both boxes start on a text that parses. OK pressed without typing therefore passes the
    // number check and leaves it to applySpecialPriceChange to judge a zero value with a zero
    // rate.
    txtvalajt->setText(QStringLiteral("0"));
    txttauajt->setText(QStringLiteral("0"));
}

void GV_artges::txtvalajt_LostFocus() { formatAmountBox(txtvalajt); }
void GV_artges::txttauajt_LostFocus() { formatAmountBox(txttauajt); }

void GV_artges::cmdtarspeok_Click() {
    // Both boxes must parse before the database is touched; one unreadable box stops the whole
    // change, even if the other is good.
    const std::optional<Money> value = Money::parse(vb::Trim(txtvalajt->Text()));
    const std::optional<Money> rate = Money::parse(vb::Trim(txttauajt->Text()));
    if (!value || !rate) {
        ui::MsgBox(QStringLiteral("La valeur et le taux doivent être des nombres : aucun tarif n'est modifié."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    try {
        // The outcome comes back in one structure. The three refusals are tested first, each with
        // its own message and return, so the completion message is reached only when none of them
        // applies.
        const bev::SpecialChange c =
            bev::applySpecialPriceChange(*Db1, txtref->Text(), txtcol->Text(), *value, *rate, Option9[0]->value());
        if (c.refused) {
            // Nothing was done: the end of the update is not announced.
            ui::MsgBox(QStringLiteral("Taux - Valeur incorrecte"));
            return;
        }
        // An empty customer code means that no special price would fall below zero; otherwise it
        // names the customer to show. The upper limit below is reported the same way.
        if (!c.negativeCustomer.isEmpty()) {
            ui::MsgBox(QStringLiteral("Le tarif spécial du client ") + c.negativeCustomer +
                           QStringLiteral(" deviendrait négatif : aucun tarif n'est modifié."),
                       ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        if (!c.overLimitCustomer.isEmpty()) {
            ui::MsgBox(QStringLiteral("Le tarif spécial du client ") + c.overLimitCustomer +
                           QStringLiteral(" dépasserait 999 999 999,99 : aucun tarif n'est modifié."),
                       ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        ui::MsgBox(QStringLiteral("Mise à jour terminée"));
        // Read again from the table, so the grid shows the stored prices. The frame stays open
        // with the same figures, and another click sends them again.
        showSpecialPrices();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void GV_artges::cmdtarspequit_Click() { Frame20->setVisible(false); }

// ------------------------------------------------------------ coefficient

void GV_artges::cmdcalcul_Click() {
    Frame18->setVisible(true);
    Combo13->Clear();
    // The order matters: List(0) becomes the default, so the operation starts on multiplication.
    Combo13->AddItem(QStringLiteral("X"));
    Combo13->AddItem(QStringLiteral("+"));
    Combo13->setText(Combo13->List(0));
    const QStringList items = salePriceColumnItems();
    // Source and target get the same items and both start on the first, so unless the user changes
    // them a price column is recalculated from itself.
    for (ui::ComboBox* c : {Combo14, Combo15}) {
        c->Clear();
        for (const QString& item : items) c->AddItem(item);
        c->setText(c->List(0));
    }
    // Image6_Click refuses a zero coefficient, so the user has to type one before anything can
    // run.
    txtcoeff->setText(QStringLiteral("0"));
}

void GV_artges::Image6_Click() {
    // The formatted text goes back into the box first, so the value parsed here and the text
    // quoted in the confirmation come from the same string.
    txtcoeff->setText(formatCoefficient(txtcoeff->Text()));
    const std::optional<Money> coefficient = Money::parse(vb::Trim(txtcoeff->Text()));
    if (!coefficient || coefficient->isZero()) {
        ui::MsgBox(QStringLiteral("Le coefficient doit être un nombre différent de zéro (exemple : 1,25) : aucun prix n'est "
                                  "recalculé."),
                   ui::vbOKOnly + ui::vbExclamation);
        txtcoeff->setFocus();
        return;
    }
    // Three decimals are kept and a half moves away from zero: 1.2345 would give 1.235.
    const Money coef = coefficient->roundHalfAway(3);
    // The lists are read by their text. None or 0 marks a text that matches no operation or price
    // column, and all three are checked together below.
    const bev::Operator op = bev::operatorOf(Combo13->Text());
    const int source = salePriceColumnOf(Combo14->Text());
    const int target = salePriceColumnOf(Combo15->Text());
    if (op == bev::Operator::None || source == 0 || target == 0) {
        ui::MsgBox(QStringLiteral("Choisissez l'opération (X ou +) et les prix de vente dans les listes (Prix de Vente 01 à "
                                  "Prix de Vente 20)."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const int count = articlesToRecalculate();
    if (count == 0) return;
    // Two questions give three results: No leaves special prices alone, Yes then Yes takes them
    // all, Yes then No takes only the automatic ones. No to the second question does not cancel
    // the run.
    bev::SpecialScope scope = bev::SpecialScope::None;
    if (ui::MsgBox(QStringLiteral("doit-on appliquer le même cofficient sur les tarifs spéciaux ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes)
        scope = ui::MsgBox(QStringLiteral("Modification des tarifs spéciaux (OUI) TOUS les clients (NON) seult pour ceux en maj "
                                          "auto? "),
                           ui::vbYesNo + ui::vbQuestion) == ui::vbYes
                    ? bev::SpecialScope::All
                    : bev::SpecialScope::AutomaticOnly;
    // The target comes first and column numbers are padded to two digits: source 1, target 3 and X
    // give "Prix de Vente 03 = Prix de Vente 01 X" followed by the coefficient.
    const QString formula = QStringLiteral("Prix de Vente %1 = Prix de Vente %2 %3 %4")
                                .arg(target, 2, 10, QLatin1Char('0'))
                                .arg(source, 2, 10, QLatin1Char('0'))
                                .arg(op == bev::Operator::Multiply ? QStringLiteral("X") : QStringLiteral("+"))
                                .arg(txtcoeff->Text());
    // arg(count) applies to the last literal only, so the formula text is not searched for place
    // markers.
    if (ui::MsgBox(QStringLiteral("Recalculer ") + formula + QStringLiteral(" pour les %1 article(s) sélectionné(s) ?").arg(count),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    try {
        bev::recalculateByCoefficient(listSelection(), beverage_.table, source, op, coef, target, scope);
    } catch (const std::exception& e) {
        // The pointer is restored before the error is shown, and Frame18 stays open with the
        // user's entries for another try.
        ui::setMousePointer(ui::vbDefault);
        reportError(e);
        return;
    }
    showList();
    Frame18->setVisible(false);
    ui::setMousePointer(ui::vbDefault);
}

// ------------------------------------------------------------ retrocession run

void GV_artges::PrintRetrocessionReportHeader(print::PrintSurface& p) {
    p.setFontSize(10);
    p.setFontName(QStringLiteral("Arial Narrow"));
    // Y is the print position shared with the line callback in cmdcalretro_Click. The callback
    // adds 200 before printing, so starting from 300 the first article is printed at 500.
    Y = 100;
    p.printAt(100, 100, QStringLiteral("Liste des Articles dont le tarif de rétrocession a été modifié"));
    Y = 300;
}

void GV_artges::cmdcalretro_Click() {
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de recalculer les valeurs de rétrocession - selon le tableau paramétrés ? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    // No is not a cancel here: it restricts the run to the articles in automatic recalculation.
    // The same !all goes to the check and to the run, so both look at the same articles.
    const bool all = ui::MsgBox(QStringLiteral("Recalcul pour tous les articles : OUI - seulement pour les articles en recalcul "
                                               "automatique : NON ? "),
                                ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    // Nothing to pass: said before any printer is asked for.
    try {
        if (!bev::hasRetrocessionArticles(*Db1, beverage_.table, !all)) {
            ui::MsgBox(all ? QStringLiteral("Aucun article à recalculer : le fichier des articles est vide.")
                           : QStringLiteral("Aucun article à recalculer : aucun article n'est en recalcul automatique."),
                       ui::vbOKOnly + ui::vbInformation);
            return;
        }
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    print::PrintSurface& p = print::Printer();
    // Common ending for a failed report: the document is closed, the orientation goes back to
    // portrait and the user is told.
    auto failed = [&p] {
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        ui::MsgBox(QStringLiteral("Problème d'édition du rapport "));
    };
    // A cancelled printer choice changes nothing.
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        ui::MsgBox(QStringLiteral("Problème d'édition du rapport "));
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    bev::RetrocessionRun run;
    try {
        PrintRetrocessionReportHeader(p);
        run = bev::recalculateRetrocession(*Db1, beverage_.table, !all, [&](const QString& ref, Money before, Money after) {
            // The test comes before the step, so a line may still be printed at 14100. From 300 in
            // steps of 200 that makes 69 lines to a page, then a new page with its own header and
            // font.
            if (Y > 14000) {
                p.newPage();
                PrintRetrocessionReportHeader(p);
            }
            Y += 200;
            p.printAt(100, Y, bev::retrocessionReportLine(ref, before, after));
        });
    } catch (const std::exception& e) {
        // Nothing was written: the run is one transaction.
        ui::setMousePointer(ui::vbDefault);
        reportError(e);
        failed();
        return;
    }
    ui::setMousePointer(ui::vbDefault);
    if (!p.endDoc()) {
        // The printer's own message is shown before failed() calls endDoc again. The recalculation
        // has already returned by now, and nothing here undoes it when only the report fails.
        ui::MsgBox(p.lastError());
        failed();
        return;
    }
    for (const QString& code : run.missingCodes) ui::MsgBox(bev::missingSubSubFamilyMessage(code));
    // Said only when no missing code has already explained why no article was passed.
    if (run.articles == 0 && run.missingCodes.isEmpty())
        ui::MsgBox(QStringLiteral("Aucun article à recalculer."));
    showList();
    ui::MsgBox(QStringLiteral("Mise à jour terminée - N'oubliez pas de contrôler le rapport imprimé"));
}
