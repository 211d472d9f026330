#pragma once
// The program's process-wide values: folders, edition, user, company, and the
// hand-offs between screens. They live for the whole run, start empty (flags
// false, counter 0) and keep their last value until a screen overwrites them.
#include <QString>
#include <cstdint>

// 16-bit flags: true is -1, false is 0.
using VbBool = std::int16_t;
constexpr VbBool vbTrue = -1;
constexpr VbBool vbFalse = 0;

// Record-screen mode flags.
extern VbBool gl_modif;
extern VbBool gl_ajout;
extern VbBool gl_modif_clt;
extern VbBool gl_ajout_clt;
extern VbBool gl_modif_fic;
extern VbBool gl_ajout_fic;
extern VbBool gl_modif_stk;
extern VbBool gl_ajout_stk;

// Hand-off texts.
extern QString gl_imp_ok;
extern QString gl_clt_sel;
extern QString gl_ref_art;
extern QString gl_col_art;
extern QString gl_inv_art;
extern QString gl_req_sql;
extern QString gl_req_trs;
extern QString gl_mode;
extern QString gl_typ_doc;
extern QString gl_mode_doc;
extern QString gl_num_doc;
extern QString gl_num_deb;
extern QString gl_num_fin;
extern QString gl_mode_edt;
extern QString gl_opt_edt;
extern QString gl_src_edt;
extern QString gl_stk_bl;

// Run and company values.
extern QString gl_chemin_app;
extern QString gl_chemin;
extern QString gl_chemin_doc;
extern QString gl_mot;
extern QString gl_spe_cod;
extern QString gl_spe_nom;
extern QString gl_spe_pied;
extern QString gl_spe_mon;
extern QString gl_euro_dat;
extern QString gl_uti;
extern QString gl_vqd;
extern QString gl_soc_nom;

// Records of the running job.
extern std::int32_t gl_nb_enr;

namespace shell {
// Back to the start values (tests).
void resetGlobals();
// A database file of the data folder: gl_chemin followed by the name.
QString dataFile(const QString& name);
// A file of the application folder: gl_chemin_app, the separator, the name.
QString appFile(const QString& name);
} // namespace shell
