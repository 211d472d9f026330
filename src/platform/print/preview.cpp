#include "platform/print/preview.h"

#include <QPainter>

namespace print {

PreviewCanvas::PreviewCanvas(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PreviewCanvas::cls() {
    killDoc();
    kept_ = Document();
    update();
}

void PreviewCanvas::setZoom(double twipsPerPixel) {
    zoom_ = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
    update();
}

void PreviewCanvas::setBackground(const QImage& picture) {
    background_ = picture;
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1.0 / zoom_, 1.0 / zoom_);
    renderPage(p, drawing(), 1);
}

bool PreviewCanvas::send(Document doc) {
    // A preview keeps its pages on screen after the end of the run.
    kept_ = std::move(doc);
    update();
    return true;
}

} // namespace print

#include "moc_preview.cpp"
