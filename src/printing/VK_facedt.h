#pragma once
// The print forms of the multi-depot edition: head office (depot 49),
// depot 72, site 45, the invoices on the full-page letterhead, and the
// general form. Each is the depot engine with its policy.
#include "printing/depot_form.h"

class VK_facedt49 : public printing::DepotForm {
    Q_OBJECT
public:
    VK_facedt49();
    static printing::DepotPolicy depotPolicy();
};

class VK_facedt72 : public printing::DepotForm {
    Q_OBJECT
public:
    VK_facedt72();
    static printing::DepotPolicy depotPolicy();
};

class VK_facedt45 : public printing::DepotForm {
    Q_OBJECT
public:
    VK_facedt45();
    static printing::DepotPolicy depotPolicy();
};

// The invoices of every depot on the firm's full-page letterhead, without
// ruled frames.
class VK_facedt49b : public printing::DepotForm {
    Q_OBJECT
public:
    VK_facedt49b();
    static printing::DepotPolicy depotPolicy();
};

// The general form: the head office's page with the general footer, its
// own address rule, memo lines printed as ordinary lines, and runs that pass
// over site 45's customers. Reached from the re-print dialog of the edition.
class VK_facedt : public printing::DepotForm {
    Q_OBJECT
public:
    VK_facedt();
    static printing::DepotPolicy depotPolicy();
};
