#pragma once
// The selection frame of a record list: its typed code and name ranges, the
// range lists beside them and the sort option, read into the input of the
// list's selection (any input with those members).

namespace masters {

template <class In, class Screen>
void readSelectionFrame(In& in, const Screen& s) {
    in.selcodd = s.selcodd->Text();
    in.selcodf = s.selcodf->Text();
    in.combo10 = s.Combo10->Text();
    in.combo11 = s.Combo11->Text();
    in.selnomd = s.selnomd->Text();
    in.selnomf = s.selnomf->Text();
    in.combo12 = s.Combo12->Text();
    in.combo13 = s.Combo13->Text();
    in.sortByCode = s.Option3[0]->isChecked();
}

} // namespace masters
