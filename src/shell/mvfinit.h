#pragma once
// Shared procedures of the screens: the data-access error report and the
// placement of a screen.
#include "platform/db/db.h"

#include <QString>

namespace ui { class Form; }

// The one error report: the error's text and number, and when the database
// engine holds errors of the same number, the offer to list them.
void ShowDataAccessError(int number, const QString& description);
void ShowDataAccessError(const db::RuntimeError& e);
// Any other exception caught by a handler: a database error keeps its number,
// anything else is reported with number 0.
void ShowDataAccessError(const std::exception& e);

// Caption, centred on the display, window state (0 normal, 1 minimised, 2 maximised).
void CentreForm(ui::Form& form, const QString& caption, int windowState);
// The position CentreForm gives (twips), for a screen of this size.
QPoint centredPosition(int formWidthTwips, int formHeightTwips, int displayWidthTwips, int displayHeightTwips);
