#include "platform/print/preview.h"

#include <QPainter>

namespace print {

PreviewCanvas::PreviewCanvas(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // The paper is painted white, not given as the palette's background: the
    // frames and buttons a screen lays over the preview keep the window's.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    p.fillRect(rect(), Qt::white);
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
