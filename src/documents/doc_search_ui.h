#pragma once
// Pieces the re-print dialogs, the search and the recap screens share: the
// two number boxes of a range, loading a print form by name, the picture
// validate button.
#include "platform/ui/controls.h"
#include "shell/requests.h"

#include <QBoxLayout>
#include <QString>

namespace documents {
// The two number boxes of a re-print dialog: formatted when left, the first
// copied into the last, a last number below the first refused.
void leaveFirstRangeBox(ui::TextBox* first, ui::TextBox* last);
void leaveLastRangeBox(ui::TextBox* first, ui::TextBox* last);
// Loads a print form by name with the documents it prints. False when the
// form does not exist in this version (nothing is said: the caller tells the
// user once) or did not stay open after its load.
bool loadPrintForm(const QString& name, const shell::PrintRequest& request, bool& missing);
// The square validate button without caption of the dialogs and recaps.
ui::CommandButton* pictureValidateButton(QWidget* parent);
// A screen's title label in Arial, centred at the top of `into`.
ui::Label* titleLabel(QWidget* parent, QBoxLayout* into, const QString& name, const QString& text, int pointSize, bool bold);
// "&Valider" and "&Annuler" side by side at the bottom of `into`.
void validateCancelRow(QWidget* parent, QBoxLayout* into, ui::CommandButton*& cmdValide, ui::CommandButton*& cmdAnnule);
} // namespace documents
