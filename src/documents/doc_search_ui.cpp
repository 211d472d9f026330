/*
 * Holds the interface side of the shared dialog pieces. The range functions hand the texts of both
 * boxes to the core rules, write the result back and move the focus.
 */
#include "documents/doc_search_ui.h"

#include "documents/core/doc_search.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"

#include <QApplication>
#include <QStyle>

namespace documents {

void leaveFirstRangeBox(ui::TextBox* first, ui::TextBox* last) {
    const RangeBoxes r = leaveFirstBox(first->Text(), last->Text());
    first->setText(r.first);
    last->setText(r.last);
    last->setFocus();
}

void leaveLastRangeBox(ui::TextBox* first, ui::TextBox* last) {
    const RangeBoxes r = leaveLastBox(first->Text(), last->Text());
    last->setText(r.last);
    // The formatted number is already in the box here, so the user sees what was refused while the
    // focus returns to the first box.
    if (r.refused) {
        ui::MsgBox(kRangeRefusedText);
        first->setFocus();
    }
}

// `missing` is only ever set to true, so the caller must clear it beforehand. False with `missing`
// untouched means the form was known but did not stay open.
bool loadPrintForm(const QString& name, const shell::PrintRequest& request, bool& missing) {
    if (name.isEmpty() || !ui::forms::hasFactory(name)) {
        missing = true;
        return false;
    }
    ui::dispatch([&] { shell::openPrintForm(name, request); });
    // The form may have closed itself at once (no document in the range).
    ui::Form* f = ui::forms::find(name);
    return f && f->isVisible();
}

void setTitleFont(ui::Label* title, int pointSize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    title->setFont(f);
}

// The builder ignores the name, caption and options it is handed. Since the button shows only an
// icon, the tooltip and accessible name carry its meaning.
ui::layout::Slot pictureValidateSlot(ui::CommandButton*& member) {
    return ui::layout::Slot(member, [](QWidget* parent, const QString&, const QString&, const ui::layout::Options&) -> QWidget* {
        auto* b = new ui::CommandButton(QString(), parent, QStringLiteral("cmdValide"));
        b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QStringLiteral("Valider"));
        b->setAccessibleName(QStringLiteral("Valider"));
        b->setMinimumSize(56, 48);
        return b;
    });
}

} // namespace documents
