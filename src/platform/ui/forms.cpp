#include "platform/ui/forms.h"

#include "platform/ui/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace ui {

namespace {
QHash<QString, forms::Factory>& factories() {
    static QHash<QString, forms::Factory> f;
    return f;
}
QList<QPointer<Form>>& loadedList() {
    static QList<QPointer<Form>> l;
    return l;
}
bool g_unloading = false;
} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form() {
    loadedList().removeAll(QPointer<Form>(this));
}

int Form::widthTwips() const { return int(width() * twipsPerPixelX()); }
int Form::heightTwips() const { return int(height() * twipsPerPixelY()); }
void Form::moveTwips(int left, int top) { move(int(left / twipsPerPixelX()), int(top / twipsPerPixelY())); }

void Form::setWindowStateValue(int state) {
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::closeEvent(QCloseEvent* e) {
    if (g_unloading) { e->accept(); return; }
    // Closing the window unloads the screen, unless its unload handler refuses.
    e->ignore();
    forms::unload(this);
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
            defaultButton_->click();
            return;
        }
        if (enterAsTab_) {
            focusNextChild();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

static double dpiX() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
    return 96.0;
}
static double dpiY() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
    return 96.0;
}
double twipsPerPixelX() { return 1440.0 / dpiX(); }
double twipsPerPixelY() { return 1440.0 / dpiY(); }
int screenWidthTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return int(s->geometry().width() * twipsPerPixelX());
    return 1024 * 15;
}
int screenHeightTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return int(s->geometry().height() * twipsPerPixelY());
    return 768 * 15;
}

namespace forms {

void registerFactory(const QString& name, Factory f) { factories().insert(name, std::move(f)); }
bool hasFactory(const QString& name) { return factories().contains(name); }

Form* find(const QString& name) {
    for (const QPointer<Form>& f : loadedList())
        if (f && f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f.data();
    return nullptr;
}

bool isLoaded(const QString& name) { return find(name) != nullptr; }

Form* adopt(Form* f) {
    QString name = QString::fromLatin1(f->metaObject()->className());
    if (f->objectName().isEmpty()) f->setObjectName(name);
    if (Form* existing = find(f->objectName())) {
        if (existing != f) delete f;
        return existing;
    }
    loadedList().append(QPointer<Form>(f));
    f->Form_Load();
    return f;
}

Form* load(const QString& name) {
    if (Form* f = find(name)) return f;
    auto it = factories().constFind(name);
    if (it == factories().constEnd()) {
        for (auto i = factories().constBegin(); i != factories().constEnd(); ++i)
            if (i.key().compare(name, Qt::CaseInsensitive) == 0) { it = i; break; }
    }
    if (it == factories().constEnd()) return nullptr;
    return adopt(it.value()());
}

Form* show(const QString& name) {
    Form* f = load(name);
    if (!f) return nullptr;
    // The load handler may have unloaded the screen again.
    if (!find(name)) return nullptr;
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

bool unload(Form* form) {
    if (!form) return true;
    if (!loadedList().contains(QPointer<Form>(form))) return true;
    bool cancel = false;
    form->Form_Unload(cancel);
    if (cancel) return false;
    loadedList().removeAll(QPointer<Form>(form));
    g_unloading = true;
    form->hide();
    g_unloading = false;
    form->deleteLater();
    return true;
}

bool unload(const QString& name) { return unload(find(name)); }

void unloadAll() {
    const auto list = loadedList();
    for (const QPointer<Form>& f : list) {
        if (!f) continue;
        loadedList().removeAll(f);
        g_unloading = true;
        f->hide();
        g_unloading = false;
        f->deleteLater();
    }
    loadedList().clear();
}

QList<Form*> loaded() {
    QList<Form*> out;
    for (const QPointer<Form>& f : loadedList())
        if (f) out << f.data();
    return out;
}

} // namespace forms
} // namespace ui
