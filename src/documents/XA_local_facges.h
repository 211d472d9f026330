#pragma once
// "Zarezoz des documents" of the local invoicing: the delivery notes made on
// a workstation away from the server, in its local folder. The document
// manager's engine with the local profile: master data from the local
// "zendaro.mdb", accounting entries from the local "compta.mdb", the
// documents of the local "vente.mdb" ("bonliv.mdb" in VK), presented as local
// delivery notes; the marker header of the local file is not listed but keeps
// the numbering. Its state is its own: the standard manager may be open
// beside it.
#include "documents/XA_facges.h"

class XA_local_facges : public XA_facges {
    Q_OBJECT
public:
    explicit XA_local_facges(QWidget* parent = nullptr);

    void Form_Load() override;
    void RefreshDocumentList() override;

    // The local folder, as stored (file names are appended directly).
    QString chemin_local;

protected:
    const documents::FacgesProfile& screenProfile() const override;
};
