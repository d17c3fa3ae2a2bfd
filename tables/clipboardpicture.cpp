#include "tables/clipboardpicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void TegnBilledRamme(QImage& img)
{
    if (img.isNull())
        return;
    // The painter works in device pixels: with the image's own ratio a 1-unit rectangle at
    // (0, 0, w - 1, h - 1) would cover several pixels and end short of the right and bottom edge.
    const qreal ratio = img.devicePixelRatio();
    img.setDevicePixelRatio(1);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0xFF808080u), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    }
    img.setDevicePixelRatio(ratio);
}

QImage BilledeMedRamme(QWidget* w)
{
    QImage img = w->grab().toImage();
    if (img.format() != QImage::Format_ARGB32_Premultiplied && img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    TegnBilledRamme(img);
    return img;
}

void BilledeTilKlipbord(QWidget* w)
{
    QClipboard* c = QGuiApplication::clipboard();
    if (c == nullptr || w == nullptr)
        return;
    c->setImage(BilledeMedRamme(w));
}
