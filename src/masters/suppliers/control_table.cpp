#include "masters/suppliers/control_table.h"

#include <stdexcept>

namespace masters::suppliers {

ControlTable::ControlTable(QWidget* screen, const std::vector<ControlRow>& rows) {
    for (const ControlRow& r : rows) {
        QWidget* parent = screen;
        if (r.parent && *r.parent) {
            parent = made_.value(QString::fromLatin1(r.parent));
            if (!parent) throw std::logic_error(std::string("parent not made yet: ") + r.parent);
        }
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromUtf8(r.caption);
        QWidget* w = nullptr;
        switch (r.kind) {
        case Kind::Frame: w = new ui::Frame(caption, parent, name); break;
        case Kind::Label: w = new ui::Label(caption, parent, name); break;
        case Kind::Text: {
            auto* t = new ui::TextBox(parent, name);
            if (r.maxLength > 0) t->setMaxLength(r.maxLength);
            w = t;
            break;
        }
        case Kind::Memo: w = new ui::MemoBox(parent, name); break;
        case Kind::Button: w = new ui::CommandButton(caption, parent, name); break;
        case Kind::Option: w = new ui::OptionButton(caption, parent, name); break;
        case Kind::Check: w = new ui::CheckBox(caption, parent, name); break;
        case Kind::Combo: w = new ui::ComboBox(parent, name); break;
        case Kind::Grid: {
            auto* g = new ui::DataGrid(parent, name);
            g->setWindowTitle(caption);
            w = g;
            break;
        }
        }
        w->setGeometry(r.x, r.y, r.w, r.h);
        made_.insert(name, w);
    }
}

QWidget* ControlTable::widget(const char* name) const {
    QWidget* w = made_.value(QString::fromLatin1(name));
    if (!w) throw std::logic_error(std::string("no control named ") + name);
    return w;
}

} // namespace masters::suppliers
