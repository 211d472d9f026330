// Local document manager: what it adds to the document manager's engine.
#include "documents/XA_local_facges.h"
#include "documents/guarded.h"

#include "data/localfolder.h"
#include "shell/globals.h"

#include <QFileInfo>

using namespace documents;

XA_local_facges::XA_local_facges(QWidget* parent) : XA_facges(parent) {
    setObjectName(QStringLiteral("XA_local_facges"));
    setCaption(QStringLiteral("Zarezoz des documents"));
}

const FacgesProfile& XA_local_facges::screenProfile() const { return localDocumentsProfile(gl_spe_cod); }

void XA_local_facges::Form_Load() {
    chemin_local = data::kLocalFolder;
    const FacgesProfile& p = screenProfile();
    // The kind is the local profile's, whatever another screen left.
    gl_typ_doc = kindCode(p.fixedKind.value_or(Kind::Other));
    // The local files are made with their tables the first time they are needed.
    const bool ready = guarded([&] { data::ensureLocalFiles({documentFile(p, p.fixedKind.value_or(Kind::Other))}); });
    if (!ready) return;
    XA_facges::Form_Load();
}

void XA_local_facges::RefreshDocumentList() {
    if (profile_ && aig_option != 0) {
        // Where the kind box sets no kind, a typed text changes only the
        // list's caption.
        if (profile_->fixedKind && !profile_->kindChosenInBox) {
            kind_ = *profile_->fixedKind;
            gl_typ_doc = kindCode(kind_);
        }
        // The local file of a kind chosen for the first time is made with its tables.
        const QString file = documentFile(*profile_, kind_);
        if (!file.isEmpty() && !QFileInfo::exists(data::localFilePath(file)) &&
            !guarded([&] { data::openLocalFile(file); }))
            return;
    }
    XA_facges::RefreshDocumentList();
}

#include "moc_XA_local_facges.cpp"
