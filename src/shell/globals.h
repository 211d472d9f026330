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

// Each group says who writes its globals and which other screens read them.
// A screen's own state lives in the screen object: where a global stands for
// it, the screen writes the global for the screens that read it and never
// reads it back. Requests between screens are typed values (shell/requests.h);
// the globals below are the shared state the program keeps beside them.

// Record-screen mode flags: written by the record screens as they start an
// addition or a change (the article, parameter, inventory, manufacturing,
// document and trade screens; _clt the customer, prospect and dealer cards;
// _fic the article, supplier and vehicle cards; _stk the stock movements) and
// read by the look-ups and sister screens of the same family.
extern VbBool gl_modif;
extern VbBool gl_ajout;
extern VbBool gl_modif_clt;
extern VbBool gl_ajout_clt;
extern VbBool gl_modif_fic;
extern VbBool gl_ajout_fic;
extern VbBool gl_modif_stk;
extern VbBool gl_ajout_stk;

// Hand-off texts.
// - The print range (gl_typ_doc, gl_num_deb, gl_num_fin, gl_num_doc,
//   gl_mode_edt, gl_src_edt, gl_opt_edt, gl_clt_sel): what PrintRequest holds.
//   The print forms write it as the current print range when they load
//   (PrintRequest::publish) and never read it: they print their request.
//   Its readers: the supplier prints (XA_edtfou, gl_num_deb and gl_num_fin
//   with the menu's gl_mode_edt), the bills print (XA_trtedt, gl_mode_edt
//   from the menu), the conversion screens and the supplier order manager
//   (gl_num_doc when opened without a document). The openers of a print
//   build their own request and never read it back.
// - gl_typ_doc is also the current kind of documents (shell::documentKindOf)
//   and, from the main menu, the site an exchange works with (VK_extract,
//   VK_extractstk); gl_mode the variant of the screen the menu opens (the
//   exchanges, the utilities, the statistics menus, the stock calculations).
// - The article chosen (gl_ref_art, gl_col_art, gl_inv_art): written by the
//   article and stock screens and the menu, read by the stock prints
//   (XA_stkedt), the stock movements and the manufacturing sheet.
// - gl_clt_sel: the customer of the special prices (GV_tarif), read by the
//   vehicle screen; gl_req_sql: the selection of a list, written by the lists
//   and read by the customer and dealer cards that open from them;
//   gl_stk_bl: the stock movements opened for supplier delivery notes.
// - gl_imp_ok: "O" after every printer dialog (ShowPrinterDialog), which the
//   excise print forms read after the dialog; as the dialog always sets it,
//   they tell a cancel by its error number alone and need not test it.
// - gl_req_trs: the selection of the beverage edition's accounting transfer
//   (GV_trsfac), which its second screen GV_trsfac0 reads to mark the
//   invoices; here that screen marks each invoice of the work copy, which
//   holds the same selection.
// The document managers' mode ("CRE", "MAJ") is no global: nothing but the
// manager itself reads it (XA_facges::documentMode).
extern QString gl_imp_ok;
extern QString gl_clt_sel;
extern QString gl_ref_art;
extern QString gl_col_art;
extern QString gl_inv_art;
extern QString gl_req_sql;
extern QString gl_req_trs;
extern QString gl_mode;
extern QString gl_typ_doc;
extern QString gl_num_doc;
extern QString gl_num_deb;
extern QString gl_num_fin;
extern QString gl_mode_edt;
extern QString gl_opt_edt;
extern QString gl_src_edt;
extern QString gl_stk_bl;

// Run and company values: written by the login (zcsecret, zcmodcs) and the
// main menu's set-up (XA_menu), read by every screen: the folders, the
// edition code (through shell::edition()), the firm's name, foot and
// currency, the user (gl_uti, the depot in the multi-depot edition) and the
// workstation (gl_vqd); gl_soc_nom the company chosen at the set-up. gl_mot,
// the word of the login, is written by the login and read by the password
// screens (zcmodcs), which keep the word they compare with themselves.
extern QString gl_chemin_app;
extern QString gl_chemin;
extern QString gl_chemin_doc;
extern QString gl_mot;
extern QString gl_spe_cod;
extern QString gl_spe_nom;
extern QString gl_spe_pied;
extern QString gl_spe_mon;
extern QString gl_uti;
extern QString gl_vqd;
extern QString gl_soc_nom;

// Records of the running job (the statistics, the free goods, the follow-ups).
extern std::int32_t gl_nb_enr;

namespace shell {
// Back to the start values (tests).
void resetGlobals();
// A database file of the data folder: gl_chemin followed by the name.
QString dataFile(const QString& name);
// A file of the application folder: gl_chemin_app, the separator, the name.
QString appFile(const QString& name);
} // namespace shell
