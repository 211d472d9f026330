// Document manager, lines half: the fields of a line: article look-up and
// check, price proposal, amounts, quantities and packaging, price entry,
// dealer key, lineage and the standard-order picker.
#include "documents/XA_facges.h"
#include "shell/edition.h"
#include "documents/core/doc_numbers.h"

#include "data/vatrates.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

#include <QApplication>
#include <QFocusEvent>

using namespace documents;

namespace {

// The order is relied on by position: the headings set in setUpLineControls, the column numbers
// hidden in showArticles and the sort of DBGrid2_HeadClick all count along this list.
const QStringList kArticleColumns{"ref_art", "col_art", "drt_art", "lib_art", "annee_art", "h_art", "l_art", "e_art",
                                  "rad_art", "fam_art", "sfam_art", "pau_art", "cpa_art", "ref_stk", "col_stk"};

// A LIKE pattern matching the text literally.
QString literal(const QString& t) {
    QString s = t;
    // The backslash is doubled first; done last, it would double the ones just put before % and _.
    // So A_5% becomes A\_5\%, which the queries read with their escape clause.
    s.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
    return s;
}

const QString kNoUnitsText = QStringLiteral("La quantité de cols d'un article vendu à l'unité ne peut pas être 0.");

// The number a box holds; the focus goes back to a box that holds none.
std::optional<double> numberOrBack(ui::TextBox* box) {
    // Gives the focus back without a message, unlike numberBoxRefused. The caller has to stop when
    // nothing is returned.
    const auto n = boxNumber(box->Text());
    if (!n) box->setFocus();
    return n;
}

QVariantMap rowMap(const db::Recordset& rs) {
    QVariantMap m;
    // The names are put in lower case because the readers look fields up as "uni_art" or
    // "memo_art", whatever case the database reports.
    for (int i = 0; i < rs.fieldCount(); ++i) m.insert(rs.fieldInfo(i).name.toLower(), rs.value(i));
    return m;
}

} // namespace

// ---------------------------------------------------------------- article look-up

// The article grid on a selection: rows are read as the grid is scrolled, so
// typing stays quick on a large article file.
void XA_facges::showArticles(const QString& where, const QVariantList& params, const QString& order) {
    // The condition and the order are joined to the text of the query, while the searched values
    // stay in params. A caller has to give one parameter for each question mark in its condition.
    req_sql = QStringLiteral("select * from strarticle") + where + order;
    // Column 10 is the brand in the multi-depot edition, the sub-family elsewhere.
    QStringList headings = articleModel_->headings();
    if (headings.size() > 10) {
        headings[10] = profile().articleGridDimensions ? QStringLiteral("Marque") : QStringLiteral("S/Fam");
        articleModel_->setHeadings(headings);
    }
    articleModel_->setQuery(Db1, req_sql, params, kArticleColumns);
    DBGrid2->setModel(articleModel_);
    // Without the dimensions, the columns of year, height, width, E, radius, P.Auto and purchase
    // type are hidden. They remain in the model, so the numbering of the others does not move.
    if (!profile().articleGridDimensions)
        for (int c : {4, 5, 6, 7, 8, 11, 12}) DBGrid2->setColumnHidden(c, true);
}

void XA_facges::Txtart_GotFocus() { Txtart->selectAll(); }

void XA_facges::Txtart_Change() {
    // A reference set by the program passes here once: the flag is dropped and no search follows.
    // Code that sets the flag for a text that may be unchanged has to clear it itself.
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    if (!Db1) return;
    const QString t = Txtart->Text().trimmed();
    // The search matches the start of the reference. With "AB_" typed, the parameter is AB\_%, so
    // the underscore is looked for as itself and does not stand for any letter. An empty box lists
    // the whole file.
    articleWhere_ = t.isEmpty() ? QString() : QStringLiteral(" where ref_art like ? escape '\\'");
    articleParams_ = t.isEmpty() ? QVariantList{} : QVariantList{literal(t) + '%'};
    req_sql2 = QStringLiteral("select * from strarticle") + articleWhere_;
    const QString order = profile().outstandingStockOnLine ? QStringLiteral(" order by tri1,val(tri2),val(tri3),val(tri4)")
                                                           : QStringLiteral(" Order by ref_art,col_art");
    // The first page read tells none, one or more articles: no count apart.
    showArticles(articleWhere_, articleParams_, order);
    const int n = articleModel_->knownQueryRows();
    // With no match the list is emptied and the typed text is left alone, so the user can correct
    // it.
    if (n == 0) {
        articleModel_->clear();
        return;
    }
    if (n == 1) {
        DBGrid2->setVisible(false);
        // Noted before chooseArticle, which moves the focus to the colour box. A reference set
        // while the focus was elsewhere has no letters still to come.
        const bool typing = focusWidget() == Txtart;
        chooseArticle(articleModel_->text(0, "ref_art"), articleModel_->text(0, "col_art"));
        // Typed, the reference is taken at its first letters: the letters
        // that follow, typed before the typist sees the colour box, go on
        // typing it rather than into the colour.
        const QString ref = Txtart->Text();
        // With "AB" typed and ABC12 the only match, typedAhead_ becomes "C12". Txtcok_KeyPress
        // then absorbs those letters. The test on the beginning guards against a reference that
        // does not continue what was typed.
        if (typing && focusWidget() == Txtcok && ref.startsWith(t, Qt::CaseInsensitive)) typedAhead_ = ref.mid(t.size());
    } else {
        DBGrid2->setVisible(true);
    }
}

void XA_facges::Txtlib_Change() {
    // The designation searches articles only while no reference is chosen. After that, editing it
    // just changes the text of the line.
    if (!Txtart->Text().isEmpty() || !Db1) return;
    QString t = Txtlib->Text();
    // In the beverage edition an apostrophe in the typed text is searched as a space.
    if (profile().beverageLines) t.replace('\'', ' ');
    t = t.trimmed();
    QString where;
    QVariantList params;
    // A leading % asks for the text anywhere in the designation: "%ROUGE" searches %ROUGE%, while
    // "ROUGE" searches ROUGE%. A % alone is ignored until a letter follows, which leaves the list
    // as it was. Further % signs are taken literally.
    if (t.startsWith('%')) {
        if (t.size() == 1) return;
        where = QStringLiteral(" where lib_art like ? escape '\\'");
        params << '%' + literal(t.mid(1)) + '%';
    } else if (!t.isEmpty()) {
        where = QStringLiteral(" where lib_art like ? escape '\\'");
        params << literal(t) + '%';
    }
    showArticles(where, params, QStringLiteral(" order by lib_art"));
    DBGrid2->setVisible(true);
}

void XA_facges::DBGrid2_HeadClick(int col) {
    // The column clicked is checked against the list because its name is then taken from there
    // into the order of the query. The selection is the one last kept in articleWhere_ and
    // articleParams_.
    if (col < 0 || col >= kArticleColumns.size() || !Db1) return;
    showArticles(articleWhere_, articleParams_, QStringLiteral(" order by ") + kArticleColumns.at(col));
}

void XA_facges::chooseArticle(const QString& ref, const QString& col) {
    // Emptied first: the letters left over from an earlier choice do not belong to this one.
    // Txtart_Change fills it again after this method returns.
    typedAhead_.clear();
    // Keeps the assignment of the reference from starting a new search, which on a single match
    // would lead straight back here.
    aig_clt = 1;
    Txtart->setText(ref);
    Txtcok->setText(col);
    // TX is a line of free text: it takes the colour 000 and goes to the designation. Any other
    // article goes to the colour box, and it is on leaving that box that Txtcok_LostFocus reads
    // the article.
    if (Txtart->Text() == QLatin1String("TX")) {
        Txtcok->setText(QStringLiteral("000"));
        Txtlib->setFocus();
    } else {
        Txtart->setText(Txtart->Text().toUpper());
        Txtcok->setText(Txtcok->Text().toUpper());
        Txtcok->setFocus();
    }
}

void XA_facges::DBGrid2_DblClick() {
    const int row = DBGrid2->currentIndex().isValid() ? DBGrid2->currentIndex().row() : -1;
    if (row < 0) return;
    chooseArticle(articleModel_->text(row, "ref_art"), articleModel_->text(row, "col_art"));
}

// The line break keeps the two parts apart: AB with C and A with BC give different keys. Capitals
// on both sides make the comparison with filledArticle_ independent of how the reference was
// typed.
QString XA_facges::articleKey() const { return Txtart->Text().toUpper() + QLatin1Char('\n') + Txtcok->Text().toUpper(); }

void XA_facges::Txtart_LostFocus() {
    const FacgesProfile& p = profile();
    Txtart->setText(Txtart->Text().toUpper());
    // DATE is turned into a text line here; cmdvalide_l_Click turns it back into an ordinary one
    // when it is validated.
    if (p.dateLines && Txtart->Text() == QLatin1String("DATE")) {
        Txtcok->setText(kTextLineColour);
        cmdvalide_l->setVisible(true);
    } else if (Txtart->Text() == QLatin1String("TX")) {
        // A TX line has no quantity or price, so their boxes go and the line can be validated
        // straight away. Txtcok_LostFocus and the cancel bring the boxes back for another article.
        Frame15->setVisible(false);
        DBGrid2->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Txtqtel, Txtpa, Txtpx, Txtpv, Txtht, Txtnbre, Txtuni, Txtremx})
            w->setVisible(false);
        cmdvalide_l->setVisible(true);
        Txtlib->setFocus();
    } else if (Frame5->isVisibleTo(this) && articleKey() != filledArticle_) {
        // The focus is sent to the colour only for an article not filled yet. On a loaded line, or
        // after a mere pass through the reference, the user goes where he meant to go.
        Txtcok->setFocus();
    }
}

// Chooses the next box by the kind of line. In the beverage edition an article whose unit code is
// "A" is counted in txtqc and the others in cases, in txtnc; the reference made of zeros is left
// to the normal tab order.
void XA_facges::Txtlib_LostFocus() {
    const FacgesProfile& p = profile();
    if (Txtart->Text() == QLatin1String("TX")) {
        Frame15->setVisible(false);
        Frame12->setVisible(false);
        Txtlibs->setFocus();
    } else if (p.showsLignage) {
        Txtlibs->setFocus();
    } else if (p.beverageLines && Txtart->Text() != QLatin1String("0000000000000")) {
        (Txtori->Text() == QLatin1String("A") ? txtqc : txtnc)->setFocus();
    }
}

void XA_facges::Txtlibs_LostFocus() {
    // The edition decides where the second designation leads; with TabOrder the focus is not
    // forced.
    switch (profile().afterLibs) {
    case FacgesProfile::AfterLibs::Lineage: txtjoueur->setFocus(); break;
    case FacgesProfile::AfterLibs::Quantity: Txtqtel->setFocus(); break;
    case FacgesProfile::AfterLibs::TabOrder: break;
    }
}

void XA_facges::txtmemo_LostFocus() { cmdvalide_l->setFocus(); }

bool XA_facges::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtmemo && event->type() == QEvent::FocusOut) {
        // As the boxes do: its own menu, a message box or another window
        // do not leave it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The handler runs through ui::dispatch, as a call made on behalf of the screen rather
        // than directly from the event. The event itself is still passed to the base form below,
        // so the memo box loses its focus normally.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ui::dispatch([this] { txtmemo_LostFocus(); });
    }
    return ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- article and colour check

void XA_facges::Txtcok_GotFocus() { Txtcok->selectAll(); }

void XA_facges::Txtcok_KeyPress(int& keyAscii) {
    if (typedAhead_.isEmpty()) return;
    // The next letter of the reference chosen is the reference typed on;
    // any other key is the colour's, and ends it.
    if (keyAscii >= 32 && QChar(keyAscii).toUpper() == typedAhead_.front().toUpper()) {
        typedAhead_.remove(0, 1);
        // A key set to 0 is dropped. With "C12" waiting, a typed c leaves "12" and puts nothing in
        // the colour box; a following X clears what waits and is entered as colour.
        keyAscii = 0;
        return;
    }
    typedAhead_.clear();
}

namespace {

// A field of the article in its box: a field the article leaves empty
// empties the box, so that nothing of an article chosen before on the same
// line stays.
void takeArticleField(ui::TextBox* box, const db::Recordset& a, const char* f, const QString& none = QString()) {
    // A null and an empty field are treated alike and give the fallback, which is an empty text
    // unless the caller names another.
    box->setText(!a.value(f).isNull() && !a.text(f).isEmpty() ? vb::Str(a.value(f)) : none);
}

} // namespace

void XA_facges::showLineArticleStock(const FacgesProfile& p, const db::Recordset& a) {
    if (p.supplierReferenceOnLine) txtrefedt->setText(a.text("frn_art"));
    if (p.depotStockOnLine) {
        // Which article field supplies the printed reference depends on txttyp: esa_art for C,
        // esb_art for P. With another type, this step leaves the box unchanged.
        if (txttyp == QLatin1String("C")) txtrefedt->setText(a.text("esa_art"));
        else if (txttyp == QLatin1String("P")) txtrefedt->setText(a.text("esb_art"));
        if (gl_uti == shell::depots().ivrene.user && a.text("lib_art").left(8).toUpper() == QLatin1String("BATTERIE"))
            Txtlibs->setText(QStringLiteral("Référence : ") + a.text("ref_art"));
        txtstkart = a.text("stk_art");
        xdep = txtdep;
        txtrefstk->setText(a.text("ref_stk"));
        txtcolstk->setText(a.text("col_stk"));
        // The stock may be held under another article: storageKeyOf gives the reference and colour
        // to count, and depotStockOf counts them in the line's depot. The result stays in qmstk,
        // where Txtqtel_LostFocus tests it.
        std::tie(xref, xcol) = storageKeyOf(a, Txtart->Text(), Txtcok->Text());
        qmstk = depotStockOf(*Db1, xref, xcol, xdep);
        Frame23->setVisible(true);
        lblstk->setCaption(QStringLiteral("Stock actuel : ") + vb::Format(qmstk, QStringLiteral("### ##0.000")));
    }
    if (p.articleStockOnLine) {
        // The first two stock fields add up and the third is taken off: 10, 5 and 3 give 12. qmstk
        // and the minimum in qmmtk are read again when a number of cases is entered.
        qmstk = a.number("stk1_art") + a.number("stk2_art") - a.number("stk3_art");
        qmmtk = a.number("mtk_art");
        Frame23->setVisible(true);
        lblstk->setCaption(QStringLiteral("Stock actuel : ") + vb::Format(qmstk, QStringLiteral("### ##0.000")));
        if (p.beverageLines)
            lblpoid->setCaption(QStringLiteral("D.Accises ") + vb::Format(a.number("ta9_art"), QStringLiteral("#0.000")));
    }
}

void XA_facges::fillLineArticleCodes(const FacgesProfile& p, const db::Recordset& a, const QVariantMap& article,
                                     const QString& cok) {
    const QString noAccount = QStringLiteral("000000000");
    // When txtexp is not N, the line takes VAT code 0 and the account in cpte_art. Otherwise the
    // article's own code applies, with 2 as the fallback, and the account in cpt_art. txtexp has
    // to be settled before this, which DetermineLinePrice does when the price proposal succeeds.
    if (txtexp->Text() != QLatin1String("N")) {
        Txttva->setText(QStringLiteral("0"));
        takeArticleField(Txtcpta, a, "cpte_art", noAccount);
    } else {
        takeArticleField(Txttva, a, "tva_art", QStringLiteral("2"));
        takeArticleField(Txtcpta, a, "cpt_art", noAccount);
    }
    const auto field = [&article](const char* f) { return article.value(QString::fromLatin1(f)); };
    const auto hasField = [&](const char* f) { return !field(f).isNull() && !field(f).toString().isEmpty(); };
    // The unit code is set before the beverage fields because the choice of the unit content below
    // depends on it.
    Txtori->setText(hasField("uni_art") ? field("uni_art").toString() : QString());
    Txtuni->setText(hasField("fac_art") ? field("fac_art").toString() : QString());
    if (p.beverageLines) {
        // The colour GRA marks the line as free goods.
        Txtgra->setText(cok == QLatin1String("GRA") ? QStringLiteral("O") : QStringLiteral("N"));
        const auto copy = [&](const char* f, ui::TextBox* box) {
            if (hasField(f)) box->setText(vb::Str(field(f)));
        };
        copy("drt_art", txtdrt);
        copy("tax_art", txtcnam);
        // Articles with unit code "A" take their content from ta11_art, the others from ta12_art.
        // lineNumbersAreNumbers repeats this choice to name the right field of the article card.
        copy(Txtori->Text() == QLatin1String("A") ? "ta11_art" : "ta12_art", txtcu);
        copy("ta13_art", txtvo);
        copy("ta14_art", txtdl);
        copy("ta15_art", txtcl);
        copy("ta16_art", txtpemb);
        if (hasField("ta7_art")) txtaccise = vb::Str(field("ta7_art"));
    }
}

// Last step of filling an article: it shows what depends on the kind of line and sends the focus
// to the next box to type in. The unit code, the unit and the designation must already be in their
// boxes, since they decide the path.
void XA_facges::focusAfterLineArticle(const FacgesProfile& p, const QVariantMap& article, const QString& cok) {
    if (cok != kTextLineColour) {
        if (p.outstandingStockOnLine) {
            // The storage key, stock, minimum and weight come together for the article just read
            // into Rs2. The weight is kept in poidun because lineValues stores it with the line.
            const OutstandingStock st = lineStockOf(*Db1, *Rs2);
            txtrefstk->setText(st.ref);
            txtcolstk->setText(st.col);
            qmstk = st.stock;
            qmmtk = st.minimum;
            poidun = st.weight;
            Frame23->setVisible(true);
            lblstk->setCaption(QStringLiteral("Stock actuel : ") + vb::Format(qmstk, QStringLiteral("### ##0.000")));
            lblpoid->setCaption(QStringLiteral("Poids : ") + vb::Format(poidun, QStringLiteral("##0.000")));
        }
        if (p.afterArticle == FacgesProfile::AfterArticle::Libs) {
            Txtlibs->setFocus();
        } else if (p.afterArticle == FacgesProfile::AfterArticle::Lib) {
            Txtlib->setFocus();
        } else if (p.showsStoragePanel) {
            // Shows the dealer key that goes with the current dealer type, if the article has one.
            // lblcon is not set here, so this display alone does not cause the key to be written.
            showDealerKey(txttypcode);
            Txtlib->setFocus();
        } else if (p.beverageLines) {
            if (Txtori->Text() != QLatin1String("A")) {
                // The packaging frame is closed first and opened again only if both marks ask for
                // it, so a frame left open by the article before does not stay. While it is open,
                // the number of cases also fills the packaging quantity.
                Frame14->setVisible(false);
                if (txtcsg == QLatin1String("O") && Txtuni->Text() == QLatin1String("OUI")) {
                    cmdconsig->setVisible(false);
                    Frame14->setVisible(true);
                }
                (Txtlib->Text().isEmpty() ? Txtlib : txtnc)->setFocus();
            } else {
                (Txtlib->Text().isEmpty() ? Txtlib : txtqc)->setFocus();
            }
        } else {
            (Txtlib->Text().isEmpty() ? Txtlib : Txtqtel)->setFocus();
        }
    } else {
        // A text article brings its memo as the text of the line; for DATE the document's date is
        // added to the end. Nothing else has to be typed, so the validate button is shown at once.
        txtmemo->setText(article.value(QStringLiteral("memo_art")).toString());
        if (p.dateLines && Txtart->Text() == QLatin1String("DATE")) txtmemo->setText(txtmemo->Text() + Mskfdat->Text());
        Frame12->setVisible(true);
        cmdvalide_l->setVisible(true);
        txtmemo->setFocus();
    }
}

// Reads the article when the colour box is left and fills the line from it: stock first, then the
// descriptive fields, the price, the codes and finally the focus. filledArticle_ records a
// successful fill, so leaving the box again without a change does not overwrite prices the user
// has corrected.
void XA_facges::Txtcok_LostFocus() {
    typedAhead_.clear();
    if (!Frame5->isVisibleTo(this) || !Db1) return;
    const FacgesProfile& p = profile();
    // Without a reference the designation is offered instead, where Txtlib_Change searches the
    // articles by name.
    if (Txtart->Text().isEmpty()) {
        Txtlib->setFocus();
        return;
    }
    Txtart->setText(Txtart->Text().toUpper());
    Txtcok->setText(Txtcok->Text().toUpper());
    if (Txtart->Text() == QLatin1String("TX")) return;
    if (articleKey() == filledArticle_) return;   // the same article: its boxes stay as they are
    DBGrid2->setVisible(false);
    Frame12->setVisible(false);
    // An earlier TX line may have hidden these boxes; an ordinary article needs them again.
    for (QWidget* w : std::initializer_list<QWidget*>{Txtart, Txtcok, Txtlib, Txtlibs, Txtqtel, Txtpa, Txtpx, Txtpv,
                                                      Txtht, Txtremx})
        w->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label41, Label47, Label28, Txtnbre, Txtori, Txtuni})
        if (p.unitBoxesOnArticle.contains(w->objectName())) w->setVisible(true);

    const QString cok = Txtcok->Text();
    LineArticle read = readLineArticle(p, Db1, Db7, Txtart->Text(), cok);
    // Being out of stock is told as a warning and does not stop the line by itself. What stops it
    // is a refusal text, tested after the recordset has been taken over.
    if (read.outOfStock) ui::MsgBox(QStringLiteral("Cet article est en rupture de stock"));
    req_sql = QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?");
    // Rs2 takes over the recordset and stays on the article: DetermineLinePrice and
    // focusAfterLineArticle read it from there. The reference a below is valid as long as Rs2 is
    // not replaced.
    Rs2 = std::move(read.article);
    if (!read.refusal.isEmpty()) {
        // Emptying the reference lists the articles again, for another choice.
        filledArticle_.clear();
        ui::MsgBox(read.refusal);
        Txtart->setText(QString());
        Txtcok->setText(QStringLiteral("000"));
        Txtart->setFocus();
        return;
    }
    const db::Recordset& a = *Rs2;
    showLineArticleStock(p, a);
    takeArticleField(Txtfam, a, "fam_art");
    takeArticleField(Txtsfam, a, "sfam_art");
    if (p.beverageLines) takeArticleField(txtssfam, a, "ssfam_art");
    takeArticleField(Txtlib, a, "lib_art");
    // The purchase price comes from pri_art for a document in FRF and from pri_eur otherwise, with
    // 0 when the article has none. In the edition with outstanding stock, a filled dpr_eur takes
    // its place on the next step.
    takeArticleField(Txtpa, a, Txtsai == QLatin1String("FRF") ? "pri_art" : "pri_eur", QStringLiteral("0"));
    if (p.outstandingStockOnLine && !a.value("dpr_eur").isNull() && !a.text("dpr_eur").isEmpty())
        Txtpa->setText(vb::Str(a.value("dpr_eur")));
    const QVariantMap article = rowMap(a);
    if (cok != kTextLineColour) {
        // A purchase line starts without a price: the supplier's is typed.
        if (p.supplierDocuments) {
            Txtpx->setText(QStringLiteral("0"));
            Txtremx->setText(QStringLiteral("0"));
        } else {
            // This has to run before fillLineArticleCodes: the proposal settles txtexp, from which
            // the VAT code and the account are chosen. It may also refuse the article, which it
            // signals by emptying the reference.
            DetermineLinePrice();
        }
    }
    if (Txtart->Text().isEmpty()) {   // refused by the price proposal
        filledArticle_.clear();
        return;
    }
    // Recorded only now, after the refusals, so that an article that was refused is read again if
    // it is chosen a second time.
    filledArticle_ = articleKey();
    fillLineArticleCodes(p, a, article, cok);
    focusAfterLineArticle(p, article, cok);
}

// ---------------------------------------------------------------- price proposal

void XA_facges::DetermineLinePrice() {
    const FacgesProfile& p = profile();
    if (!Rs2 || Rs2->eof() || !Db2) return;
    // While the document grid is visible, its selected row decides which document the price is
    // worked out for.
    if (DBGrid3->isVisibleTo(this)) {
        const int row = DBGrid3->currentIndex().isValid() ? DBGrid3->currentIndex().row() : -1;
        if (row >= 0) Txtno->setText(DBGrid3->cell(row, 0));
    }
    PriceRequest r;
    r.kind = kind();
    r.cok = Txtcok->Text();
    r.telmor = txttelmor->Text();
    r.cat = txtcat->Text();
    r.remx = Txtremx->Text();
    r.txttar = txttar;
    r.txtcrem = txtcrem;
    r.txtcrempa = txtcrempa;
    r.article = rowMap(*Rs2);
    // Given to determineLinePrice so that a price with VAT goes through the same conversion as one
    // typed by the user. The order inside matters: the VAT code and the price must be in their
    // boxes before Option3[1] is set, because Option3_Click converts from them, and the price read
    // back at the end is the one without VAT.
    const auto selectTtc = [this](const QString& px, const QString& exp) {
        // The price with VAT is converted at the rate of the article's own
        // code, on the document as it is stored now.
        txtexp->setText(exp);
        const QString code = Rs2->text("tva_art");
        if (exp == QLatin1String("N")) Txttva->setText(code.isEmpty() ? QStringLiteral("2") : code);
        Txtpx->setText(px);
        Option3[1]->setValue(true);
        return Txtpx->Text();
    };
    const PriceProposal o = determineLinePrice(p, Db1, Db2, Txtno->Text(), r, selectTtc);
    // The article exists for storage and is not sold. Emptying the reference is the signal
    // Txtcok_LostFocus checks to stop filling the line.
    if (o.outcome == PriceOutcome::StorageOnly) {
        ui::MsgBox(o.warnings.value(0));
        Txtart->setText(QString());
        Txtcok->setText(QStringLiteral("000"));
        Txtart->setFocus();
        return;
    }
    // Without a document header there is nothing to price from: the user is told, and none of the
    // values below are taken over.
    if (o.outcome == PriceOutcome::NoHeader) {
        ui::MsgBox(o.warnings.value(0));
        return;
    }
    Txtsai = o.sai;
    txtexp->setText(o.exp);
    txttar = o.txttar;
    txtcrem = o.txtcrem;
    txtcrempa = o.txtcrempa;
    // The catalogue price, unit price with VAT and discount are optional in the proposal. When one
    // is absent, what the line already holds stays.
    if (o.cat) txtcat->setText(*o.cat);
    if (o.uniTtc) uni_ttc = *o.uniTtc;
    Txtpx->setText(o.px);
    if (o.remx) Txtremx->setText(*o.remx);
    for (const QString& w : o.warnings) ui::MsgBox(w);
}

// ---------------------------------------------------------------- amounts

double XA_facges::lineVatRate() {
    // The rate every print form prints for the code on this date.
    const data::VatRates rates = Db1 ? data::VatRates::read(*Db1) : data::VatRates();
    // The rate depends on the document's date as well as on the code. The table is read at each
    // call, so a rate changed in the table is taken into account; computeLineAmounts receives this
    // method as a function to call.
    return rates.rateOf(Txttva->Text(), Mskfdat->Text());
}

// Gathers the boxes as text, without checking them; the checks belong to ComputeLineAmounts.
// Whether the packaging frame is visible is part of the input, so showing or hiding it can change
// the amounts.
AmountInput XA_facges::lineAmountInput() {
    AmountInput in;
    in.qtel = Txtqtel->Text();
    in.px = Txtpx->Text();
    in.remx = Txtremx->Text();
    in.pa = Txtpa->Text();
    in.pv = Txtpv->Text();
    in.ht = Txtht->Text();
    in.ori = Txtori->Text();
    in.emb = Txtemb->Text();
    in.pemb = txtpemb->Text();
    in.packagingShown = Frame14->isVisibleTo(this);
    in.xtaux = xtaux;
    in.uniTtc = uni_ttc;
    return in;
}

QString XA_facges::loadedLineTtc() {
    // The amount with VAT of a stored line, as the computation shows it for
    // the boxes the line filled; a stored value that is not a number shows 0.
    const FacgesProfile& p = profile();
    try {
        return computeLineAmounts(p, lineAmountInput(), [this] { return lineVatRate(); }).ttc;
    } catch (const std::exception&) {
        // The fallback keeps the decimals of the edition, three for beverages and two elsewhere.
        // No message is shown, since the user is only opening the line.
        return vb::Money().toText(p.beverageLines ? 3 : 2);
    }
}

// Checks the boxes, computes everything from one reading of them and writes the results back
// together. It runs when boxes are left, when the price side changes and once more at validation.
// A refusal ends it without a result, so a caller that depends on fresh amounts has to check the
// numbers beforehand, as cmdvalide_l_Click does.
void XA_facges::ComputeLineAmounts() {
    const FacgesProfile& p = profile();
    // A box the computation reads that holds no number (or a value beyond its
    // field) is named, and the amounts stay as they are until it is put right.
    const struct {
        ui::TextBox* box;
        const char* subject;
        NumberKind kind;
    } read[] = {{Txtqtel, "La quantité", NumberKind::Quantity},
                {Txtpx, "Le prix unitaire", NumberKind::Amount},
                {Txtremx, "La remise", NumberKind::Percent},
                {Txtemb, "La quantité d'emballages", NumberKind::Quantity},
                {txtpemb, "Le prix de l'emballage", NumberKind::Amount}};
    // The two packaging boxes count only in the beverage edition while their frame is visible. A
    // doubtful value in a hidden box does not stop the computation.
    const bool packaging = p.beverageLines && Frame14->isVisibleTo(this);
    for (const auto& r : read) {
        if ((r.box == Txtemb || r.box == txtpemb) && !packaging) continue;
        const NumberReading n = readNumberBox(r.box->Text(), NumberBox{QString::fromUtf8(r.subject), r.kind});
        if (n.accepted()) continue;
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(n.refusal, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const AmountResult r = computeLineAmounts(p, lineAmountInput(), [this] { return lineVatRate(); });
    Txtqtel->setText(r.qtel);
    Txtpx->setText(r.px);
    Txtremx->setText(r.remx);
    Txtpv->setText(r.pv);
    Txtht->setText(r.ht);
    Txtpa->setText(r.pa);
    txtttc->setText(r.ttc);
    // The rate goes in with the boxes and comes back with the result, so the next computation
    // starts from the one last used.
    xtaux = r.xtaux;
    uni_ttc2 = r.uniTtc2;
}

// ---------------------------------------------------------------- quantities, cases, packaging

void XA_facges::Txtori_GotFocus() { ComputeLineAmounts(); }

void XA_facges::Txtqtel_GotFocus() {
    if (Txtqtel->Text().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    // A text that is no number is passed over silently on entry, where the user is about to
    // correct it. It is refused on leaving the box.
    if (boxNumber(Txtqtel->Text())) {
        ComputeLineAmounts();
        Txtqtel->selectAll();
    }
}

void XA_facges::Txtqtel_LostFocus() {
    if (!Frame5->isVisibleTo(this)) return;
    const FacgesProfile& p = profile();
    if (Txtqtel->Text().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    if (numberBoxRefused(Txtqtel)) return;
    const double q = boxValue(Txtqtel->Text());
    if (q == 0) Txtqtel->setText(QStringLiteral("0"));
    // In the first case the quantity counts: a stock of 10 and a quantity of 12 leave -2 and give
    // the warning. In the depot edition only the present stock counts, and only for articles whose
    // stk_art is O. The warning marks the line with * in Txtgra but does not stop it.
    const bool negative = (p.outstandingStockOnLine && (qmstk <= 0 || qmstk - q < 0)) ||
                          (p.depotStockOnLine && txtstkart == QLatin1String("O") && qmstk <= 0);
    if (negative) {
        ui::MsgBox(QStringLiteral("ATTENTION STOCK NEGATIF"));
        Txtgra->setText(QStringLiteral("*"));
    }
    ComputeLineAmounts();
    if (p.unitAfterQuantity) Txtuni->setVisible(true);
    // Without a price box to leave (a call for tenders), the quantity ends the line.
    if (!Txtpx->isEnabled()) cmdvalide_l->setVisible(true);
}

void XA_facges::txtnc_LostFocus() {
    if (!(modif_ || ajout_) || !Frame5->isVisibleTo(this)) return;
    // A count that is no number is named, not only given the focus back.
    if (numberBoxRefused(txtnc)) return;
    const auto n = boxNumber(txtnc->Text());
    if (!n) return;
    // The number of cases is rounded to a whole one, so 2.6 becomes 3. The product below reads the
    // box again and therefore uses the rounded number.
    txtnc->setText(vb::Format(*n, QStringLiteral("##0")));
    const auto cu = boxNumber(txtcu->Text());
    if (!cu) {
        ui::MsgBox(QStringLiteral("Le contenu unitaire de l'article n'est pas un nombre."));
        return;
    }
    // Cases times unit content gives the packs: 3 cases of 12 give 36.00. The same text becomes
    // the quantity of the line, from which the amounts are computed.
    txtqc->setText(vb::Format(boxValue(txtnc->Text()) * *cu, QStringLiteral("####0.00")));
    Txtqtel->setText(txtqc->Text());
    const double q = boxValue(Txtqtel->Text());
    // A stock already below zero gives one warning. Otherwise what is left is compared with the
    // minimum: stock 40 less 36 leaves 4, which alerts when the minimum is 5. A stock of exactly 0
    // gives neither message.
    if (qmstk < 0) ui::MsgBox(QStringLiteral("ATTENTION STOCK NEGATIF"));
    else if (qmstk > 0 && qmstk - q <= qmmtk) ui::MsgBox(QStringLiteral("ATTENTION STOCK ALERTE"));
    if (Frame14->isVisibleTo(this)) {
        // One package is counted for each case, except for the colour DEF, which counts none. The
        // focus goes to the box so that the user can correct it.
        Txtemb->setText(Txtcok->Text() == QLatin1String("DEF") ? QStringLiteral("0") : txtnc->Text());
        Txtemb->setFocus();
    } else {
        (q != 0 ? Txtpx : txtqc)->setFocus();
    }
}

void XA_facges::txtqc_LostFocus() {
    if (!(modif_ || ajout_) || !Frame5->isVisibleTo(this) || Txtcok->Text() == kTextLineColour) return;
    if (numberBoxRefused(txtqc)) return;
    const auto qc = boxNumber(txtqc->Text());
    if (!qc) return;
    if (*qc == 0 && (Txtori->Text() == QLatin1String("A") || Txtori->Text() == QLatin1String("B"))) {
        // an article sold by the unit needs its number of units
        if (QApplication::focusWidget() != cmdannul_l) ui::MsgBox(kNoUnitsText, ui::vbOKOnly + ui::vbExclamation);
        // The focus goes back here even when the cancel button was clicked, in which case the
        // message is spared.
        txtqc->setFocus();
        return;
    }
    const auto vo = boxNumber(txtvo->Text());
    // With a strength of 0 there is no alcohol to work out: the packs become the quantity and the
    // price comes next. This test precedes the one on the unit content, so that content need not
    // be a number here.
    if (vo && *vo == 0) {
        Txtqtel->setText(txtqc->Text());
        Txtpx->setFocus();
        return;
    }
    const auto cu = boxNumber(txtcu->Text());
    if (!vo || !cu) {
        ui::MsgBox(QStringLiteral("Le contenu ou le degré de l'article n'est pas un nombre."));
        return;
    }
    txtqc->setText(vb::Format(*qc, QStringLiteral("####0.00")));
    // Volume is content times packs, and pure alcohol is strength times volume: 12 packs of 0.75
    // give 9.00, and a strength of 0.4 gives 3.600. The second product reads the volume back from
    // its box, so it works from the value rounded to two decimals.
    txtva->setText(vb::Format(*cu * boxValue(txtqc->Text()), QStringLiteral("#0.00")));
    txtap->setText(vb::Format(*vo * boxValue(txtva->Text()), QStringLiteral("#0.000")));
    Txtqtel->setText(txtqc->Text());
    if (Frame14->isVisibleTo(this)) {
        // The packages follow the number of packs here, as they follow the number of cases in
        // txtnc_LostFocus.
        Txtemb->setText(Txtcok->Text() == QLatin1String("DEF") ? QStringLiteral("0") : txtqc->Text());
        Txtemb->setFocus();
    } else {
        Txtpx->setFocus();
    }
}

void XA_facges::Txtemb_LostFocus() {
    // The result is not needed: nothing is computed here, and the check has already dealt with a
    // bad number.
    if ((modif_ || ajout_) && Frame5->isVisibleTo(this)) numberBoxRefused(Txtemb);
}

void XA_facges::txtpemb_LostFocus() {
    if (!(modif_ || ajout_) || !Frame5->isVisibleTo(this)) return;
    if (numberBoxRefused(txtpemb)) return;
    // The packaging price ends the packaging: Tab goes on to the line's price,
    // not round to the cases box after it, which would send the focus back to
    // the packaging. A click elsewhere goes where it was made.
    if (QApplication::focusWidget() == txtnc && Txtpx->isVisibleTo(this) && Txtpx->isEnabled()) Txtpx->setFocus();
}

void XA_facges::Option2_Click(int) {
    // Option2[0] means no carriage to enter, so the amount goes to 0; otherwise the amount is
    // asked for.
    if (Option2[0]->isChecked()) Txtport->setText(QStringLiteral("0"));
    else Txtport->setFocus();
}

// ---------------------------------------------------------------- price entry

// A price typed with VAT becomes the price without VAT, once: the price the
// last conversion wrote is not converted again.
void XA_facges::convertTtcPrice() {
    if (!pxConverted_.isEmpty() && Txtpx->Text() == pxConverted_ && !Txtpx->isModified()) return;
    // A code the table of VAT codes does not hold is said, not priced at a
    // rate of its own choosing: the price stays as typed.
    const data::VatRates rates = Db1 ? data::VatRates::read(*Db1) : data::VatRates();
    if (!rates.knows(Txttva->Text(), Mskfdat->Text())) {
        ui::MsgBox(kUnknownVatCodeText.arg(Txttva->Text()));
        return;
    }
    // The rate and the price with VAT are kept because the computation reads both, and the text as
    // typed is kept in pxTyped_ for a return to "HT". At 20 %, a typed 120 becomes 100 without
    // VAT.
    xtaux = lineVatRate();
    uni_ttc = boxValue(Txtpx->Text());
    pxTyped_ = Txtpx->Text();
    Txtpx->setText(priceWithoutVat(profile(), uni_ttc, xtaux));
    // Clearing the modified mark, and reading the text back from the box on the next line, is how
    // a later call recognises its own result. As soon as the user types, the mark returns and the
    // new price is converted.
    Txtpx->setModified(false);
    pxConverted_ = Txtpx->Text();
}

void XA_facges::Option3_Click(int) {
    // Back to "HT": the price typed with VAT comes back as it was typed, as
    // long as the converted price was not typed over.
    if (Option3[0]->isChecked() && !pxConverted_.isEmpty() && Txtpx->Text() == pxConverted_ && !Txtpx->isModified()) {
        Txtpx->setText(pxTyped_);
        Txtpx->setModified(false);
        // Forgetting the conversion lets the same price be converted again if the user goes back
        // to the side with VAT.
        pxConverted_.clear();
    }
    // The conversion needs a VAT code, a price that is a number and txtexp at N. Failing one of
    // these the price stays as typed, and the amounts are computed from it all the same.
    if (Option3[1]->isChecked() && !Txttva->Text().isEmpty() && txtexp->Text() == QLatin1String("N") &&
        boxNumber(Txtpx->Text()))
        convertTtcPrice();
    ComputeLineAmounts();
}

void XA_facges::Txtpx_LostFocus() {
    if (!Frame5->isVisibleTo(this)) return;
    const FacgesProfile& p = profile();
    if (numberBoxRefused(Txtpx)) return;
    // A selling price below the purchase price is pointed out but accepted.
    if (p.beverageLines && boxValue(Txtpa->Text()) > boxValue(Txtpx->Text()))
        ui::MsgBox(QStringLiteral("Attention P.Vente < P.Achat"));
    // Leaving the box several times does no harm to the price, because convertTtcPrice recognises
    // the one it wrote itself.
    if (Option3[1]->isChecked() && txtexp->Text() == QLatin1String("N")) convertTtcPrice();
    if (p.pricesIncludeVat && Option3[0]->isChecked() && txtexp->Text() == QLatin1String("N")) {
        xtaux = lineVatRate();
        const double px = boxValue(Txtpx->Text());
        // For a price typed without VAT, the unit price with VAT is worked out here: 10 at 20 %
        // gives 12.00, rounded to two decimals with halves away from zero. ComputeLineAmounts
        // reads it next, so this has to come first.
        uni_ttc = vb::Money::fromDouble(px + px * xtaux / 100).roundHalfAway(2).toDouble();
    }
    cmdvalide_l->setVisible(true);
    // In the lineage edition the focus goes to the button and the amounts are not computed here;
    // cmdvalide_l_Click computes them before the write.
    if (p.showsLignage) {
        cmdvalide_l->setFocus();
        return;
    }
    ComputeLineAmounts();
    if (p.beverageLines || p.pricesIncludeVat) cmdvalide_l->setFocus();
}

void XA_facges::Txtremx_LostFocus() {
    if (!Frame5->isVisibleTo(this)) return;
    if (numberBoxRefused(Txtremx)) return;
    ComputeLineAmounts();
}

void XA_facges::Txtpv_LostFocus() {
    // While the frame is open, leaving the net price computes the line again from all its boxes,
    // so the text typed here is one input among others and is replaced by the result.
    if (Frame5->isVisibleTo(this)) ComputeLineAmounts();
}

void XA_facges::Txtht_LostFocus() {
    if (Frame5->isVisibleTo(this)) ComputeLineAmounts();
}

// ---------------------------------------------------------------- deposits, dealer key, lineage, catalogue

void XA_facges::cmdconsig_Click() {
    cmdconsig->setVisible(false);
    Frame14->setVisible(true);
    Txtemb->setFocus();
}

void XA_facges::Combo14_LostFocus() {
    if (!Frame5->isVisibleTo(this) || !Db1) return;
    // The first three characters of the choice are the dealer type. Kept in lblcon, they also make
    // WriteDocumentLine store the key with the line, so choosing a type here has an effect beyond
    // the display.
    lblcon->setCaption(Combo14->Text().left(3));
    Combo14->setVisible(false);
    showDealerKey(lblcon->Caption());
}

// The dealer key of the line's article for a dealer type, when there is one
// (a key without text empties the box); the box keeps its text otherwise.
void XA_facges::showDealerKey(const QString& dealerType) {
    // The key is searched under the dealer type and the reference alone; the colour plays no part.
    db::RecordsetPtr key = db::Recordset::open(
        Db1, QStringLiteral("select cle_lib from strcleconc where cle_code = ? and cle_ref = ?"), {dealerType, Txtart->Text()});
    if (!key->eof()) txtcleconc->setText(key->textAt(0));
}

void XA_facges::txtjoueur_LostFocus() {
    if (!(modif_ || ajout_) || !Frame5->isVisibleTo(this)) return;
    const auto j = numberOrBack(txtjoueur);
    if (!j) return;
    txtjoueur->setText(vb::Format(*j, QStringLiteral("#0")));
    const auto l = boxNumber(txtligne->Text());
    // The number of participants has been tidied in its box, but the quantity keeps its value
    // until the second number can be read.
    if (!l) return;   // no product without both numbers
    // Participants times lines gives the quantity: 4 and 3 give 12. The product uses the number as
    // rounded in the box above, not as it was typed.
    Txtqtel->setText(vb::Str(QVariant(*l * boxValue(txtjoueur->Text()))));
    // Called by hand because writing to a box does not leave it. This runs the stock warning and
    // the computation of the amounts for the new quantity.
    Txtqtel_LostFocus();
}

void XA_facges::txtligne_LostFocus() {
    if (!(modif_ || ajout_) || !Frame5->isVisibleTo(this)) return;
    // A text line or a TX line has no quantity, so nothing is multiplied.
    if (Txtcok->Text() == kTextLineColour || Txtart->Text() == QLatin1String("TX")) return;
    const auto l = numberOrBack(txtligne);
    if (!l) return;
    txtligne->setText(vb::Format(*l, QStringLiteral("#0")));
    const auto j = boxNumber(txtjoueur->Text());
    if (!j) return;
    // The same product as in txtjoueur_LostFocus, so the quantity follows whichever of the two
    // boxes is left last. Here the focus then goes on to the price.
    Txtqtel->setText(vb::Str(QVariant(boxValue(txtligne->Text()) * *j)));
    Txtqtel_LostFocus();
    Txtpx->setFocus();
}

void XA_facges::txtcat_GotFocus() {
    const auto c = boxNumber(txtcat->Text());
    // A catalogue price of 0 is proposed as the line's price when the box is entered; one already
    // filled stays.
    if (c && *c == 0) txtcat->setText(Txtpx->Text());
}

// ---------------------------------------------------------------- standard order (GV)

void XA_facges::showStandardOrder(const QString& order) {
    if (!db6) return;
    // In this table fac_no holds the customer number, which is why the customer in Txtcde is the
    // key. The fields are listed in the order of the headings set in setUpLineControls.
    standardOrderModel_->setQuery(db6, QStringLiteral("select * from strtyplig where fac_no = ?") + order, {Txtcde->Text()},
                                  {"fac_no", "fac_lg", "fac_art", "fac_cok", "fac_lib", "fac_pv", "fac_datf", "fac_dat"});
    DBGrid17->setModel(standardOrderModel_);
}

void XA_facges::cmdtypcde_Click() {
    // The same button opens and closes the picker. The lines are read again at each opening, so
    // they follow the customer now in Txtcde.
    if (DBGrid17->isVisibleTo(this)) {
        DBGrid17->setVisible(false);
        return;
    }
    showStandardOrder(QStringLiteral(" order by fac_art, fac_cok"));
    DBGrid17->setVisible(true);
    DBGrid17->setWindowTitle(QStringLiteral("Les Lignes de la Commande Type du client : ") + Txtcde->Text());
}

void XA_facges::DBGrid17_DblClick() {
    const int row = DBGrid17->currentIndex().isValid() ? DBGrid17->currentIndex().row() : -1;
    if (row < 0) return;
    // The reference is placed without an article search, and the flag is cleared at once in case
    // the text was the same. The article itself is read later, when the colour box that receives
    // the focus is left.
    aig_clt = 1;
    Txtart->setText(standardOrderModel_->text(row, "fac_art"));
    aig_clt = 0;
    Txtcok->setText(standardOrderModel_->text(row, "fac_cok"));
    if (Txtart->Text() == QLatin1String("TX")) {
        // As in chooseArticle, a free text line takes the colour 000 and goes straight to its
        // designation.
        Txtcok->setText(QStringLiteral("000"));
        Txtlib->setFocus();
    } else {
        Txtart->setText(Txtart->Text().toUpper());
        Txtcok->setText(Txtcok->Text().toUpper());
        Txtcok->setFocus();
    }
}

void XA_facges::DBGrid17_HeadClick(int col) {
    static const char* const fields[] = {"fac_no", "fac_lg", "fac_art", "fac_cok", "fac_lib", "fac_pv", "fac_datf", "fac_dat"};
    // The bounds protect the field table just above; they have to change with it.
    if (col < 0 || col > 7) return;
    // Column 6 shows the date of the last order, and a click on it sorts on the "date tri" field
    // in column 7 instead.
    if (col == 6) col = 7;
    showStandardOrder(QStringLiteral(" order by ") + QString::fromLatin1(fields[col]));
}
