#pragma once
// The statistics menus: windows whose only content is a menu bar. An entry
// hands its statistic kind to the statistics screen that builds it
// (shell::StatisticRequest, also kept in gl_mode) and shows that screen; the
// window stays open for the next choice.
#include "platform/ui/forms.h"

#include <QHash>
#include <span>
#include <QMenuBar>

namespace statistics {

class StatisticsMenu : public ui::Form {
    Q_OBJECT
public:
    QMenuBar* menuBar = nullptr;
    QAction* item(const QString& name) const { return items_.value(name); }
    QStringList itemNames() const { return order_; }
    // Chooses an entry as the user would: nothing happens when it is disabled.
    void click(const QString& name);

    struct Entry {
        const char* parent;   // "" = the menu bar
        const char* name;
        const char* caption;
        const char* kind;     // the statistic's kind; nullptr: none
        const char* screen;   // opened; nullptr: no action
    };

protected:
    void build(std::span<const Entry> entries);
    // The handler of an entry with an action.
    virtual void choose(const Entry& e);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QStringList order_;
};

} // namespace statistics

class XA_menustat : public statistics::StatisticsMenu {
    Q_OBJECT
public:
    XA_menustat();
    void Form_Load() override;

protected:
    void choose(const Entry& e) override;
};

class XA_menustatfrs : public statistics::StatisticsMenu {
    Q_OBJECT
public:
    XA_menustatfrs();
};

