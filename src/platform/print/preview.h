#pragma once
// Preview canvas: a screen area that print procedures draw on with the same
// calls as the printer; it shows the page being drawn.
#include "platform/print/surface.h"

#include <QWidget>

namespace print {

class PreviewCanvas : public QWidget, public PrintSurface {
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget* parent = nullptr, const QString& name = QString());
    QString deviceName() const override { return QStringLiteral("Aperçu"); }
    // Clears the drawing (Cls).
    void cls();
    // Page shown (1-based).
    int shownPage() const { return shown_; }
    void showPage(int page);
    // Everything drawn since the last cls.
    const Document& drawing() const { return doc_; }
    // Zoom: twips per screen pixel.
    void setZoom(double twipsPerPixel);
protected:
    void paintEvent(QPaintEvent* e) override;
    void send(const Document& doc) override;
private:
    int shown_ = 1;
    double zoom_ = 15.0;
};

} // namespace print
