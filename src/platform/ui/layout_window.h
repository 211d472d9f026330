#pragma once
// For a screen whose table fills the whole window (a dialog, a screen once
// laid on the window itself): the controls keep the window's margin round
// them, and the scrolling area the table fills takes no focus, so that the
// screen opens on its first control and tabs only through its controls.
namespace ui {
class Form;
}

namespace ui::layout {
void keepWindowMargin(Form* screen);
// For a screen whose table fills the window edge to edge (a print preview
// with its buttons over it): no margin round it, the scrolling area takes no
// focus, and the window opens at the size of what it holds (fitToControls).
void fillWindow(Form* screen);
// A screen without a size of its own opens at the least size its controls
// need, as when they were laid on the window; the scrolling area alone
// would ask for less and show scroll bars.
void fitToControls(Form* screen);
}
