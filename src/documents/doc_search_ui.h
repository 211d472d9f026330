#pragma once
// Pieces the re-print dialogs, the search and the recap screens share: the
// two number boxes of a range, loading a print form by name, the picture
// validate button, the title font.
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "shell/requests.h"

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
// The square validate button without caption of the dialogs and recaps, as
// a layout table's row makes it, into `member`.
ui::layout::Slot pictureValidateSlot(ui::CommandButton*& member);
// A screen's title in Arial.
void setTitleFont(ui::Label* title, int pointSize, bool bold);
} // namespace documents
