/*
 * Runs the inherited statistics screen on the supplier profile for gl_spe_cod.
 */
#include "statistics/XA_staedtfrs.h"

#include "shell/globals.h"

XA_staedtfrs::XA_staedtfrs() : XA_staedt(statistics::supplierProfile(gl_spe_cod)) {}

#include "moc_XA_staedtfrs.cpp"
