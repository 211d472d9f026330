// Every screen the program registers, in every edition, opens fully inside a
// 1366 by 768 display, large enough for its controls, and keeps its size while its frames are shown and
// hidden and while its add and cancel buttons switch between list and card.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen_names.h"
#include "program/program.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "program/editions.h"
#include "support/screens.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

namespace {

using program_tests::kEditions;

class WindowSizes : public testing_support::AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program::registerAllForms();
        ui::setResponder([](const ui::ShownMessage& m) { return m.buttons() == ui::vbYesNoCancel ? int(ui::vbNo) : 1; });
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
};

void expectInside(QWidget* w, const char* screen, const char* edition, const char* when) {
    const QRect area = ui::displayArea();
    EXPECT_LE(w->width() + 16, area.width()) << screen << " " << edition << " " << when;
    EXPECT_LE(w->height() + 40, area.height()) << screen << " " << edition << " " << when;
    EXPECT_TRUE(area.contains(w->geometry())) << screen << " " << edition << " " << when;
}

} // namespace

TEST_P(WindowSizes, EveryScreenFitsAndNeverGrows) {
    const char* edition = GetParam();
    setEdition(edition);
    const QStringList screens = ui::forms::registeredNames();
    ASSERT_GT(screens.size(), 40);
    for (const QString& screen : screens) {
        const QByteArray n = screen.toLatin1();
        const char* name = n.constData();
        gl_mode.clear();
        gl_typ_doc = QStringLiteral("FAC");
        // A screen may close itself (at once, or from one of its buttons).
        QPointer<ui::Form> f = ui::forms::show(screen);
        if (!f) continue;   // a screen its edition does not open
        processEvents();
        if (!f || !ui::forms::find(screen)) continue;
        expectInside(f, name, edition, "opened");
        // Its controls are all in sight: none needs a scroll bar to be reached.
        if (f->findChild<QScrollArea*>(QStringLiteral("contentScroll"))) {
            EXPECT_TRUE(testing_support::fitsWithoutScrolling(f, "opened")) << edition;
        }
        const QSize size = f->size();
        // Frames shown and hidden, as the screens' buttons do.
        for (ui::Frame* fr : f->findChildren<ui::Frame*>()) {
            const bool hidden = fr->isHidden();
            fr->setVisible(hidden);
            processEvents();
            fr->setVisible(!hidden);
        }
        for (const char* button : {"cmdajout", "cmdAnnule", "cmdajout", "cmdAnnule"}) {
            if (!f) break;
            auto* b = f->findChild<ui::CommandButton*>(QString::fromLatin1(button));
            if (b && b->isVisible() && b->isEnabled()) b->click();
            processEvents();
        }
        if (!f || !ui::forms::find(screen)) continue;
        EXPECT_EQ(f->size(), size) << name << " " << edition;
        expectInside(f, name, edition, "after its frames and buttons");
        ui::forms::unload(f);
        processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, WindowSizes, ::testing::ValuesIn(kEditions));

TEST_F(WindowSizes, ScreensOpenCentredOverTheMainMenu) {
    setEdition("XA");
    ui::Form* menu = ui::forms::show("XA_menu");
    ASSERT_NE(menu, nullptr);
    menu->move(100, 50);
    processEvents();
    ui::Form* f = ui::forms::show("XA_parges");
    ASSERT_NE(f, nullptr);
    processEvents();
    const QPoint c = f->frameGeometry().center(), m = menu->frameGeometry().center();
    EXPECT_LE(std::abs(c.x() - m.x()), 30);
    EXPECT_LE(std::abs(c.y() - m.y()), 60);
}

TEST_F(WindowSizes, TextBoxesShowTheirWholeFieldLength) {
    setEdition("XA");
    ui::Form* f = ui::forms::show("XA_cltges");
    ASSERT_NE(f, nullptr);
    auto* nom = f->findChild<ui::TextBox*>("Txtnom");
    ASSERT_NE(nom, nullptr);
    processEvents();
    const QFontMetrics fm(nom->font());
    EXPECT_GE(nom->minimumSizeHint().width(), fm.horizontalAdvance(QString(nom->maxLength(), 'N')));
}

TEST_F(WindowSizes, DateBoxesShowTheWholeDate) {
    // A long label beside the date box took its width: "__/_" was shown.
    setEdition("XA");
    ui::Form* f = ui::forms::show("VK_trscpt");
    ASSERT_NE(f, nullptr);
    processEvents();
    auto* date = f->findChild<ui::MaskedDate*>("Mskdat");
    ASSERT_NE(date, nullptr);
    const QFontMetrics fm(date->font());
    EXPECT_GE(date->width(), fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 8);
    // A box shown in a display format has room for it as well.
    ui::MaskedDate shown;
    shown.setFormat(QStringLiteral("dd-mmm-yyyy"));
    EXPECT_GE(shown.minimumSizeHint().width(),
              QFontMetrics(shown.font()).horizontalAdvance(ui::MaskedDate::displayOf("28/09/2026", "dd-mmm-yyyy")));
}
