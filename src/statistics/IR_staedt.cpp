/*
 * Runs the inherited statistics screen with the orders profile as its settings.
 */
#include "statistics/IR_staedt.h"

IR_staedt::IR_staedt() : XA_staedt(statistics::ordersProfile()) {}

#include "moc_IR_staedt.cpp"
