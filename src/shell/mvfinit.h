#pragma once
// Shared procedures of the screens: the data-access error report and the
// placement of a screen.
#include "platform/db/db.h"

#include <QString>

namespace ui { class Form; }

// The one error report. The errors a user can put right (a row changed or
// deleted by another workstation, a read-only or missing file, a full disk)
// are told in a sentence saying what happened and what to do; the others by
// their text and number, and when the database engine holds errors of the
// same number, the offer to list them.
void ShowDataAccessError(int number, const QString& description);
void ShowDataAccessError(const db::RuntimeError& e);
// Any other exception caught by a handler: a database error keeps its number,
// anything else is reported with number 0.
void ShowDataAccessError(const std::exception& e);

// The sentence of an error a user can put right ("" for the others).
QString PlainDataAccessText(int number, const QString& description);
// A card saved after another workstation deleted its record: `card` names it
// ("ce client"); `kept`: the card stays on screen, to be added again.
QString CardDeletedMeanwhileText(const QString& card, bool kept = false);

// A failure told in the user's words alone, for the jobs on whole files
// (exchanges, imports, backups, compactions): a refusal's own sentence, or
// which of `files` and what became of it and what to do, followed by
// `again`; the program's own French text for an error that is not the
// engine's. Never the engine's number, list or text.
QString PlainFailureText(const std::exception& e, const QStringList& files, const QString& again);
void ShowPlainFailure(const std::exception& e, const QStringList& files, const QString& again);

// A save refused because another workstation changed the row meanwhile:
// nothing was written; asks whether to read the card again (what was typed is
// then lost). `what` names the row: "ce client", "ce document".
bool AskReloadAfterChange(const QString& what);

// Caption, centred on the display, window state (0 normal, 1 minimised, 2 maximised).
void CentreForm(ui::Form& form, const QString& caption, int windowState);
// The position CentreForm gives (twips), for a screen of this size.
QPoint centredPosition(int formWidthTwips, int formHeightTwips, int displayWidthTwips, int displayHeightTwips);
