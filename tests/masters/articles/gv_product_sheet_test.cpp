// The product sheet of the article file as of 2012: the fax cover of the
// article on the card, its picture taken from the article's own file only,
// the firm named as sender.
#include "art_testdata.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/forms.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/pages.h"

#include <QDir>
#include <QImage>

using namespace masters::articles;
using testing_support::savePdfIfAsked;
using testing_support::textsAt;

namespace {

// Puts four articles into strart2012 that differ in their picture: RHUM1 names a file that exists,
// SANS names none, PERDU names a file that is never written, and NOTE is a text article in colour
// TXT. The helpers call the form's click handlers directly, so a test runs through the same steps
// as a user at the screen.
class GvProductSheet : public art_test::ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setEdition("GV");
        registerForms();
        // The sheet prints the day's date, so the day is fixed; the first test expects 07/03/2013.
        vb::setToday(QDate(2013, 3, 7));
        writeAppFile("CHEMINGV.ZC", dataDir());
        // The sender's name is read from the test data, so the expected heading follows strspecif
        // and not a text written here.
        gl_spe_nom = zendaro->scalar("select spe_nom from strspecif").toString();
        QDir(dataDir()).mkpath("images");
        // The size matters to later tests: 48 x 96 prints as 720 x 1440, and 96 is above the 80
        // allowed on the card, so the card has to shrink it.
        QImage bottle(48, 96, QImage::Format_RGB32);
        bottle.fill(QColor(120, 30, 30));
        ASSERT_TRUE(bottle.save(dataDir() + "images/RHUM.BMP", "BMP"));
        addArticle("RHUM1", "070", "RHUM BLANC 50 DEG", {{"esa_art", "OK"}, {"img_art", "RHUM"}}, "strart2012");
        addArticle("SANS", "070", "SANS PHOTO", {{"esa_art", "OK"}}, "strart2012");
        addArticle("PERDU", "070", "PHOTO PERDUE", {{"esa_art", "OK"}, {"img_art", "ABSENTE"}}, "strart2012");
        addArticle("NOTE", "TXT", "UNE LIGNE DE TEXTE", {{"esa_art", "OK"}}, "strart2012");
    }
    void TearDown() override {
        // gl_mode is a global and outlives the form; left set, it would carry over into the next
        // test.
        gl_mode.clear();
        ArticleFixture::TearDown();
    }
    // The cast is not checked, so the name must be one registered for GV_artges. Both the current
    // file and the 2012 file use this one class.
    GV_artges& open(const char* name = "GV_artges2012") { return *static_cast<GV_artges*>(ui::forms::load(name)); }
    void show(GV_artges& f, const QString& ref) {
        // A card still open is cancelled first, so that the next reference is chosen from the
        // selection and not on top of the old card.
        if (f.Frame4->isVisibleTo(&f)) f.cmdAnnule_Click();
        f.selref->setText(ref);
        f.cmdmodifier_Click();
        // A failed ASSERT here leaves only show(); the calling test goes on.
        ASSERT_EQ(f.txtref->Text(), ref);
    }
    // Prints the sheet of the card as it is; the document printed, if any.
    const print::Document* printSheet(GV_artges& f, bool confirm = true) {
        // last() alone could hand back a sheet from an earlier call. Comparing the count tells a
        // new document from none, which is how a cancelled dialog gives nullptr.
        const size_t before = printer().documents().size();
        shell::setPrinterDialogScript([confirm](shell::PrinterChoice&) { return confirm; });
        f.cmdimpfiche_Click();
        f.cmdvalfax_Click();
        return printer().documents().size() > before ? &printer().last() : nullptr;
    }
};

TEST_F(GvProductSheet, PrintsTheCardAsAFaxCoverFromTheFirm) {
    GV_artges& f = open();
    EXPECT_FALSE(f.Frame16->isVisibleTo(&f));
    show(f, "RHUM1");
    EXPECT_TRUE(f.cmdimpfiche->isVisibleTo(&f));
    // The frame is opened here so that the texts can be typed. printSheet() clicks the same button
    // again, so the texts expected on paper also show that a second click does not empty the
    // boxes.
    f.cmdimpfiche_Click();
    EXPECT_TRUE(f.Frame16->isVisibleTo(&f));
    f.txtfax1->setText("CAVES DU PORT");
    f.txtfax2->setText("M. Lemoine");
    f.txtfax3->setText("02 99 00 00 00");
    f.txtfax4->setText("2");
    const print::Document* d = printSheet(f);
    ASSERT_NE(d, nullptr);
    savePdfIfAsked(*d, "gv2012_product_sheet");
    EXPECT_EQ(d->pages, 1);
    EXPECT_EQ(d->title, "Fiche produit RHUM1 070");

    const print::TextOp* title = nullptr;
    for (const print::TextOp& t : d->texts)
        if (t.text == "FICHE PRODUIT") title = &t;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 3700);
    EXPECT_EQ(title->y, 3400);
    EXPECT_EQ(title->fontSize, 28);
    EXPECT_EQ(title->color, QColor(0, 0, 128));
    EXPECT_FALSE(gl_spe_nom.trimmed().isEmpty());
    EXPECT_EQ(textsAt(*d, 1, 2300), QStringList({gl_spe_nom.trimmed()}));
    EXPECT_EQ(textsAt(*d, 1, 5800), QStringList({"A : CAVES DU PORT", "Fax : 02 99 00 00 00"}));
    EXPECT_EQ(textsAt(*d, 1, 6200), QStringList({"Attention : M. Lemoine"}));
    EXPECT_EQ(textsAt(*d, 1, 6600), QStringList({"date : 07/03/2013", "Page(s) : 2 (cette page inclus)"}));
    // The article's line as stored.
    const QString lib = zendaro->scalar("select lib_art from strart2012 where ref_art = 'RHUM1'").toString();
    EXPECT_EQ(textsAt(*d, 1, 12600), QStringList({"Réference : RHUM1 / 070  -  " + lib}));
    // Three sizes in all: 28 for the title, 14 for the sender's line at height 2300, 9 for the
    // rest.
    for (const print::TextOp& t : d->texts) {
        if (t.text != "FICHE PRODUIT") { EXPECT_EQ(t.fontSize, t.y == 2300 ? 14 : 9) << t.text.toStdString(); }
    }
    ASSERT_EQ(d->pictures.size(), 1u);
    EXPECT_EQ(d->pictures[0].x, 1000);
    EXPECT_EQ(d->pictures[0].y, 7200);
    ASSERT_EQ(d->lines.size(), 2u);   // the two frames
    EXPECT_EQ(d->lines[0].width, 3);

    // The frame stays open with its texts; the screen stays open.
    EXPECT_TRUE(f.Frame16->isVisibleTo(&f));
    EXPECT_EQ(f.txtfax1->Text(), "CAVES DU PORT");
    EXPECT_TRUE(ui::forms::isLoaded("GV_artges2012"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(GvProductSheet, PrintsOnlyThePictureOfTheArticlesOwnFile) {
    GV_artges& f = open();
    // shownBefore is an article put on the card first, to catch a picture left over from it;
    // nullptr means no such step.
    struct Case { const char* shownBefore; const char* ref; size_t pictures; };
    const Case cases[] = {
        {nullptr, "RHUM1", 1},   // its own picture
        {"RHUM1", "SANS", 0},    // no picture name, after an article with one
        {"RHUM1", "PERDU", 0},   // a name whose file is missing
        {"RHUM1", "NOTE", 0},    // a text article
        {"PERDU", "RHUM1", 1},
    };
    for (const Case& c : cases) {
        if (c.shownBefore) show(f, c.shownBefore);
        show(f, c.ref);
        const print::Document* d = printSheet(f);
        ASSERT_NE(d, nullptr) << c.ref;
        EXPECT_EQ(d->pictures.size(), c.pictures) << c.ref;
        // The article's line is printed once whether or not there is a picture above it.
        EXPECT_EQ(textsAt(*d, 1, 12600).size(), 1) << c.ref;
    }
    // A name typed on the card whose file is missing: none, and the picture
    // of the article shown before is not kept.
    show(f, "RHUM1");
    f.txtimg->setText("INCONNUE");
    // Setting the text from code moves no focus, so the handler is called by hand.
    f.txtimg_LostFocus();
    EXPECT_TRUE(printSheet(f)->pictures.empty());
    EXPECT_TRUE(messages().empty());   // nothing alarming said
}

// The expected sizes follow from a limit of 10100 x 5300. 400 x 800 would be 6000 x 12000; cut to
// a height of 5300, the width becomes 6000 x 5300 / 12000 = 2650. 1000 x 100 would be 15000 x 1500
// and becomes 10100 x 1010. From the top at 7200, the tallest picture ends at 12500, just above
// the line at 12600.
TEST_F(GvProductSheet, PictureStaysAboveTheArticlesLine) {
    struct Case { int w, h; double printedW, printedH; };
    const Case cases[] = {
        {48, 96, 720, 1440},        // its own size: 15 twips a point
        {400, 800, 2650, 5300},     // too tall: made smaller, proportions kept
        {1000, 100, 10100, 1010},   // too wide
    };
    for (const Case& c : cases) {
        ProductSheet s;
        s.pictureName = "X";
        // The pixels are left unset, as only the size is looked at.
        s.picture = QImage(c.w, c.h, QImage::Format_RGB32);
        printProductSheet(printer(), s);
        const print::Document& d = printer().last();
        ASSERT_EQ(d.pictures.size(), 1u);
        EXPECT_DOUBLE_EQ(d.pictures[0].w, c.printedW) << c.w;
        EXPECT_DOUBLE_EQ(d.pictures[0].h, c.printedH) << c.w;
        EXPECT_LT(d.pictures[0].y + d.pictures[0].h, 12600);
    }
}

TEST_F(GvProductSheet, CardShowsTheArticlesOwnPictureOnly) {
    GV_artges& f = open();
    show(f, "RHUM1");
    EXPECT_FALSE(f.Imgart->isHidden());
    EXPECT_FALSE(f.Imgart->pixmap().isNull());
    // Made smaller to sit under the stock block; the sheet prints the file.
    EXPECT_LE(f.Imgart->pixmap().height(), 80);
    EXPECT_EQ(articlePicture(dataDir(), f.txtimg->Text()).size(), QSize(48, 96));
    // Going from an article with a picture to one whose file is missing must both hide the control
    // and empty its pixmap.
    show(f, "PERDU");
    EXPECT_TRUE(f.Imgart->isHidden());
    EXPECT_TRUE(f.Imgart->pixmap().isNull());
}

TEST_F(GvProductSheet, CancelledDialogPrintsNothingAndKeepsTheScreen) {
    GV_artges& f = open();
    show(f, "RHUM1");
    // Landscape is set beforehand so that the Portrait found after the cancelled dialog is the
    // work of the print step and not the state it started from.
    printer().setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(printSheet(f, false), nullptr);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(ui::forms::isLoaded("GV_artges2012"));
    EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
    EXPECT_TRUE(f.Frame16->isVisibleTo(&f));
    EXPECT_TRUE(messages().empty());
}

// Both forms are the same class; the name they are loaded under decides whether the button is
// offered.
TEST_F(GvProductSheet, OnlyThe2012FileOffersTheSheet) {
    GV_artges& current = open("GV_artges");
    EXPECT_TRUE(current.cmdimpfiche->isHidden());
    EXPECT_TRUE(current.Frame16->isHidden());
    GV_artges& file2012 = open();
    EXPECT_FALSE(file2012.cmdimpfiche->isHidden());
}

} // namespace
