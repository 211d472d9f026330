/*
 * Stores the program-wide values and carries typed screen requests over into them. Publishing a
 * request overwrites the print-range globals, which keep those values until the next write. The
 * path helpers read the folder globals at each call, so these must be set first.
 */
#include "shell/globals.h"
#include "shell/requests.h"

#include "platform/ui/forms.h"

VbBool gl_modif = 0, gl_ajout = 0, gl_modif_clt = 0, gl_ajout_clt = 0, gl_modif_fic = 0, gl_ajout_fic = 0,
       gl_modif_stk = 0, gl_ajout_stk = 0;

QString gl_imp_ok, gl_clt_sel, gl_ref_art, gl_col_art, gl_inv_art, gl_req_sql, gl_req_trs, gl_mode, gl_typ_doc,
    gl_num_doc, gl_num_deb, gl_num_fin, gl_mode_edt, gl_opt_edt, gl_src_edt, gl_stk_bl;

QString gl_chemin_app, gl_chemin, gl_chemin_doc, gl_mot, gl_spe_cod, gl_spe_nom, gl_spe_pied, gl_spe_mon,
    gl_uti, gl_vqd, gl_soc_nom;

std::int32_t gl_nb_enr = 0;

namespace shell {

void resetGlobals() {
    gl_modif = gl_ajout = gl_modif_clt = gl_ajout_clt = gl_modif_fic = gl_ajout_fic = gl_modif_stk = gl_ajout_stk = 0;
    // A new text global must join this list, or its value outlives the reset.
    for (QString* s : {&gl_imp_ok, &gl_clt_sel, &gl_ref_art, &gl_col_art, &gl_inv_art, &gl_req_sql, &gl_req_trs, &gl_mode,
                       &gl_typ_doc, &gl_num_doc, &gl_num_deb, &gl_num_fin, &gl_mode_edt, &gl_opt_edt,
                       &gl_src_edt, &gl_stk_bl, &gl_chemin_app, &gl_chemin, &gl_chemin_doc, &gl_mot, &gl_spe_cod,
                       &gl_spe_nom, &gl_spe_pied, &gl_spe_mon, &gl_uti, &gl_vqd, &gl_soc_nom})
        s->clear();
    gl_nb_enr = 0;
}

void PrintRequest::publish() const {
    gl_typ_doc = documents::kindCode(kind);
    gl_num_deb = first;
    gl_num_fin = last;
    gl_num_doc = current;
    gl_mode_edt = mode;
    gl_src_edt = source;
    gl_opt_edt = option;
    gl_clt_sel = customer;
}

documents::Kind documentKindOf(const ui::Form& screen) {
    if (const DocumentKindRequest* r = screen.request<DocumentKindRequest>()) gl_typ_doc = documents::kindCode(r->kind);
    // Applied second, so a print request's kind wins over a document kind request; with neither,
    // the kind already in gl_typ_doc stands.
    if (const PrintRequest* r = screen.request<PrintRequest>()) r->publish();
    return documents::kindFromCode(gl_typ_doc);
}

// Adds no separator, unlike appFile: gl_chemin must end with its own.
QString dataFile(const QString& name) { return gl_chemin + name; }
QString appFile(const QString& name) { return gl_chemin_app.trimmed() + "\\" + name; }

} // namespace shell
