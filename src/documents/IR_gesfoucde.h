#pragma once
// "Zarezoz des commandes Fournisseurs": the supplier orders ("CDF",
// cdefou.mdb) and calls for tenders ("APO", apofou.mdb) of the trade edition.
// The document manager's engine with the supplier profile: the same list,
// searches, tabs, header save, lines and footer, with the supplier file as
// the party, the currency of the document, the delivery dates of an order,
// and its own print and transfer hand-offs.
#include "documents/XA_facges.h"

class IR_gesfoucde : public XA_facges {
    Q_OBJECT
public:
    explicit IR_gesfoucde(QWidget* parent = nullptr);

    void Form_Load() override;

    double nbre_combo4 = 0;

    void RefreshDocumentList() override;
    void OpenDocumentForChange() override;
    bool CheckAndNumberHeader() override;
    void ClearDocumentFields() override;
    void PrepareFooter() override;
    void FillHeaderFromParty() override;
    documents::HeaderCard readCard() const override;
    void showCard(const documents::HeaderCard& card) override;

    // handlers of its own controls
    void Combo4_Click() { Combo4_LostFocus(); }
    void Combo4_LostFocus();
    void mskdlp_LostFocus();
    void mskliv_LostFocus();

protected:
    const documents::FacgesProfile& screenProfile() const override;

private:
    void layOutForSuppliers();
    void layOutFooter();
    void fillCurrencies();
    void showKindLook();
    void showTabFrames() override;
    bool deliveryDateRefused(ui::MaskedDate* box);
};
