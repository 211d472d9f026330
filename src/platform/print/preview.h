#pragma once
// Preview canvas: a screen area that print procedures draw on with the same
// calls as the printer; it shows the first page of the drawing.
#include "platform/print/surface.h"

#include <QImage>
#include <QWidget>

namespace print {

class PreviewCanvas : public QWidget, public PrintSurface {
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget* parent = nullptr, const QString& name = QString());
    QString deviceName() const override { return QStringLiteral("Aperçu"); }
    // Clears the drawing (Cls).
    void cls();
    // Everything drawn since the last cls: the run in progress, or the last
    // run ended (the preview keeps its pages after EndDoc).
    const Document& drawing() const { return doc_.pages > 0 || kept_.pages == 0 ? doc_ : kept_; }
    int pageCount() const { return drawing().pages; }
    // Zoom: twips per screen pixel.
    void setZoom(double twipsPerPixel);
    // The window's picture under the drawing, at its top left corner, in
    // screen pixels; clearing the drawing leaves it.
    void setBackground(const QImage& picture);
    const QImage& background() const { return background_; }
protected:
    void paintEvent(QPaintEvent* e) override;
    bool send(Document doc) override;
private:
    Document kept_;
    QImage background_;
    double zoom_ = 15.0;
};

} // namespace print
