#pragma once
// Stand-ins for the screens of other parts of the program, so that the main
// menu's entries can be followed: each records the globals it saw at load
// (the kind of documents: the one it was opened on).
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "shell/requests.h"

#include <QHash>
#include <QStringList>

namespace shell_tests {

struct Opened {
    QString screen, mode, typDoc, modeEdt, stkBl, refArt, numDoc;
};

inline std::vector<Opened>& openings() {
    static std::vector<Opened> list;
    return list;
}

class FakeScreen : public ui::Form {
public:
    explicit FakeScreen(const QString& name) { setObjectName(name); }
    void Form_Load() override {
        // A document screen takes the kind it was opened on, as the real ones do.
        shell::documentKindOf(*this);
        openings().push_back({name(), gl_mode, gl_typ_doc, gl_mode_edt, gl_stk_bl, gl_ref_art, gl_num_doc});
    }
};

// Screens faked for every shell test (registered once, they stay).
inline const QStringList& fakedScreens() {
    static const QStringList names = {
        "XA_facges", "XA_facedt", "XA_cltges", "XA_parges", "GV_tarif", "XA_artges", "VK_artges", "GV_artges",
        "XA_stkges", "QM_stkges", "XA_blges", "XA_trsfac", "GV_trsfac", "VK_lcrdsk", "GV_lcrdsk", "XA_trtedt",
        "zoutmaj", "IR_gesfoucde", "IR_extract", "VK_extract", "VK_extractstk", "XA_lcrncpt", "XA_stkedt",
        "XA_outils", "XA_local_fic"};
    return names;
}

inline void registerFakes() {
    for (const QString& n : fakedScreens())
        if (!ui::forms::hasFactory(n)) ui::forms::registerFactory(n, [n] { return static_cast<ui::Form*>(new FakeScreen(n)); });
    openings().clear();
}

inline QStringList openedNames() {
    QStringList out;
    for (const Opened& o : openings()) out << o.screen;
    return out;
}

} // namespace shell_tests
